// Handlers of names, literals and the primary forms around them: parentheses, '!', unary
// '&', brace lists and sizeof. They check their operands and rebuild the text; the operand
// records, use records and rules of these forms come with the identifier checks.
#include "parser/checker/rule_checker.h"

std::string CRuleChecker::CheckChild(nodNew* child, nodNew* node, int depth) {
    return CheckExpression(child, node, depth + 1, static_cast<std::string*>(nullptr));
}

std::string CRuleChecker::CheckIdentifier(nodNew* node, nodNew* /*parent*/, int /*depth*/) { return node->text2; }

std::string CRuleChecker::CheckParentheses(nodNew* node, nodNew* /*parent*/, int depth, std::string* logicalText) {
    if (node->right == nullptr) return "()";
    return "(" + CheckExpression(node->right, node, depth + 1, logicalText) + ")";
}

std::string CRuleChecker::CheckNot(nodNew* node, std::string* /*logicalText*/, int depth) {
    return "!" + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckAddressOf(nodNew* node, nodNew* /*parent*/, int depth) {
    return "&" + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckBraceList(nodNew* node, nodNew* /*parent*/, int depth, std::string* logicalText) {
    if (node->right == nullptr) return "{}";
    std::string content = CheckExpression(node->right, node, depth + 1, logicalText);
    if (!content.empty() && content.back() == '\n') content.pop_back();
    return "{" + content + "}";
}

std::string CRuleChecker::CheckSizeof(nodNew* node, nodNew* /*parent*/, int depth) {
    operatorKindTrail.push_back(kExpSizeof);
    const std::string operand = CheckChild(node->right, node, depth);
    if (node->right != nullptr && node->right->kind == kExpLeaf) return "sizeof(" + operand + ")";
    return "sizeof" + operand;
}
