#include "core/types/struct_type_table.h"

#include <set>
#include <utility>

#include "core/types/trim_leading_space.h"
#include "core/types/type_name_text.h"

namespace {

constexpr std::string_view kStructKeyword = "struct ";

}  // namespace

CStructTypeTable::CStructTypeTable(std::vector<StructData> structs) : structs_(std::move(structs)) {}

void CStructTypeTable::SetTypedefList(std::vector<TypedefData> typedefs) { typedefs_ = std::move(typedefs); }

bool CStructTypeTable::MatchesRecord(const std::string& tag, const std::string& typeName) const {
    for (const StructData& record : structs_) {
        std::string stored = TrimLeadingSpace(record.typeName);
        if (stored.compare(0, kStructKeyword.size(), kStructKeyword) == 0) stored.erase(0, kStructKeyword.size());
        if (stored == tag) return true;
        for (const std::string& alias : record.aliasNames)
            if (alias == typeName) return true;
    }
    return false;
}

// A name that matches no record is asked again for the type that a typedef of that name
// stands for, down the chain. The answer of that step is the same for every record, so it
// is taken once; a chain that comes back to a name already asked answers false.
bool CStructTypeTable::IsStructType(const std::string& typeName) const {
    if (structs_.empty()) return false;
    std::set<std::string> asked;
    std::string current = typeName;
    for (int depth = 0; depth < kMaxTypedefChain; ++depth) {
        const std::string tag = TextAfterKeyword(current, kStructKeyword);
        if (MatchesRecord(tag, current)) return true;
        const TypedefData* typedefRecord = FindTypedefByAlias(typedefs_, tag);
        if (typedefRecord == nullptr) return false;
        const std::string& target = typedefRecord->name;
        // A typedef that names its own tag adds nothing.
        if (TextAfterKeyword(target, kStructKeyword) == tag || target == tag ||
            target == std::string(kStructKeyword) + tag)
            return false;
        asked.insert(current);
        if (asked.count(target) != 0) return false;
        current = target;
    }
    return false;
}
