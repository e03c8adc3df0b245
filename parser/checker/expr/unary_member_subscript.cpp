// Unary signs, member access, dereference and subscripts. These handlers mostly pass the
// variable of their operand on: they read it, keep it for an enclosing assignment, or
// relabel it with the text of the member or element it stands for. A subscript chain also
// checks its constant indexes against the declared sizes of the array (rule
// kIndexOutOfBounds).
#include <cmath>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_kinds;

bool IsMemberAccess(const nodNew* node) { return node != nullptr && (node->kind == kExpDot || node->kind == kExpArrow); }

// Whole-number part of a value, kept inside the int range.
int TruncatedToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

void ExpressionChecker::RelabelTopOperand(const std::string& text) {
    if (walk.operandStack.empty()) return;
    OperandRecord record = walk.operandStack.back();
    walk.operandStack.pop_back();
    record.text = text;
    record.typeText = kUnknownType;
    walk.operandStack.push_back(std::move(record));
}

void ExpressionChecker::ReadAndPopOperand(std::size_t recordsBefore, const std::string& op) {
    if (walk.operandStack.size() <= recordsBefore) return;
    VariableUses().RecordVarRead(op, 0);
    walk.operandStack.pop_back();
}

std::string ExpressionChecker::CheckUnarySign(nodNew* node, nodNew* /*parent*/, int depth) {
    const std::size_t recordsBefore = walk.operandStack.size();
    const std::string operand = CheckChild(node->right, node, depth);
    const std::string result = (node->kind == kExpNegate ? "-" : "+") + operand;
    // Both signs read their operand under the one operator text.
    ReadAndPopOperand(recordsBefore, "-");
    return result;
}

namespace {

bool IsThisAccess(const nodNew* node) {
    return node->kind == kExpArrow && node->left != nullptr && node->left->kind == kExpLeaf &&
           node->left->text2 == "this" && node->right != nullptr && node->right->kind == kExpLeaf;
}

}  // namespace

std::string ExpressionChecker::CheckMemberAccess(nodNew* node, nodNew* parent, int depth) {
    const bool atRoot = parent == nullptr || parent == node;
    nodNew* object = node->left;
    std::string objectText;
    if (!atRoot && IsMemberAccess(object)) {
        objectText = CheckChild(object, node, depth);
    } else if (file.fileKind == kCppFile && IsThisAccess(node)) {
        // this->x names the member x of the method's class.
        objectText = object->text2;
        const VariantData variable = ResolveMemberName(node->right->text2);
        if (variable.id > 0) {
            NoteVariableOperand(node->right, variable);
        } else if (IsInClassBody()) {
            NotePendingMemberOperand(node->right);  // a member declared further down
        }
    } else if (object != nullptr && object->kind == kExpLeaf) {
        // A plain object name is taken as written; its variable stands for the member.
        objectText = object->text2;
        NoteObjectOperand(object, node->firstLine);
    } else {
        objectText = CheckChild(object, node, depth);
    }
    const std::string member = CheckChild(node->right, node, depth);
    const std::string result = objectText + (node->kind == kExpDot ? "." : "->") + member;
    // Only the outermost access of a chain names the operand.
    if (atRoot || !IsMemberAccess(parent)) RelabelTopOperand(result);
    return result;
}

std::string ExpressionChecker::CheckDereference(nodNew* node, nodNew* parent, int depth) {
    const bool yieldsPointer = IsPointerOrArrayExpr(node);
    const bool assignedTo = EnclosingKind(node) == kExpAssign;
    const std::size_t recordsBefore = walk.operandStack.size();
    const std::string operand = CheckChild(node->right, node, depth);
    const std::string result = "*" + operand;
    if (walk.operandStack.size() > recordsBefore) {
        VariableUses().RecordVarRead("*", 0);
        if (assignedTo || yieldsPointer) {
            walk.operandStack.back().text = "*" + walk.operandStack.back().text;
        } else {
            walk.operandStack.pop_back();
        }
    }
    const bool underAssignment = parent != nullptr && parent != node && parent->kind == kExpAssign;
    if (!underAssignment && !walk.nameListStack.empty() && !walk.nameListStack.back().empty()) walk.nameListStack.back().pop_back();
    return result;
}

std::vector<int> ExpressionChecker::GetDeclaredDims(nodNew* node) {
    for (int steps = 0; node != nullptr && node->kind == kExpSubscript && steps <= CExpBinTreeParser::kMaxTreeHeight;
         ++steps) {
        node = node->left;
    }
    std::vector<int> sizes;
    if (node == nullptr || node->kind != kExpLeaf) return sizes;
    const VariantData variable = ResolveName(node->text2, currentLine);
    if (variable.id <= 0) return sizes;
    for (const std::string& dimension : variable.dimList) {
        if (typeModule.IsConstantExpr(dimension)) {
            CExpBinTreeParser evaluator;
            sizes.push_back(TruncatedToInt(evaluator.EvalExpString(dimension)));
        } else {
            sizes.push_back(-1);
        }
    }
    return sizes;
}

std::string ExpressionChecker::CheckSubscript(nodNew* node, nodNew* parent, int depth) {
    walk.nameListStack.emplace_back();
    std::string result;
    if (node->right == nullptr) {
        result = CheckChild(node->left, node, depth) + "[]";
    } else {
        expressionWork.operatorKindTrail.push_back(kExpSubscript);
        // The index is checked before the array.
        const std::size_t recordsBefore = walk.operandStack.size();
        const std::string index = CheckChild(node->right, node, depth);
        CheckExprType(node->right);
        ReadAndPopOperand(recordsBefore, "[");
        const std::string array = node->left != nullptr ? CheckChild(node->left, node, depth) : std::string();
        result = array + "[" + index + "]";
        RelabelTopOperand(result);
        const bool nested = parent != nullptr && parent != node;
        const bool outermost = !nested || parent->kind != kExpSubscript;
        if (outermost && !(nested && parent->kind == kExpNew)) CheckSubscriptBounds(node);
    }
    if (!walk.nameListStack.empty()) walk.nameListStack.pop_back();
    return result;
}

void ExpressionChecker::CheckSubscriptBounds(nodNew* node) {
    // The indexes as written, the one next to the array name first.
    std::vector<nodNew*> indexes;
    for (nodNew* link = node; link != nullptr && link->kind == kExpSubscript &&
                              indexes.size() <= static_cast<std::size_t>(CExpBinTreeParser::kMaxTreeHeight);
         link = link->left) {
        indexes.insert(indexes.begin(), link->right);
    }
    const std::vector<int> sizes = GetDeclaredDims(node);
    if (indexes.empty() || indexes.size() > sizes.size()) return;
    CExpBinTreeParser printer;
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        nodNew* index = indexes[k];
        if (index == nullptr) continue;
        const std::string text = printer.ExpTreeToString(index, index->parent);
        if (!typeModule.IsConstantExpr(text)) continue;
        const int value = TruncatedToInt(printer.EvalExpTree(index));
        if (sizes[k] > 0 && value >= sizes[k]) {
            AddViolation(index->firstLine, rules::kIndexOutOfBounds, ViolationKind::kOrdinary,
                         "定义大小：" + std::to_string(sizes[k]) + ",实际索引值：" + text, -1);
        }
    }
}
