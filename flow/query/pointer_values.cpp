// Pointer values in ultimate values: a dereference is written back with its operand's
// ultimate text and, at the outermost dereference of a chain, replaced by the value that
// the path gave the object it reaches: an assignment of that very text or element, or the
// element cut out of a whole brace initialiser of the base.
#include <string>
#include <vector>

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "core/types/type_info.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/query/query_text.h"
#include "flow/query/walk_bound.h"

namespace {

nodNew* SkipParentheses(nodNew* node) {
    for (int steps = 0; node != nullptr && node->kind == kExpParen && steps < pathwork::kMaxWalkHeight; ++steps) {
        node = node->right;
    }
    return node;
}

// The operand of a dereference in offset form (*(p@k)), parentheses skipped; null when the
// node is no such dereference.
nodNew* OffsetFormOperand(nodNew* node) {
    if (node == nullptr || node->kind != kExpDeref) return nullptr;
    nodNew* operand = SkipParentheses(node->right);
    return operand != nullptr && operand->kind == kExpAtOperator ? operand : nullptr;
}

}  // namespace

std::string CControlFlow::DealPointerOper(nodNew* node, nodNew* parent, int depth) {
    pathwork::QueryState& q = state->query;
    std::string text = "*" + GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
    if (!q.indirectionList.empty()) q.indirectionList.pop_back();
    const bool root = node == parent;
    // Only the outermost dereference of a chain such as **pp is looked up.
    if (!root && parent->kind == kExpDeref) return text;
    int found = 0;
    if (q.indirectionList.empty() && (!root || !q.targetMode)) {
        BrenStream stream(text);
        CExpBinTreeParser parser(get_token(stream.begin(), stream.end(), false), stream.end(), 1);
        parser.fileKind = FILE_KIND_C;
        parser.SetMode(37);
        parser.Parse();
        nodNew* resolved = parser.GetRoot();
        const std::string base = GetUltimateAddrOperand(resolved);
        // The offsets are read from the resolved text, also at the root: the expression as
        // written holds "+" where the resolved text holds the offset form, so *(p+1) at
        // the root would read element 0.
        const std::vector<std::string> offsets = GetOffsetList(resolved);
        text = GetPointerUltimateStr(text, base, offsets, found);
    }
    if (found == 0) q.valueComputed = false;
    return text;
}

std::string CControlFlow::GetUltimateAddrOperand(nodNew* node) {
    // Iterative along the chain *(*(p@1)@2): one step per dereference, at most the walk's
    // height bound of them.
    for (int steps = 0; node != nullptr && steps < pathwork::kMaxWalkHeight; ++steps) {
        if (node->kind == kExpLeaf) return node->text2;
        if (node->kind != kExpDeref) return std::string();
        nodNew* operand = SkipParentheses(node->right);
        if (operand == nullptr) return std::string();
        if (operand->kind == kExpLeaf) return operand->text2;
        if (operand->kind != kExpAtOperator) return std::string();
        node = operand->left;
    }
    return std::string();
}

std::vector<std::string> CControlFlow::GetOffsetList(nodNew* node) {
    // Gathered from the outermost offset inwards, then put innermost first.
    std::vector<std::string> reversed;
    for (int steps = 0; steps < pathwork::kMaxWalkHeight; ++steps) {
        nodNew* operand = OffsetFormOperand(node);
        if (operand == nullptr) break;
        reversed.push_back(operand->right != nullptr ? operand->right->text2 : std::string());
        node = operand->left;
    }
    if (OffsetFormOperand(node) != nullptr) return {};  // a chain past the bound is no chain
    return std::vector<std::string>(reversed.rbegin(), reversed.rend());
}

std::string CControlFlow::GetPointerUltimateStr(std::string text, std::string addressOperand,
                                                std::vector<std::string> offsets, int& found) {
    BrenStream stream(addressOperand);
    CExpBinTreeParser parser(get_token(stream.begin(), stream.end(), false), stream.end(), 1);
    parser.fileKind = FILE_KIND_C;
    parser.SetMode(37);
    parser.Parse();
    nodNew* operand = SkipParentheses(parser.GetRoot());
    std::string base;
    std::vector<std::string> indexes;
    if (operand != nullptr && operand->kind == kExpLeaf) {
        base = operand->text2;
    } else if (operand != nullptr && operand->kind == kExpSubscript) {
        base = GetArrayNameFromExp(operand);
        indexes = GetElemIndexFromArrayExp(operand);
    }
    indexes.insert(indexes.end(), offsets.begin(), offsets.end());
    if (base.empty()) return text;
    // Without an index the element text is the bare base name, whose record holds the
    // pointer or the whole array, not the object reached: only an element text with at
    // least one index can match an assignment directly.
    const std::string element = indexes.empty() ? std::string() : GetArrayWholeOperandStr(base, indexes);
    CTypeInfo tokens;
    bool direct = false;
    bool haveWhole = false;
    std::string value;
    std::string whole;
    auto [first, last] = state->query.ultimateValues.equal_range(base);
    for (auto it = first; it != last; ++it) {
        const VarUseData& record = it->second;
        if (tokens.TypeTextsEqual(record.text2, text) || (!element.empty() && tokens.TypeTextsEqual(record.text2, element))) {
            value = record.valueText;
            direct = true;
        } else if (!record.valueText.empty() && record.valueText.front() == '{') {
            whole = record.valueText;
            haveWhole = true;
        }
    }
    if (direct) {
        found = 1;
        return value;
    }
    if (haveWhole && GetIfAllElemComputed(indexes)) {
        found = 1;
        return GetSpecElemValFromWhole(indexes, whole);
    }
    return text;
}

std::string CControlFlow::GetPurePointerVal(std::string name, int count, int& found) {
    CTypeInfo tokens;
    bool matched = false;
    bool haveWhole = false;
    std::string result;
    std::string whole;
    std::size_t dimensions = 0;
    auto [first, last] = state->query.ultimateValues.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const VarUseData& record = it->second;
        if (tokens.TypeTextsEqual(record.text2, name)) {
            result = record.valueText;
            matched = true;
            continue;
        }
        const VariantData variable = GetVariantBySeq(record.varId);
        if (!variable.dimList.empty()) {
            whole = record.valueText;
            dimensions = variable.dimList.size();
            haveWhole = true;
        }
    }
    if (matched) {
        found = 1;
        return result;
    }
    if (haveWhole && count >= 0 && dimensions == static_cast<std::size_t>(count)) {
        found = 1;
        return GetSpecElemValFromWhole(std::vector<std::string>(dimensions, "0"), whole);
    }
    found = 0;
    return result;
}

std::string CControlFlow::GetPureNameFromPointerStr(std::string text, int& unused) {
    (void)unused;
    BrenStream stream(text);
    for (TokenRange token = get_token(stream.begin(), stream.end(), false); !pathwork::AtTokenEnd(token, stream.end());
         token = get_token(token.second, stream.end(), false)) {
        const std::string word = GetFirstTokenString(token);
        if (!word.empty() && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'))) return word;
    }
    return std::string();
}
