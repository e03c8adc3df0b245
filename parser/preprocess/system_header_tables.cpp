/*
 * Merges lists of declarations into lookup tables in which the first record of a key wins; later
 * duplicates are dropped.
 */
#include "parser/preprocess/system_header_tables.h"

#include <utility>

namespace preprocess {

void SystemHeaderTables::Merge(std::vector<StructData> structList, std::vector<UnionData> unionList,
                               std::vector<EnumData> enumList, std::vector<TypedefData> typedefList,
                               std::vector<VariantData> variableList) {
    for (StructData& s : structList) structs.try_emplace(s.typeName, std::move(s));
    for (UnionData& u : unionList) unions.try_emplace(u.typeName, std::move(u));
    for (EnumData& e : enumList) enums.try_emplace(e.name, std::move(e));
    for (TypedefData& t : typedefList) {
        auto range = typedefsByType.equal_range(t.name);
        bool known = false;
        // A typedef counts as known only when both its texts match, so one `name` can keep several
        // different `secondText` values.
        for (auto it = range.first; it != range.second && !known; ++it) known = it->second.secondText == t.secondText;
        if (known) continue;
        // Copied here and moved only on the next line, since both tables need the record.
        typedefsByName.emplace(t.secondText, t);
        typedefsByType.emplace(t.name, std::move(t));
    }
    for (VariantData& v : variableList) variables.try_emplace(v.name, std::move(v));
}

}  // namespace preprocess
