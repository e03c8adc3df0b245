// The binary arithmetic, shift, relational, equality and bitwise operators: both operands
// are checked and read, their types meet the operator's rules (bitwise operations on
// signed, floating or boolean operands, pointer arithmetic, floating equality, null and
// pointer comparisons, shift widths, integer division, division by zero), and the text is
// rebuilt, reading "(T)-x" and "(T)*p" as casts.
#include <cmath>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// Type ranks above this one are the integer types.
constexpr int kLowestIntegerRank = 13;

bool IsBitwiseGroup(int kind) {
    return kind == kExpShiftLeft || kind == kExpShiftRight || kind == kExpBitAnd || kind == kExpBitXor ||
           kind == kExpBitOr;
}

bool IsComparisonKind(int kind) { return kind >= kExpGreater && kind <= kExpNotEqual; }

bool IsBooleanWord(const std::string& type) { return type == "bool" || type == "BOOL" || type == "boolean"; }

bool IsFloatingWord(const std::string& type) { return type == "float" || type == "double"; }

}  // namespace

std::string ExpressionChecker::CheckBinaryOp(nodNew* node, nodNew* parent, int depth, const std::string& op) {
    expressionWork.operatorKindTrail.push_back(node->kind);
    const std::size_t beforeLeft = walk.operandStack.size();
    const std::string leftText = CheckChild(node->left, node, depth);
    const std::string leftType = BinaryOperandType(node->left);
    const std::size_t afterLeft = walk.operandStack.size();
    const bool operatorCall = CallsOperatorFunction(node, leftType);
    // The operator function may write (a stream's << and >> do): the statement has an effect.
    if (operatorCall) expressionWork.sideEffectFlag = true;

    if (!leftType.empty() && !operatorCall) CheckLeftOperandRules(node, parent, leftType, leftText);
    if (afterLeft > beforeLeft) {
        VariableUses().RecordVarRead(op, 0);
        // A pointer operand stays for the enclosing handler.
        if (!IsPointerOrArrayType(leftType)) walk.operandStack.pop_back();
    }

    const std::size_t beforeRight = walk.operandStack.size();
    const std::string rightText = CheckChild(node->right, node, depth);
    const std::string rightType = BinaryOperandType(node->right);
    if (!rightType.empty() && !operatorCall) CheckRightOperandRules(node, leftType, rightType, rightText);
    if (walk.operandStack.size() > beforeRight) {
        VariableUses().RecordVarRead(op, 0);
        if (!IsPointerOrArrayType(rightType)) walk.operandStack.pop_back();
    }

    if (file.runMode == 1) CheckComparisonRules(node, leftType, rightType);
    const std::string result = BinaryResultText(node, op, leftType, rightType, leftText, rightText);
    if (file.runMode == 1 && node->kind == kExpDiv) CheckDivisionRules(node, leftType, rightType, rightText, result);
    return result;
}

std::string ExpressionChecker::BinaryOperandType(nodNew* operand) {
    std::string type = typeModule.GetUltimateType(LiteralType(operand), 0);
    if (!type.empty()) type = typeModule.GetUltimateType(type, 0);
    return type;
}

bool ExpressionChecker::CallsOperatorFunction(nodNew* node, const std::string& leftType) {
    if (file.fileKind != kCppFile || !IsBitwiseGroup(node->kind)) return false;
    // No built-in shift or bitwise operator takes a class or a string literal: the operator
    // is a function of the class, such as a stream's "os << x" or a message's "m << \"a\"".
    auto takesNoBuiltIn = [this](const std::string& type) { return type == "string_c" || IsOverloadableOperand(type); };
    return takesNoBuiltIn(leftType) || takesNoBuiltIn(BinaryOperandType(node->right));
}

void ExpressionChecker::CheckLeftOperandRules(nodNew* node, nodNew* parent, const std::string& leftType,
                                              const std::string& leftText) {
    const int kind = node->kind;
    const std::size_t underscore = leftType.find('_');
    if (IsBitwiseGroup(kind)) {
        if (IsFloatingWord(leftType) || leftType == "float_n") {
            AddViolation(currentLine, rules::kBitwiseOnFloatingOperand, ViolationKind::kOrdinary, leftText, -1);
        }
        // A comparison or logical operation gives a truth value, as the right operand's test has it.
        if (IsBooleanWord(leftType) || leftType == "int_e") {
            AddViolation(currentLine, rules::kBooleanLeftBitwiseOperand, ViolationKind::kOrdinary, leftText, -1);
        } else if ((underscore == std::string::npos || underscore <= 2) && !typeModule.HasToken(leftType, "unsigned")) {
            // A signed operand (the literal classes carry their own rule below).
            if (kind == kExpShiftLeft) {
                AddViolation(currentLine, rules::kShiftOfSignedOperand, ViolationKind::kOrdinary, leftText, -1);
            }
            AddViolation(currentLine, rules::kBitwiseOnSignedOperand, ViolationKind::kOrdinary, leftText, -1);
        }
    }
    if (kind == kExpShiftLeft && (typeModule.IsSameType(leftType, "unsigned char") ||
                                  typeModule.IsSameType(leftType, "unsigned short") ||
                                  typeModule.IsSameType(leftType, "unsigned short int"))) {
        NoteNarrowOperand(node, parent, leftText, currentLine);
    }
    const bool pointerLike = typeModule.IsPointerOrCharType(leftType, 1) || typeModule.IsArrayType(leftType);
    if (pointerLike && kind != kExpEqual && kind != kExpNotEqual) {
        AddViolation(currentLine, rules::kPointerArithmetic, ViolationKind::kOrdinary, leftText, -1);
    }
    if (!IsBitwiseGroup(kind)) return;
    // Literal classes: a bitwise operation on a signed or floating constant ("int_e", the
    // class of a truth value, is no literal).
    if (underscore != std::string::npos && underscore > 0 && leftType != "int_e") {
        const std::string prefix = leftType.substr(0, underscore);
        if (prefix == "int" || prefix == "long" || prefix == "double" || prefix == "float") {
            if (leftType.find('u', underscore + 1) == std::string::npos) {
                AddViolation(currentLine, rules::kBitwiseOnSignedLiteral, ViolationKind::kOrdinary, leftText, -1);
            }
            if (prefix == "double" || prefix == "float") {
                AddViolation(currentLine, rules::kBitwiseOnFloatingOperand, ViolationKind::kOrdinary, leftText, -1);
            }
        }
    } else if (IsFloatingWord(leftType)) {
        AddViolation(currentLine, rules::kBitwiseOnFloatingOperand, ViolationKind::kOrdinary, leftText, -1);
    }
}

void ExpressionChecker::NoteNarrowOperand(nodNew* node, nodNew* parent, const std::string& operandText, int line) {
    const bool nested = parent != nullptr && parent != node;
    if (nested && parent->kind == kExpCast) return;
    // Inside parentheses the rule waits: a cast around them takes the operand back.
    if (nested && parent->kind == kExpParen) {
        expressionWork.pendingNarrowShiftMap.emplace(node->opLine, operandText);
        return;
    }
    AddViolation(line, rules::kUncastNarrowUnsignedOperand, ViolationKind::kOrdinary, operandText, -1);
}

void ExpressionChecker::CheckRightOperandRules(nodNew* node, const std::string& leftType, const std::string& rightType,
                                               const std::string& rightText) {
    if (IsBitwiseGroup(node->kind) && (IsBooleanWord(rightType) || rightType == "int_e")) {
        AddViolation(currentLine, rules::kBooleanRightBitwiseOperand, ViolationKind::kOrdinary, rightText, -1);
    }
    // An operand of unknown type cannot clash with the other, and pointer arithmetic is
    // no clash of types.
    // Each operand of && and || is tested against zero on its own, and a shift's count
    // takes no part in its result's type.
    if (leftType.empty() || node->kind == kExpLogAnd || node->kind == kExpLogOr || node->kind == kExpShiftLeft ||
        node->kind == kExpShiftRight ||
        PointerArithmetic(node->kind, leftType, rightType) || !OperandTypesDiffer(leftType, rightType) ||
        !OperandTypesDiffer(CEnumeratorType(node->left, leftType), CEnumeratorType(node->right, rightType))) {
        return;
    }
    AddViolation(currentLine, rules::kMismatchedOperandTypes, ViolationKind::kOrdinary, leftType + "," + rightType, -1);
}

void ExpressionChecker::CheckComparisonRules(nodNew* node, const std::string& leftType, const std::string& rightType) {
    const int kind = node->kind;
    const bool bothKnown = !leftType.empty() && !rightType.empty();
    if ((kind == kExpEqual || kind == kExpGreaterEqual || kind == kExpLessEqual) && bothKnown &&
        typeModule.IsFloatType(leftType) && typeModule.IsFloatType(rightType)) {
        AddViolation(node->firstLine, rules::kFloatingEqualityComparison, ViolationKind::kOrdinary, "float", -1);
    }
    if (!IsComparisonKind(kind)) return;
    nodNew* compared = SkipParentheses(node->right);
    if (compared == nullptr) return;
    CExpBinTreeParser printer;
    const std::string comparedText = printer.ExpTreeToString(compared, compared->parent);
    if ((comparedText == "0" || comparedText == "NULL" || comparedText == "null") &&
        !OperandPointerLevel(node->left).empty()) {
        AddViolation(node->firstLine, rules::kPointerComparedWithNull, ViolationKind::kOrdinary, "null", -1);
    }
    const std::size_t leftStar = leftType.find('*');
    const std::size_t rightStar = rightType.find('*');
    if (leftStar != std::string::npos && leftStar > 0 && rightStar != std::string::npos && rightStar > 0) {
        AddViolation(node->firstLine, rules::kPointerComparison, ViolationKind::kOrdinary, "*", -1);
    }
}

std::string ExpressionChecker::BinaryResultText(nodNew* node, const std::string& op, const std::string& leftType,
                                                const std::string& rightType, const std::string& leftText,
                                                const std::string& rightText) {
    std::string result = leftText + op + rightText;
    if (node->kind == kExpSub && node->left != nullptr && node->left->kind == kExpParen) {
        // "(T) - x" with a type name in the parentheses is a cast of a negated value.
        nodNew* inner = SkipParentheses(node->left);
        if (inner != nullptr && inner->kind == kExpLeaf &&
            (typeModule.IsUserType(inner->text2) || IsMergedHeaderName(typeModule.GetBaseTypePart(inner->text2)))) {
            result = leftText + "(-" + rightText + ")";
        }
    } else if (node->kind == kExpMul) {
        // "(T) * p" with a pointer p is a cast of a dereference.
        return IsPointerOrArrayType(rightType) ? leftText + "(*" + rightText + ")" : result;
    }
    if (node->kind == kExpShiftLeft && !rightText.empty() && !leftType.empty() && typeModule.IsNumericExpr(rightText)) {
        auto size = operatorSpecTable.find(typeModule.StripSignedness(leftType));
        nodNew* count = SkipParentheses(node->right);
        if (size != operatorSpecTable.end() && count != nullptr) {
            CExpBinTreeParser evaluator;
            const double bits = std::trunc(evaluator.EvalExpTree(count));
            // A shift by the whole width is accepted; only a wider one is reported.
            if (bits > 8.0 * size->second) {
                AddViolation(currentLine, rules::kShiftCountTooLarge, ViolationKind::kOrdinary, result, -1);
            }
        }
    }
    if ((node->kind == kExpSub || node->kind == kExpShiftLeft) && typeModule.HasToken(leftType, "unsigned") &&
        typeModule.HasToken(rightType, "unsigned")) {
        AddViolation(node->opLine, rules::kUnsignedWrapAround, ViolationKind::kOrdinary, result, -1);
    }
    return result;
}

void ExpressionChecker::CheckDivisionByZero(nodNew* node, const std::string& divisorText) {
    if (divisorText.empty() || !typeModule.IsNumericExpr(divisorText) || node->right == nullptr) return;
    CExpBinTreeParser evaluator;
    // The divisor's value decides: 0.5 divides, it does not truncate to zero.
    if (evaluator.EvalExpTree(node->right) == 0.0) {
        AddViolation(node->opLine, rules::kDivisionByZero, ViolationKind::kOrdinary, "/0", -1);
    }
}

void ExpressionChecker::CheckDivisionRules(nodNew* node, const std::string& leftType, const std::string& rightType,
                                           const std::string& rightText, const std::string& resultText) {
    CheckDivisionByZero(node, rightText);
    if (typeModule.GetTypeRank(leftType) > kLowestIntegerRank && typeModule.GetTypeRank(rightType) > kLowestIntegerRank) {
        AddViolation(node->opLine, rules::kIntegerDivision, ViolationKind::kOrdinary, resultText, -1);
    }
}
