#include "core/types/type_info.h"

#include <algorithm>
#include <utility>

#include "core/types/enum_type_table.h"
#include "core/types/struct_type_table.h"
#include "core/types/union_type_table.h"

// The scanner part keeps its defaults, the file kind 100 among them.
CTypeInfo::CTypeInfo() = default;

void CTypeInfo::SetCurVariant(VariantData variant) { curVariant = std::move(variant); }
void CTypeInfo::SetStructList(std::vector<StructData> structs) {
    structList = std::move(structs);
    structView = {};
}
void CTypeInfo::SetEnumList(std::vector<EnumData> enums) { enumList = std::move(enums); }
void CTypeInfo::SetTypedefList(std::vector<TypedefData> typedefs) {
    typedefList = std::move(typedefs);
    typedefViews = {};
}
void CTypeInfo::SetUnionList(std::vector<UnionData> unions) { unionList = std::move(unions); }
void CTypeInfo::SetClassMap(std::map<int, ClassInfo> classes) { classMap = std::move(classes); }
void CTypeInfo::SetConstMap(std::map<std::string, int> constants) {
    constMap = std::move(constants);
    constMapView = nullptr;
}
void CTypeInfo::SetNameMap(std::multimap<std::string, TypedefData> typedefsByName) {
    typedefNameMap = std::move(typedefsByName);
    nameMapView = nullptr;
}

void CTypeInfo::ViewTypedefLists(const std::vector<TypedefData>& first, const std::vector<TypedefData>* second) {
    typedefViews[0] = {&first, first.size()};
    typedefViews[1] = second != nullptr ? TypedefListView{second, second->size()} : TypedefListView{};
}
void CTypeInfo::ViewStructList(const std::vector<StructData>& structs) { structView = {&structs, structs.size()}; }
void CTypeInfo::ViewNameMap(const std::multimap<std::string, TypedefData>& typedefsByName) {
    nameMapView = &typedefsByName;
}
void CTypeInfo::ViewConstMap(const std::map<std::string, int>& constants) { constMapView = &constants; }

// The records of the list that were there when it was viewed. The list may have grown
// and moved since, so the span is taken anew at every question.
template <typename Record>
std::span<const Record> CTypeInfo::ListView<Record>::Records() const {
    if (list == nullptr) return {};
    return std::span<const Record>(list->data(), std::min(count, list->size()));
}

std::span<const StructData> CTypeInfo::StructRecords() const {
    return structView.list != nullptr ? structView.Records() : std::span<const StructData>(structList);
}

std::array<std::span<const TypedefData>, 2> CTypeInfo::TypedefLists() const {
    if (typedefViews[0].list == nullptr) return {std::span<const TypedefData>(typedefList), {}};
    return {typedefViews[0].Records(), typedefViews[1].Records()};
}

std::vector<TypedefData> CTypeInfo::JoinedTypedefLists() const {
    if (typedefViews[0].list == nullptr) return typedefList;
    std::vector<TypedefData> joined;
    for (std::span<const TypedefData> records : TypedefLists()) joined.insert(joined.end(), records.begin(), records.end());
    return joined;
}

const std::multimap<std::string, TypedefData>& CTypeInfo::NameMap() const {
    return nameMapView != nullptr ? *nameMapView : typedefNameMap;
}

const std::map<std::string, int>& CTypeInfo::ConstMap() const {
    return constMapView != nullptr ? *constMapView : constMap;
}

std::string CTypeInfo::GetRangeText(BrenStream::iterator from, BrenStream::iterator to) const {
    std::string text;
    // Stops at the end of the stream too, so a bound that lies elsewhere cannot run away.
    for (BrenStream::iterator it = from; it != to && it.ptr != nullptr; ++it) text += *it;
    return text;
}

// --- token reading over one-string streams ---

TokenRange CTypeInfo::FirstToken(const BrenStream& stream) {
    return GetToken(stream.begin(), stream.end(), false);
}

TokenRange CTypeInfo::NextToken(TokenRange token, BrenStream::iterator end) {
    return GetToken(token.second, end, false);
}

std::string CTypeInfo::TokenString(TokenRange token) const { return GetRangeText(token.first, token.second); }

// --- type names ---

// The struct and union tables read the lists in place: these questions come for every
// declaration and operand, and copies of the lists cost more than the answers.
bool CTypeInfo::IsStructType(std::string name) const {
    return CStructTypeTable(StructRecords(), TypedefLists()).IsStructType(name);
}

bool CTypeInfo::IsUnionType(std::string name) const {
    return CUnionTypeTable(unionList, TypedefLists()).IsUnionType(name);
}

bool CTypeInfo::IsEnumType(std::string name) const {
    CEnumTypeTable table(enumList);
    table.SetTypedefList(JoinedTypedefLists());
    return table.IsEnumType(std::move(name));
}

bool CTypeInfo::IsClassType(std::string name) const {
    const std::string bare = StripStorageClass(std::move(name));
    for (const auto& [key, info] : classMap) {
        if (info.className == bare) return true;
    }
    return false;
}

bool CTypeInfo::IsPredefinedType(std::string text) { return GetPredefinedTypeCode(StripStorageClass(text)) != 0; }

bool CTypeInfo::IsUserType(std::string name) {
    return IsPredefinedType(name) || IsStructType(name) || IsUnionType(name) || IsEnumType(name) ||
           IsClassType(name);
}
