// Object and struct member values in ultimate values: a member access is replaced by the
// value the path gave that member, either by an assignment of the access itself or cut out
// of a whole brace initialiser of the base variable, located through the member lists of
// the struct and union definitions of the file.
#include <string>
#include <vector>

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "core/types/struct_type_table.h"
#include "core/types/trim_leading_space.h"
#include "core/types/type_info.h"
#include "core/types/type_name_text.h"
#include "core/types/union_type_table.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/query/query_text.h"

namespace {

bool IsMemberAccess(const nodNew* node) {
    return node != nullptr && (node->kind == kExpDot || node->kind == kExpArrow);
}

// The tag of a stored struct or union name: leading blanks and the keyword dropped.
std::string StoredTag(const std::string& stored, const std::string& keyword) {
    std::string tag = TrimLeadingSpace(stored);
    if (tag.compare(0, keyword.size(), keyword) == 0) tag.erase(0, keyword.size());
    return tag;
}

// The members of the first record that the type text names by its tag (with or without
// the keyword) or, for structs, by an alias name; null when none does.
template <class Record>
const std::vector<VariantData>* MembersOf(const std::vector<Record>& records, const std::string& typeText,
                                          const std::string& keyword, bool byAlias) {
    const std::string tag = TextAfterKeyword(typeText, keyword);
    for (const Record& record : records) {
        if (StoredTag(record.typeName, keyword) == tag) return &record.members;
        if (!byAlias) continue;
        for (const std::string& alias : record.aliasNames) {
            if (alias == typeText) return &record.members;
        }
    }
    return nullptr;
}

}  // namespace

std::string CControlFlow::DealObjOper(nodNew* node, nodNew* parent, int depth) {
    pathwork::QueryState& q = state->query;
    int found = 0;
    std::string left;
    if (node->left != nullptr && node->left->kind == kExpLeaf) {
        left = node->left->text2;
        ++q.openMemberChains;
    } else {
        left = GetUltiInfoFromExpBinTree(node->left, node, depth + 1);
        if (q.openMemberChains >= 2 || !q.targetMode) {
            // The left side of an access names an object: a value cut out of a whole
            // initialiser (a number, a nested list's first scalar) cannot stand for it.
            int leftFound = 0;
            const std::string object = GetObjPropUltimatStr(left, leftFound);
            if (leftFound == 1 && pathwork::BeginsName(object)) left = object;
        }
    }
    const std::string right = GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
    std::string text = left + (node->kind == kExpDot ? "." : "->") + right;
    const bool root = node == parent;
    if ((!root && !IsMemberAccess(parent)) || (root && !q.targetMode)) text = GetObjPropUltimatStr(text, found);
    if (root || !IsMemberAccess(parent)) {
        if (found == 0) q.valueComputed = false;
        if (q.openMemberChains > 0) --q.openMemberChains;
    }
    return text;
}

std::string CControlFlow::GetObjPropUltimatStr(std::string access, int& found) {
    const std::vector<std::string> names = GetObjPropListStr(access);
    if (names.empty()) return access;
    const std::string variable = GetPureVarNameFromObjName(names[0]);
    CTypeInfo tokens;
    bool direct = false;
    bool haveWhole = false;
    std::string member;
    std::string whole;
    int seq = 0;
    auto [first, last] = state->query.ultimateValues.equal_range(variable);
    for (auto it = first; it != last; ++it) {
        const VarUseData& record = it->second;
        if (tokens.TypeTextsEqual(record.text2, access)) {
            member = record.valueText;
            direct = true;
        } else if (!record.valueText.empty() && (record.text2 == names[0] || record.valueText.front() == '{')) {
            whole = record.valueText;
            haveWhole = true;
        }
        seq = record.varId;
    }
    if (direct) {
        found = 1;
        return member;
    }
    if (!haveWhole) {
        found = 0;
        return access;
    }
    if (seq <= 0) return access;
    std::vector<VariantData> members = GetDefinedPropList(GetVariantBySeq(seq).typeText);
    std::vector<int> positions;
    for (std::size_t n = 1; n < names.size(); ++n) {
        std::size_t at = 0;
        while (at < members.size() && members[at].name != names[n]) ++at;
        if (at == members.size()) return access;
        positions.push_back(static_cast<int>(at));
        members = GetDefinedPropList(members[at].typeText);
    }
    return GetSpecPropValFromWhole(positions, whole, found);
}

std::vector<std::string> CControlFlow::GetObjPropListStr(std::string access) {
    BrenStream stream(access);
    CExpBinTreeParser parser(get_token(stream.begin(), stream.end(), false), stream.end(), 1);
    parser.fileKind = FILE_KIND_C;
    parser.SetMode(37);
    parser.Parse();
    std::vector<std::string> members;
    nodNew* node = parser.GetRoot();
    for (; IsMemberAccess(node); node = node->left) members.push_back(parser.ExpTreeToString(node->right, node->right));
    if (node == nullptr || node->kind != kExpLeaf) return {};
    std::vector<std::string> names{node->text2};
    names.insert(names.end(), members.rbegin(), members.rend());
    return names;
}

std::string CControlFlow::GetPureVarNameFromObjName(std::string text) {
    BrenStream stream(text);
    const TokenRange first = get_token(stream.begin(), stream.end(), false);
    return pathwork::AtTokenEnd(first, stream.end()) ? std::string() : GetFirstTokenString(first);
}

std::vector<VariantData> CControlFlow::GetDefinedPropList(std::string typeText) {
    // The type tables answer without typedefs, as the lookup below matches.
    const pathwork::QueryState& q = state->query;
    if (CStructTypeTable(q.structList).IsStructType(typeText)) {
        if (const auto* members = MembersOf(q.structList, typeText, "struct ", true)) return *members;
    }
    if (CUnionTypeTable(q.unionList).IsUnionType(typeText)) {
        if (const auto* members = MembersOf(q.unionList, typeText, "union ", false)) return *members;
    }
    return {};
}

std::string CControlFlow::GetSpecPropValFromWhole(std::vector<int> positions, std::string whole, int& found) {
    std::vector<std::string> indexes;
    for (int position : positions) indexes.push_back(std::to_string(position));
    found = 1;
    return GetSpecElemValFromWhole(indexes, whole);
}
