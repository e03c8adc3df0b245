// Handlers of '&&' and '||'. The kind goes to the operator-kind trail before each operand,
// so that a logical operator inside the right operand finds this one as its neighbour; the
// logical-expression and condition-part records come with the logical checks.
#include "parser/checker/rule_checker.h"

namespace {

std::string CheckLogical(CRuleChecker& checker, std::vector<int>& trail, nodNew* node, int depth, const char* op) {
    trail.push_back(node->kind);
    std::string left = checker.CheckExpression(node->left, node, depth + 1, static_cast<std::string*>(nullptr));
    trail.push_back(node->kind);
    return left + op + checker.CheckExpression(node->right, node, depth + 1, static_cast<std::string*>(nullptr));
}

}  // namespace

std::string CRuleChecker::CheckLogicalAnd(nodNew* node, std::string* /*logicalText*/, int depth) {
    return CheckLogical(*this, operatorKindTrail, node, depth, "&&");
}

std::string CRuleChecker::CheckLogicalOr(nodNew* node, std::string* /*logicalText*/, int depth) {
    return CheckLogical(*this, operatorKindTrail, node, depth, "||");
}
