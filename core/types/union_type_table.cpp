#include "core/types/union_type_table.h"

#include <set>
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

// Typedef chains are followed as for structs: once per question, stopping at a cycle.
bool CUnionTypeTable::IsUnionType(const std::string& typeName) const {
    if (unions_.empty()) return false;
    std::set<std::string> asked;
    std::string current = typeName;
    for (int depth = 0; depth < kMaxTypedefChain; ++depth) {
        const std::string tag = TextAfterKeyword(current, kUnionKeyword);
        if (MatchesRecord(tag)) return true;
        const TypedefData* typedefRecord = FindTypedefByAlias(typedefs_, tag);
        if (typedefRecord == nullptr) return false;
        const std::string& target = typedefRecord->name;
        if (TextAfterKeyword(target, kUnionKeyword) == tag) return false;
        asked.insert(current);
        if (asked.count(target) != 0) return false;
        current = target;
    }
    return false;
}
