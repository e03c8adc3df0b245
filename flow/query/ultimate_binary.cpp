// The two-operand handlers of the ultimate-value walk: binary operators (folded when both
// operands are numbers, written in pointer offset form "base@offset" when an operand is a
// pointer or array variable) and subscripts (indexes evaluated, element values looked up).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/expr/exp_literal.h"
#include "core/expr/exp_node.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/query/value_fold.h"

namespace {

// One operand of a binary operator after its walk.
struct Operand {
    std::string text;
    bool pointer = false;   // the walk met an assigned pointer or array variable
    bool computed = false;  // the text is a number ("%f")
    bool offsetForm = false;
    std::string base;       // of an offset form: the base's text and the offset's walk
    std::string offset;
};

}  // namespace

std::string CControlFlow::DealCommonDoubleEyeOper(nodNew* node, nodNew* parent, std::string op, int depth) {
    (void)parent;
    pathwork::QueryState& q = state->query;
    bool kept = q.valueComputed;
    Operand sides[2];
    nodNew* children[2] = {node->left, node->right};
    for (int side = 0; side < 2; ++side) {
        Operand& operand = sides[side];
        q.valueComputed = true;
        const std::size_t before = q.indirectionList.size();
        operand.text = GetUltiInfoFromExpBinTree(children[side], node, depth + 1);
        operand.pointer = q.indirectionList.size() > before;
        double value = 0.0;
        if (q.valueComputed && q.foldedTexts.Evaluate(operand.text, value)) {
            operand.text = pathwork::FixedText(value);
            operand.computed = true;
            if (side == 1) q.valueComputed = kept;
        } else {
            q.valueComputed = false;
            kept = false;
        }
        nodNew* child = children[side];
        if (child != nullptr && child->kind == kExpAtOperator) {
            operand.offsetForm = true;
            operand.base = child->left != nullptr ? child->left->text2 : std::string();
            operand.offset = GetUltiInfoFromExpBinTree(child->right, child, depth + 1);
        }
    }
    const Operand& left = sides[0];
    const Operand& right = sides[1];
    if (left.pointer) return left.text + "@" + right.text;
    if (right.pointer) return right.text + "@" + left.text;
    if (left.computed && right.computed) {
        double value = 0.0;
        const pathwork::FoldResult fold =
            pathwork::FoldBinaryValue(node->kind, std::strtod(left.text.c_str(), nullptr),
                                      std::strtod(right.text.c_str(), nullptr), value);
        if (fold == pathwork::FoldResult::kFolded) return pathwork::FixedText(value);
        // A zero divisor has no value: the operation stays as written.
        if (fold == pathwork::FoldResult::kZeroDivisor) q.valueComputed = false;
        return left.text + op + right.text;
    }
    if (left.offsetForm) return left.base + "@" + GetUltimateExpStr(left.offset + op + right.text);
    if (right.offsetForm) return right.base + "@" + GetUltimateExpStr(right.offset + op + left.text);
    return left.text + op + right.text;
}

std::string CControlFlow::DealMidKHOper(nodNew* node, nodNew* parent, int depth) {
    pathwork::QueryState& q = state->query;
    auto& stack = q.indexListStack;
    // A walk started inside this one (a pointer offset re-evaluated) empties the stack, so
    // every access to its top makes sure a list is there.
    auto topList = [&stack]() -> std::vector<pathwork::IndexRecord>& {
        if (stack.empty()) stack.emplace_back();
        return stack.back();
    };
    const bool outermost = parent->kind != kExpSubscript || parent == node;
    if (outermost) stack.emplace_back();
    std::string formed;
    if (node->right != nullptr) {
        nodNew* index = node->right;
        const bool indexIsSubscript = index->kind == kExpSubscript;
        if (indexIsSubscript) stack.emplace_back();
        const bool kept = q.valueComputed;
        q.valueComputed = true;
        std::string indexText = GetUltiInfoFromExpBinTree(index, node, depth + 1);
        if (indexIsSubscript) {
            // The index is an element itself: its value, looked up with its own indexes,
            // whose list is then closed so that this subscript's index joins its own list.
            int found = 0;
            indexText = GetArrayUltimatStr(GetArrayNameFromExp(index), indexText, found);
            if (found == 0) q.valueComputed = false;
            if (!stack.empty()) stack.pop_back();
        }
        pathwork::IndexRecord record{indexText, false, 0};
        double value = 0.0;
        if (q.valueComputed && q.foldedTexts.Evaluate(indexText, value)) {
            record.computed = true;
            record.value = ToInt32(value);
            indexText = std::to_string(record.value);
        }
        topList().push_back(record);
        q.valueComputed = kept;
        formed = GetUltiInfoFromExpBinTree(node->left, node, depth + 1) + "[" + indexText + "]";
    } else {
        formed = GetUltiInfoFromExpBinTree(node->left, node, depth + 1) + "[]";
    }
    if (outermost) {
        int found = 0;
        if (stack.size() >= 2 || !q.targetMode) formed = GetArrayUltimatStr(GetArrayNameFromExp(node), formed, found);
        if (found == 0) q.valueComputed = false;
        if (!stack.empty()) stack.pop_back();
    }
    return formed;
}
