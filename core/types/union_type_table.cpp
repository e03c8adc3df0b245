#include "core/types/union_type_table.h"

#include <utility>

#include "core/types/type_name_text.h"

namespace {

constexpr std::string_view kUnionKeyword = "union ";

}  // namespace

CUnionTypeTable::CUnionTypeTable(std::vector<UnionData> unions) : unions_(std::move(unions)) {}

void CUnionTypeTable::SetTypedefList(std::vector<TypedefData> typedefs) { typedefs_ = std::move(typedefs); }

// Union names are compared as stored, without trimming, and unions have no alias test.
bool CUnionTypeTable::MatchesRecord(const std::string& tag) const {
    for (const UnionData& record : unions_) {
        std::string_view stored = record.typeName;
        if (stored.compare(0, kUnionKeyword.size(), kUnionKeyword) == 0) stored.remove_prefix(kUnionKeyword.size());
        if (stored == tag) return true;
    }
    return false;
}

bool CUnionTypeTable::IsUnionType(const std::string& typeName) const {
    if (unions_.empty()) return false;
    return MatchThroughTypedefs(
        typedefs_, typeName, kUnionKeyword, [this](const std::string& tag, const std::string&) { return MatchesRecord(tag); },
        [](const std::string&, const std::string&) { return false; });
}
