// Assignments, simple and compound: the right side is checked and read, the left side
// checked and written with the text of the value it receives, and the assignment rules
// run (negative constants into unsigned variables, shifts of signed variables, division by
// zero, assignments inside logical expressions, nested in larger expressions or in the
// right operand of && and ||, '+=' and '-='). The left operand's record stays on the
// operand stack for the callers.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

constexpr int kLocalVariableKind = 3;

bool IsCompoundAssignment(int kind) { return kind >= kExpDivAssign && kind <= kExpOrAssign; }

}  // namespace

std::string ExpressionChecker::CheckAssignment(nodNew* node, nodNew* parent, int depth, const std::string& op) {
    const int previousWrite = file.latestVarUseNumber;
    expressionWork.assignmentLineList.push_back(currentLine);
    expressionWork.sideEffectFlag = true;
    expressionWork.assignmentSeenFlag = true;
    // The assignment texts carry the typedefs of the file and the named constants.
    CTypeInfo types;
    types.ViewTypedefLists(file.tables.typedefTable);
    types.ViewConstMap(assignSpecTable);
    expressionWork.operatorKindTrail.push_back(node->kind);

    const std::size_t beforeRight = walk.operandStack.size();
    const std::string rightText = CheckChild(node->right, node, depth);
    if (walk.operandStack.size() > beforeRight) {
        // A dereferenced right side has been read through its pointer already.
        if (node->right != nullptr && node->right->kind == kExpDeref) walk.operandStack.pop_back();
        if (walk.operandStack.size() > beforeRight) {
            VariableUses().RecordVarRead(op, 0);
            walk.operandStack.pop_back();
        }
    }

    const std::size_t beforeLeft = walk.operandStack.size();
    const std::string leftText = CheckChild(node->left, node, depth);
    const bool atRoot = parent == nullptr || parent == node;
    const std::string assignText = atRoot ? leftText + op + rightText : "(" + leftText + op + rightText + ")";
    RecordAssignmentOperands(node, leftText, rightText, assignText, beforeLeft, previousWrite, types);

    if (file.runMode == 1) CheckAssignmentRules(node, depth, rightText, assignText);
    CheckSideEffectInLogicalRight(node, assignText);
    if (!expressionWork.assignmentLineList.empty()) expressionWork.assignmentLineList.pop_back();
    return assignText;
}

void ExpressionChecker::RecordAssignmentOperands(nodNew* node, const std::string& leftText,
                                                 const std::string& rightText, const std::string& assignText,
                                                 std::size_t leftRecordsBefore, int previousWrite, CTypeInfo& types) {
    if (walk.operandStack.size() > leftRecordsBefore) {
        const VariantData variable = FindVariable(walk.operandStack.back().varId);
        const std::string type = types.GetUltimateType(variable.id > 0 ? variable.typeText : std::string(), 0);
        if (types.HasToken(type, "unsigned")) {
            nodNew* value = SkipParentheses(node->right);
            CExpBinTreeParser evaluator;
            if (!rightText.empty() && value != nullptr && types.IsConstantExpr(rightText) &&
                evaluator.EvalExpTree(value) < 0.0) {
                AddViolation(currentLine, rules::kNegativeValueToUnsigned, ViolationKind::kOrdinary, assignText, -1);
            }
        } else if (node->kind == kExpShiftLeftAssign || node->kind == kExpShiftRightAssign) {
            AddViolation(currentLine, rules::kBitwiseOnSignedOperand, ViolationKind::kOrdinary, assignText, -1);
            AddViolation(currentLine, rules::kShiftOfSignedOperand, ViolationKind::kOrdinary, leftText, -1);
        }
        if (IsCompoundAssignment(node->kind)) {
            // The compound form reads its left side before it writes it.
            VariableUses().RecordVarRead(std::string(), 0);
            walk.operandStack.back().text = leftText;
            VariableUses().RecordVarWrite(assignText, previousWrite, false);
        } else {
            walk.operandStack.back().text = leftText;
            RecordSimpleAssignmentWrite(node, assignText, rightText, previousWrite);
        }
        return;
    }
    if (node->left != nullptr && node->left->kind == kExpDeref) {
        // "*p = v" whose dereference left no record: the write goes to the pointer last named.
        if (walk.nameListStack.empty() || walk.nameListStack.back().empty()) return;
        const VariantData pointer = ResolveName(walk.nameListStack.back().back(), currentLine);
        walk.operandStack.push_back(VariableOperand(pointer, currentLine, leftText));
        const int calledFunction = VariableUses().FunctionValueTarget(node->right);
        VariableUses().RecordVarWriteFromCall(rightText, previousWrite, false, calledFunction);
        walk.operandStack.pop_back();
        return;
    }
    RecordUnnamedAssignmentWrite(node, leftText, rightText, previousWrite);
}

void ExpressionChecker::RecordSimpleAssignmentWrite(nodNew* node, const std::string& assignText,
                                                    const std::string& rightText, int previousWrite) {
    // A variable that receives a function's address ("p = f", "p = &f") names the function;
    // one that receives what a call returns does not.
    const int calledFunction = VariableUses().FunctionValueTarget(node->right);
    if (calledFunction != 0) {
        VariableUses().RecordVarWriteFromCall(rightText, previousWrite, false, calledFunction);
    } else if (IsAssignmentKind(EnclosingKind(node)) && EnclosingNode(node) != node) {
        // The assignment is the value of another one: both writes carry its text.
        VariableUses().RecordVarWrite(assignText, previousWrite, false);
    } else {
        VariableUses().RecordVarWrite(rightText, previousWrite, false);
    }
}

void ExpressionChecker::RecordUnnamedAssignmentWrite(nodNew* node, const std::string& leftText,
                                                     const std::string& rightText, int previousWrite) {
    OperandRecord unnamed;
    unnamed.varId = kUnnamedVariable;
    unnamed.varKind = kLocalVariableKind;
    unnamed.line = node->firstLine;
    unnamed.text = leftText;
    VarUseData use = VariableUses().MakeUseRecord(unnamed, kWriteUse);
    use.valueText = rightText;
    // "s.handler = f": the function's address goes nowhere the table names, but it is used.
    if (node->kind == kExpAssign) use.ptToFunSeq = VariableUses().FunctionValueTarget(node->right);
    use.intCol12Copy = node->firstLine;
    use.intList = VariableUses().WritesSince(previousWrite);
    file.latestVarUseNumber = use.id;
    // Only the table keeps it: the use list follows named variables.
    file.tables.varUseTable.emplace(use.funSeq, std::move(use));
}

void ExpressionChecker::CheckAssignmentRules(nodNew* node, int depth, const std::string& rightText,
                                             const std::string& assignText) {
    if (node->kind == kExpDivAssign) CheckDivisionByZero(node, rightText);
    // An open chain of && and || means the assignment is part of a logical expression.
    if (!walk.logicalOperandStack.empty()) {
        AddViolation(node->opLine, rules::kAssignmentInLogicalOperand, ViolationKind::kOrdinary, "=", -1);
    }
    if (depth != 0) AddViolation(node->opLine, rules::kNestedAssignment, ViolationKind::kOrdinary, assignText, -1);
    if (node->kind == kExpAddAssign || node->kind == kExpSubAssign) {
        AddViolation(currentLine, rules::kAddOrSubtractAssignment, ViolationKind::kOrdinary, assignText, -1);
    }
}

void ExpressionChecker::CheckSideEffectInLogicalRight(const nodNew* node, const std::string& text) {
    if (IsInLogicalRightOperand(node)) {
        AddViolation(node->firstLine, rules::kSideEffectInLogicalRightOperand, ViolationKind::kOrdinary, text, -1);
    }
}

bool ExpressionChecker::IsInLogicalRightOperand(const nodNew* node) {
    const nodNew* child = node;
    const nodNew* parent = node != nullptr ? node->parent : nullptr;
    for (int steps = 0; parent != nullptr && steps <= CExpBinTreeParser::kMaxTreeHeight; ++steps) {
        if (parent->kind == kExpLogAnd || parent->kind == kExpLogOr) return parent->right == child;
        child = parent;
        parent = parent->parent;
    }
    return false;
}
