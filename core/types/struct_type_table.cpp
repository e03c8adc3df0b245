/*
 * Decides whether a name denotes a struct by combining a direct comparison with a typedef search.
 * IsStructType hands MatchThroughTypedefs two callbacks, one that tests the struct records and one
 * that tests a typedef's target. Both read through spans, which point either at the table's own
 * vectors or at the caller's.
 */
#include "core/types/struct_type_table.h"

#include <utility>

#include "core/types/trim_leading_space.h"
#include "core/types/type_name_text.h"

namespace {

constexpr std::string_view kStructKeyword = "struct ";

}  // namespace

// The span is taken from the member after the move; this relies on ownStructs being declared
// before structs.
CStructTypeTable::CStructTypeTable(std::vector<StructData> structRecords)
    : ownStructs(std::move(structRecords)), structs(ownStructs) {}

CStructTypeTable::CStructTypeTable(std::span<const StructData> structRecords, TypedefLists typedefLists)
    : structs(structRecords), typedefs(typedefLists) {}

void CStructTypeTable::SetTypedefList(std::vector<TypedefData> typedefRecords) {
    ownTypedefs = std::move(typedefRecords);
    // Must follow the move, since the span would otherwise keep the old buffer. The second list is
    // emptied, so earlier typedefs no longer count.
    typedefs = {ownTypedefs, {}};
}

bool CStructTypeTable::MatchesRecord(const std::string& tag, const std::string& typeName) const {
    for (const StructData& record : structs) {
        std::string stored = TrimLeadingSpace(record.typeName);
        if (stored.compare(0, kStructKeyword.size(), kStructKeyword) == 0) stored.erase(0, kStructKeyword.size());
        if (stored == tag) return true;
        // Aliases are compared with the name as passed in, not with the tag.
        for (const std::string& alias : record.aliasNames)
            if (alias == typeName) return true;
    }
    return false;
}

// The typedef step of the question does not depend on the struct record, so it is taken
// once for all records (MatchThroughTypedefs) rather than once per record.
bool CStructTypeTable::IsStructType(const std::string& typeName) const {
    if (structs.empty()) return false;
    return MatchThroughTypedefs(
        typedefs, typeName, kStructKeyword,
        [this](const std::string& tag, const std::string& name) { return MatchesRecord(tag, name); },
        [](const std::string& target, const std::string& tag) {
            // The size test makes prefix and suffix meet exactly: "struct Node" has 11 characters,
            // 7 for the keyword and 4 for "Node".
            return target == tag || (target.size() == kStructKeyword.size() + tag.size() &&
                                     target.starts_with(kStructKeyword) && target.ends_with(tag));
        });
}
