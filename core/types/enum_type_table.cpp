/*
 * Resolves type names and enumerators against enum records by linear search. FindMatch takes a
 * name both bare and through a typedef found by FindTypedef, and compares the two forms with the
 * records until one fits; IsEnumType and FindEnum differ in the trimming they ask of it, and
 * GetEnumerators builds on FindEnum. At each question a viewed list wins over the owned one, and a
 * viewed header map comes after the list. GetEnumOfEnumerator searches the same enum sources
 * backwards.
 */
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
    // Appended behind the list on purpose: FindMatch then prefers the list's records, and
    // GetEnumOfEnumerator, which runs from the end, prefers these.
    for (const auto& entry : moreEnums) enums.push_back(entry.second);
    for (const auto& entry : moreTypedefs) typedefs.push_back(entry.second);
}

CEnumTypeTable CEnumTypeTable::View(const std::vector<EnumData>& enumRecords,
                                    const std::vector<TypedefData>& typedefRecords,
                                    const std::map<std::string, EnumData>& moreEnums,
                                    const std::multimap<std::string, TypedefData>& moreTypedefs) {
    CEnumTypeTable table;
    // Holds the vector's address, not its data, so growth that moves the records is harmless; the
    // list must not shrink below this count while the table is in use.
    table.enumView = {&enumRecords, enumRecords.size()};
    table.typedefView = {&typedefRecords, typedefRecords.size()};
    table.moreEnumView = &moreEnums;
    table.moreTypedefView = &moreTypedefs;
    return table;
}

void CEnumTypeTable::SetTypedefList(std::vector<TypedefData> typedefRecords) {
    typedefs = std::move(typedefRecords);
    // Records() prefers a viewed list whenever one is set, so without this reset the new typedefs
    // would be ignored.
    typedefView = {};
    moreTypedefView = nullptr;
}

const TypedefData* CEnumTypeTable::FindTypedef(const std::string& alias) const {
    if (const TypedefData* found = FindTypedefByAlias(typedefView.Records(typedefs), alias)) return found;
    if (moreTypedefView == nullptr) return nullptr;
    // The first record of each key, as a map built from the multimap would keep.
    for (auto entry = moreTypedefView->begin(); entry != moreTypedefView->end();
         entry = moreTypedefView->upper_bound(entry->first)) {
        // The map is keyed by the named type, not the alias, hence a scan instead of a lookup.
        // With aliases A and B both under "enum Color", only the one inserted first is compared.
        if (entry->second.secondText == alias) return &entry->second;
    }
    return nullptr;
}

const EnumData* CEnumTypeTable::FindMatch(const std::string& typeName, bool trimNames) const {
    // The type a typedef of that name stands for; only one level is followed.
    std::string resolved = typeName;
    if (const TypedefData* typedefRecord = FindTypedef(typeName)) {
        // A typedef Col of "enum Color" makes resolved "Color"; a target without the keyword is
        // kept whole.
        resolved = WithoutEnumKeyword(typedefRecord->name).value_or(typedefRecord->name);
    }
    std::string keywordless = typeName;
    // The keyword may stand anywhere in the name, so "const enum Color" takes this branch too.
    if (typeName.find(kEnumKeyword) != std::string::npos) {
        keywordless = TextAfterKeyword(typeName, kEnumKeyword);
        if (trimNames) keywordless = TrimLeadingSpace(keywordless);
    }

    const auto matches = [&](const EnumData& record) {
        const std::string stored = trimNames ? TrimLeadingSpace(record.name) : record.name;
        if (keywordless == stored || resolved == stored) return true;
        // Lets a record stored as "enum Color" match "Color". Untrimmed, a stored name with a
        // leading blank has no tag here, so IsEnumType can accept a name for which FindEnum
        // returns an empty record.
        const std::optional<std::string> tag = WithoutEnumKeyword(stored);
        return tag && (keywordless == *tag || resolved == *tag);
    };
    for (const EnumData& record : enumView.Records(enums)) {
        if (matches(record)) return &record;
    }
    if (moreEnumView == nullptr) return nullptr;
    for (const auto& [key, record] : *moreEnumView) {
        if (matches(record)) return &record;
    }
    return nullptr;
}

bool CEnumTypeTable::IsEnumType(const std::string& typeName) const { return FindMatch(typeName, true) != nullptr; }

EnumData CEnumTypeTable::FindEnum(const std::string& typeName) const {
    const EnumData* record = FindMatch(typeName, false);
    // Returned by value, so the result outlives the table and the caller's lists.
    return record ? *record : EnumData{};
}

std::vector<std::string> CEnumTypeTable::GetEnumerators(const std::string& typeName) const {
    // An unknown type and an enum without enumerators both give an empty list.
    return FindEnum(typeName).enumNames;
}

std::string CEnumTypeTable::GetEnumOfEnumerator(const std::string& identifier) const {
    const auto declares = [&identifier](const EnumData& record) {
        return std::find(record.enumNames.begin(), record.enumNames.end(), identifier) != record.enumNames.end();
    };
    // The last declaring record: the header enums come after the list, so they are asked
    // first, each part from its end.
    if (moreEnumView != nullptr) {
        for (auto entry = moreEnumView->rbegin(); entry != moreEnumView->rend(); ++entry) {
            if (declares(entry->second)) return entry->second.name;
        }
    }
    // In a table built from copies the header enums already sit at the end of this list, so the
    // same backward walk keeps their precedence.
    const std::span<const EnumData> records = enumView.Records(enums);
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (declares(*record)) return record->name;
    }
    return std::string();
}
