// Type texts of sub-expressions, recording nothing. Names give their declared type and
// parentheses the type of their content; the literal classes and the operator types come
// with the literal typing.
#include "parser/checker/rule_checker.h"

std::string CRuleChecker::LiteralType(nodNew* node) {
    for (int steps = 0; node != nullptr && node->kind == kExpParen && steps <= CExpBinTreeParser::kMaxTreeHeight; ++steps) {
        node = node->right;
    }
    if (node == nullptr || node->kind != kExpLeaf) return std::string();
    VariantData variable = ResolveName(node->text2, node->firstLine);
    if (variable.id <= 0) return std::string();
    typeModule.SetCurVariant(variable);
    return typeModule.GetDeclaredType(std::string());
}
