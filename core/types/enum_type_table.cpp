#include "core/types/enum_type_table.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/types/trim_leading_space.h"
#include "core/types/type_name_text.h"

namespace {

constexpr std::string_view kEnumKeyword = "enum ";

// The name without a leading "enum " (and the blanks after it); none when the name does
// not start with the keyword or holds nothing after it.
std::optional<std::string> WithoutEnumKeyword(const std::string& name) {
    if (name.size() <= kEnumKeyword.size() || name.compare(0, kEnumKeyword.size(), kEnumKeyword) != 0)
        return std::nullopt;
    return TrimLeadingSpace(std::string_view(name).substr(kEnumKeyword.size()));
}

}  // namespace

CEnumTypeTable::CEnumTypeTable(std::vector<EnumData> enums) : enums_(std::move(enums)) {}

CEnumTypeTable::CEnumTypeTable(std::vector<EnumData> enums, std::vector<TypedefData> typedefs,
                               const std::map<std::string, EnumData>& moreEnums,
                               const std::map<std::string, TypedefData>& moreTypedefs)
    : enums_(std::move(enums)), typedefs_(std::move(typedefs)) {
    for (const auto& entry : moreEnums) enums_.push_back(entry.second);
    for (const auto& entry : moreTypedefs) typedefs_.push_back(entry.second);
}

void CEnumTypeTable::SetTypedefList(std::vector<TypedefData> typedefs) { typedefs_ = std::move(typedefs); }

const EnumData* CEnumTypeTable::FindMatch(const std::string& typeName, bool trimNames) const {
    // The type a typedef of that name stands for; only one level is followed.
    std::string resolved = typeName;
    if (const TypedefData* typedefRecord = FindTypedefByAlias(typedefs_, typeName)) {
        resolved = WithoutEnumKeyword(typedefRecord->name).value_or(typedefRecord->name);
    }
    std::string keywordless = typeName;
    if (typeName.find(kEnumKeyword) != std::string::npos) {
        keywordless = TextAfterKeyword(typeName, kEnumKeyword);
        if (trimNames) keywordless = TrimLeadingSpace(keywordless);
    }

    for (const EnumData& record : enums_) {
        const std::string stored = trimNames ? TrimLeadingSpace(record.name) : record.name;
        const std::optional<std::string> tag = WithoutEnumKeyword(stored);
        if (keywordless == stored || resolved == stored) return &record;
        if (tag && (keywordless == *tag || resolved == *tag)) return &record;
    }
    return nullptr;
}

bool CEnumTypeTable::IsEnumType(const std::string& typeName) const { return FindMatch(typeName, true) != nullptr; }

EnumData CEnumTypeTable::FindEnum(const std::string& typeName) const {
    const EnumData* record = FindMatch(typeName, false);
    return record ? *record : EnumData{};
}

std::vector<std::string> CEnumTypeTable::GetEnumerators(const std::string& typeName) const {
    return FindEnum(typeName).enumNames;
}

std::string CEnumTypeTable::GetEnumOfEnumerator(const std::string& identifier) const {
    std::string owner;
    for (const EnumData& record : enums_) {
        if (std::find(record.enumNames.begin(), record.enumNames.end(), identifier) != record.enumNames.end())
            owner = record.name;
    }
    return owner;
}
