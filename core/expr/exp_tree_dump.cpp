/*
 * Writes the tree as text recursively, each node before its children.
 */
#include "core/expr/exp_tree_dump.h"

std::string ExpTreeToPrefix(const nodNew* node) {
    if (!node) return "_";
    const std::string& text = node->kind == kExpLeaf ? node->text2 : node->text;
    std::string out = "(";
    out += std::to_string(node->kind);
    out += ' ';
    out += text.empty() ? "\"\"" : text;
    // One child is enough to print both places, so a lone right child follows "_".
    if (node->left || node->right) {
        out += ' ';
        out += ExpTreeToPrefix(node->left);
        out += ' ';
        out += ExpTreeToPrefix(node->right);
    }
    out += ')';
    return out;
}
