// Printing a tree back as compact source text. No parentheses are added: they appear only
// where the tree holds a group node.
#include <string>
#include <vector>

#include "core/expr/exp_operators.h"
#include "core/expr/exp_parser.h"
#include "core/expr/exp_parser_internal.h"

using exp_detail::Enclose;

std::string CExpBinTreeParser::ExpTreeToString(nodNew* node, nodNew* context) {
    (void)context;  // every construct prints the same wherever it stands
    if (!node) return std::string();
    std::string text = NodeToString(node);
    if (node->packExpanded) text += "...";
    return text;
}

std::string CExpBinTreeParser::NodeToString(nodNew* node) {
    switch (node->kind) {
        case kExpLeaf:
            if (!node->text2.empty() && exp_detail::IsNameStart(node->text2[0])) numericFlag = false;
            return node->text2;
        case kExpCall:
        case kExpCast: return ExpTreeToString(node->left, node) + ExpTreeToString(node->right, node);
        case kExpSubscript: return SubscriptToString(node);
        case kExpParen: return ParenToString(node);
        case kExpIncrement:
        case kExpDecrement: {
            const char* op = node->kind == kExpIncrement ? "++" : "--";
            if (node->right) return op + ExpTreeToString(node->right, node);
            return ExpTreeToString(node->left, node) + op;
        }
        case kExpSizeof: return SizeofToString(node);
        case kExpQuestion: return CondToString(node);
        case kExpColon: return std::string();  // printed by its "?" node
        case kExpBraceList:
            numericFlag = false;
            // T{...}: the type stands on the left.
            return ExpTreeToString(node->left, node) +
                   (node->right ? Enclose("{", ExpTreeToString(node->right, node), "}") : "{}");
        case kExpNew: return NewToString(node);
        case kExpAtOperator:
            numericFlag = false;
            return BinaryToString(node, "@");
        default:
            break;
    }
    if (const ExpOperator* op = FindOperator(node->kind)) {
        return op->level == ExpOpLevel::kPrefix ? UnaryToString(node, op->text) : BinaryToString(node, op->text);
    }
    // Scope, streams, pair, placement new and unknown kinds print as nothing.
    numericFlag = false;
    return std::string();
}

std::string CExpBinTreeParser::BinaryToString(nodNew* node, const char* op) {
    // A chain of one left-associative operator ("a && b && ... && z") is a left spine as
    // long as the chain: it is printed from its bottom up, so that its length costs no stack.
    std::vector<nodNew*> spine{node};
    for (nodNew* left = node->left; left != nullptr && left->kind == node->kind && !left->packExpanded; left = left->left) {
        spine.push_back(left);
    }
    std::string text = ExpTreeToString(spine.back()->left, spine.back());
    for (auto link = spine.rbegin(); link != spine.rend(); ++link) {
        text += op;
        text += ExpTreeToString((*link)->right, *link);
    }
    return text;
}

std::string CExpBinTreeParser::UnaryToString(nodNew* node, const char* op) {
    return op + ExpTreeToString(node->right, node);
}

std::string CExpBinTreeParser::NewToString(nodNew* node) {
    std::string text = Enclose("new ", node->left ? node->left->text2 : std::string(), "");
    return text + ExpTreeToString(node->right, node);
}

std::string CExpBinTreeParser::ParenToString(nodNew* node) {
    if (!node->right) return "()";
    return Enclose("(", ExpTreeToString(node->right, node), ")");
}

std::string CExpBinTreeParser::SubscriptToString(nodNew* node) {
    return ExpTreeToString(node->left, node) + "[" + ExpTreeToString(node->right, node) + "]";
}

std::string CExpBinTreeParser::SizeofToString(nodNew* node) {
    if (node->right && node->right->kind == kExpLeaf) return Enclose("sizeof(", ExpTreeToString(node->right, node), ")");
    return Enclose("sizeof", ExpTreeToString(node->right, node), "");
}

std::string CExpBinTreeParser::CondToString(nodNew* node) {
    nodNew* colon = node->right;
    std::string whenTrue = colon ? ExpTreeToString(colon->left, colon) : std::string();
    std::string whenFalse = colon ? ExpTreeToString(colon->right, colon) : std::string();
    return ExpTreeToString(node->left, node) + "?" + whenTrue + ":" + whenFalse;
}
