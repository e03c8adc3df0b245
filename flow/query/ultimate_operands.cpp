// The leaf, single-operand and structural handlers of the ultimate-value walk. Each gives
// the ultimate text of its subtree and clears the computed flag where a part is no number.
#include <cctype>
#include <iterator>
#include <string>

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "flow/control_flow.h"
#include "flow/query/query_text.h"
#include "flow/query/value_fold.h"
#include "flow/flow_state.h"

namespace {

// A callee, a subscripted array or a member-access operand: named, not valued. The index
// of a subscript is an operand like any other: a[i] reads the value of i.
bool IsAccessedLeaf(const nodNew* node, const nodNew* parent) {
    const int kind = parent->kind;
    if (kind == kExpSubscript) return parent->left == node;
    return kind == kExpCall || kind == kExpDot || kind == kExpArrow;
}

}  // namespace

std::string CControlFlow::DealCommonOper(nodNew* node, nodNew* parent) {
    pathwork::QueryState& q = state->query;
    std::string result = node->text2;
    if (!pathwork::BeginsName(result)) return result;
    const bool accessed = IsAccessedLeaf(node, parent);
    const bool substitute = !accessed && (!q.targetMode || node != parent);
    if (substitute) {
        auto [first, last] = q.ultimateValues.equal_range(node->text2);
        // The last record that assigned the whole variable gives its value; a record of an
        // element or a member does not replace the name.
        for (auto it = first; it != last; ++it) {
            if (it->second.text2 == node->text2) result = it->second.valueText;
        }
        if (first != last && !q.targetMode) {
            const VariantData variable = GetVariantBySeq(std::prev(last)->second.varId);
            const std::size_t levels = variable.dimList.size() + TrimLeadingBlanks(variable.prefix).size();
            q.indirectionList.insert(q.indirectionList.end(), levels, variable.name);
        }
    }
    if (pathwork::BeginsName(result)) {
        if (parent->kind == kExpCall) {
            if (state->specialSymbols.count(result) == 0) q.valueComputed = false;
        } else if (!accessed) {
            q.valueComputed = false;
        }
    }
    return result;
}

std::string CControlFlow::DealPPSSOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    const std::string op = node->kind == kExpIncrement ? "++" : "--";
    if (node->right != nullptr) return op + GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
    return GetUltiInfoFromExpBinTree(node->left, node, depth + 1) + op;
}

std::string CControlFlow::DealNegPosOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    return (node->kind == kExpNegate ? "-" : "+") + GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
}

std::string CControlFlow::DealCastOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    nodNew* type = node->left;
    int groups = 0;
    while (type != nullptr && type->kind == kExpParen) {
        type = type->right;
        ++groups;
    }
    std::string typeText = GetUltiInfoFromExpBinTree(type, node, depth + 1);
    for (int i = 0; i < groups; ++i) typeText = "(" + typeText + ")";
    // The expression parser keeps a type with its parentheses in one leaf ("(int)"), which
    // reads as no name; a cast is never folded, so the type clears the flag here.
    state->query.valueComputed = false;
    return typeText + GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
}

std::string CControlFlow::DealSmallKhOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    if (node->right == nullptr) return "()";
    if (node->right->kind == kExpLeaf) return node->right->text2;
    return "(" + GetUltiInfoFromExpBinTree(node->right, node, depth + 1) + ")";
}

std::string CControlFlow::DealDouOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    const std::string left = GetUltiInfoFromExpBinTree(node->left, node, depth + 1);
    const std::string right = GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
    // The expression evaluator reads a comma as 0; constant operands give the right one's
    // value, as the comma operator does.
    double value = 0.0;
    if (state->query.valueComputed && state->query.foldedTexts.Evaluate(left, value) &&
        state->query.foldedTexts.Evaluate(right, value)) {
        return pathwork::FixedText(value);
    }
    return left + "," + right;
}

std::string CControlFlow::DealTriOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    const std::string condition = GetUltiInfoFromExpBinTree(node->left, node, depth + 1);
    nodNew* colon = node->right;
    std::string whenTrue;
    std::string whenFalse;
    if (colon != nullptr) {
        whenTrue = GetUltiInfoFromExpBinTree(colon->left, colon, depth + 1);
        whenFalse = GetUltiInfoFromExpBinTree(colon->right, colon, depth + 1);
    }
    return condition + "?" + whenTrue + ":" + whenFalse;
}

std::string CControlFlow::DealAddrOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    return "&" + GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
}

std::string CControlFlow::DealFunUseOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    // Only the callee counts: an evaluable function keeps the flag, any other clears it.
    GetUltiInfoFromExpBinTree(node->left, node, depth + 1);
    return std::string();
}

std::string CControlFlow::DealDkhOper(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    if (node->right == nullptr) return "{}";
    std::string content = GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
    if (!content.empty() && content.back() == '\n') content.pop_back();
    return "{" + content + "}";
}

std::string CControlFlow::DealSetValOper(nodNew* node, std::string op, int depth) {
    const std::string right = GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
    const std::string left = GetUltiInfoFromExpBinTree(node->left, node, depth + 1);
    return left + op + right;
}
