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

CEnumTypeTable::CEnumTypeTable(std::vector<EnumData> enumRecords) : enums(std::move(enumRecords)) {}

CEnumTypeTable::CEnumTypeTable(std::vector<EnumData> enumRecords, std::vector<TypedefData> typedefRecords,
                               const std::map<std::string, EnumData>& moreEnums,
                               const std::map<std::string, TypedefData>& moreTypedefs)
    : enums(std::move(enumRecords)), typedefs(std::move(typedefRecords)) {
    for (const auto& entry : moreEnums) enums.push_back(entry.second);
    for (const auto& entry : moreTypedefs) typedefs.push_back(entry.second);
}

void CEnumTypeTable::SetTypedefList(std::vector<TypedefData> typedefRecords) { typedefs = std::move(typedefRecords); }

const EnumData* CEnumTypeTable::FindMatch(const std::string& typeName, bool trimNames) const {
    // The type a typedef of that name stands for; only one level is followed.
    std::string resolved = typeName;
    if (const TypedefData* typedefRecord = FindTypedefByAlias(typedefs, typeName)) {
        resolved = WithoutEnumKeyword(typedefRecord->name).value_or(typedefRecord->name);
    }
    std::string keywordless = typeName;
    if (typeName.find(kEnumKeyword) != std::string::npos) {
        keywordless = TextAfterKeyword(typeName, kEnumKeyword);
        if (trimNames) keywordless = TrimLeadingSpace(keywordless);
    }

    for (const EnumData& record : enums) {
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
    for (const EnumData& record : enums) {
        if (std::find(record.enumNames.begin(), record.enumNames.end(), identifier) != record.enumNames.end())
            owner = record.name;
    }
    return owner;
}
