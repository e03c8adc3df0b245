/*
 * Decides whether a type name denotes a union by comparing tags with the stored union records, and
 * leaves typedef chains to MatchThroughTypedefs. Lookups read only through spans, so owned and
 * borrowed lists take the same path.
 */
#include "core/types/union_type_table.h"

#include <utility>

#include "core/types/type_name_text.h"

namespace {

constexpr std::string_view kUnionKeyword = "union ";

}  // namespace

// The span views ownUnions, not the parameter, which has been moved from; this relies on ownUnions
// being declared before unions.
CUnionTypeTable::CUnionTypeTable(std::vector<UnionData> unionRecords)
    : ownUnions(std::move(unionRecords)), unions(ownUnions) {}

CUnionTypeTable::CUnionTypeTable(std::span<const UnionData> unionRecords, TypedefLists typedefLists)
    : unions(unionRecords), typedefs(typedefLists) {}

void CUnionTypeTable::SetTypedefList(std::vector<TypedefData> typedefRecords) {
    ownTypedefs = std::move(typedefRecords);
    // Set after the move, which may replace the vector's buffer; the second list stays empty.
    typedefs = {ownTypedefs, {}};
}

// Union names are compared as stored, without trimming, and unions have no alias test.
bool CUnionTypeTable::MatchesRecord(const std::string& tag) const {
    for (const UnionData& record : unions) {
        std::string_view stored = record.typeName;
        // A name shorter than the keyword just compares unequal; "union U" becomes "U".
        if (stored.compare(0, kUnionKeyword.size(), kUnionKeyword) == 0) stored.remove_prefix(kUnionKeyword.size());
        if (stored == tag) return true;
    }
    return false;
}

bool CUnionTypeTable::IsUnionType(const std::string& typeName) const {
    if (unions.empty()) return false;
    return MatchThroughTypedefs(
        typedefs, typeName, kUnionKeyword, [this](const std::string& tag, const std::string&) { return MatchesRecord(tag); },
        [](const std::string&, const std::string&) { return false; });
}
