// Handlers of the primary forms around names and literals: parentheses, '!', unary '&',
// brace lists and sizeof. They check their operands, record the reads of the variables
// they consume, and rebuild the text.
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_helpers;
using checker_kinds::kCppFile;

// The content of nested parentheses; a parenthesis without content stays.
nodNew* StepThroughParentheses(nodNew* node) {
    for (int steps = 0; node != nullptr && node->kind == kExpParen && node->right != nullptr &&
                        steps <= CExpBinTreeParser::kMaxTreeHeight;
         ++steps) {
        node = node->right;
    }
    return node;
}

bool IsOperatorKind(int kind) {
    return kind == kExpCall || (kind >= kExpNegate && kind <= kExpMul) || (kind >= kExpAdd && kind <= kExpQuestion) ||
           (kind >= kExpAssign && kind <= kExpBraceList) || (kind >= kExpNew && kind <= kExpPair) ||
           kind == kExpMod || kind == kExpPlacementNew;
}

// Accesses and subscripts look at both sides, parentheses and unary '*' and '&' at their
// operand; any other operator counts, a leaf does not.
bool HasOperatorBelow(const nodNew* node, int depth) {
    if (node == nullptr || depth > CExpBinTreeParser::kMaxTreeHeight) return false;
    switch (node->kind) {
        case kExpParen:
        case kExpDeref:
        case kExpAddressOf: return HasOperatorBelow(node->right, depth + 1);
        case kExpSubscript:
        case kExpDot:
        case kExpArrow: return HasOperatorBelow(node->right, depth + 1) || HasOperatorBelow(node->left, depth + 1);
        default: return IsOperatorKind(node->kind);
    }
}

}  // namespace

std::string ExpressionChecker::CheckChild(nodNew* child, nodNew* node, int depth) {
    return CheckExpression(child, node, depth + 1, static_cast<std::string*>(nullptr));
}

std::string ExpressionChecker::CheckParentheses(nodNew* node, nodNew* parent, int depth, std::string* logicalText) {
    const bool doubled = parent != nullptr && parent != node && parent->kind == kExpParen;
    const bool underAssignment = parent != nullptr && parent != node && parent->kind == kExpAssign &&
                                 (node->right == nullptr || node->right->kind != kExpAssign);
    if (doubled || underAssignment) {
        const ViolationKind kind =
            scopes.records.empty() ? ViolationKind::kOrdinary : ViolationKindOf(scopes.records.back().kind);
        AddViolation(currentLine, rules::kRedundantParentheses, kind, "()", -1);
    }
    std::string result = "()";
    if (node->right != nullptr) result = "(" + CheckExpression(node->right, node, depth + 1, logicalText) + ")";

    // Narrow unsigned shifts and complements inside: a cast right around the parentheses
    // accepts them, anything else but further parentheses is a violation.
    // A parenthesis checked as the root is its own parent and leaves them for the next one.
    const bool underParentheses = parent != nullptr && parent->kind == kExpParen;
    if (!expressionWork.pendingNarrowShiftMap.empty() && !underParentheses) {
        const bool underCast = parent != nullptr && parent->kind == kExpCast;
        if (!underCast) {
            const auto& first = *expressionWork.pendingNarrowShiftMap.begin();
            AddViolation(first.first, rules::kUncastNarrowUnsignedOperand, ViolationKind::kOrdinary, first.second, -1);
        }
        expressionWork.pendingNarrowShiftMap.clear();
    }
    return result;
}

std::string ExpressionChecker::CheckNot(nodNew* node, std::string* logicalText, int depth) {
    const std::size_t before = walk.operandStack.size();
    const std::string operand = CheckExpression(node->right, node, depth + 1, logicalText);
    const std::string result = "!" + operand;
    if (walk.operandStack.size() > before) {
        VariableUses().RecordVarRead("!", 0);
        walk.operandStack.pop_back();
        return result;
    }
    const nodNew* inner = StepThroughParentheses(node->right);
    if (inner != nullptr && inner->kind == kExpLeaf && !inner->text2.empty() && IsDecimalDigit(inner->text2[0])) {
        AddViolation(currentLine, rules::kNotOfNumericLiteral, ViolationKind::kOrdinary, result, -1);
    }
    return result;
}

std::string ExpressionChecker::CheckAddressOf(nodNew* node, nodNew* /*parent*/, int depth) {
    const std::size_t before = walk.operandStack.size();
    const std::string operand = CheckChild(node->right, node, depth);
    if (walk.operandStack.size() > before) {
        OperandRecord& top = walk.operandStack.back();
        top.text = "&" + top.text;
        // The argument check reads the extra '&' as one more level of indirection.
        if (flags.deferUseFlag) top.text2 += "&";
    }
    return "&" + operand;
}

std::string ExpressionChecker::CheckBraceList(nodNew* node, nodNew* /*parent*/, int depth, std::string* logicalText) {
    if (node->right == nullptr) return "{}";
    std::string content = CheckExpression(node->right, node, depth + 1, logicalText);
    if (!content.empty() && content.back() == '\n') content.pop_back();
    // The parser keeps a brace list as text ("return {h()};", "new F{g()}", "x = {h()}",
    // "ops t = { f, g }"): its elements are read again for their calls and the functions
    // they name.
    if (node->right->kind == kExpLeaf) CheckBraceListInExpression(node->right->text2, node->firstLine);
    return "{" + content + "}";
}

std::string ExpressionChecker::CheckSizeof(nodNew* node, nodNew* /*parent*/, int depth) {
    expressionWork.operatorKindTrail.push_back(kExpSizeof);
    const std::size_t before = walk.operandStack.size();
    // The parentheses of sizeof(...) belong to sizeof, not to its operand.
    nodNew* operand = StepThroughParentheses(node->right);
    const std::string result = "sizeof(" + CheckChild(operand, node, depth) + ")";
    if (walk.operandStack.size() > before) {
        VariableUses().RecordSizeofUse("sizeof");
        walk.operandStack.pop_back();
    }
    if (HasOperator(operand)) {
        AddViolation(currentLine, rules::kSizeofOfExpression, ViolationKind::kOrdinary, result, -1);
    }
    return result;
}

bool ExpressionChecker::HasOperator(const nodNew* node) { return HasOperatorBelow(node, 0); }
