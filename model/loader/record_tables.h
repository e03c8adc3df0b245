#pragma once
// The tables that the function, call, variable, use, declaration and type files fill
// (.fun with .ret, .fnm, .fui, .ofu, .var, .vus, .fde, .enm, .typ, .sys), held by value
// in the loader. A list keeps file order; a map keeps the first record of a key; a
// multimap keeps every record, equal keys in file order.
#include <map>
#include <string>
#include <vector>

#include "model/records/records.h"

struct RecordTables {
    std::map<int, FunctionInfo> functionMap{};              // .fun with .ret, by function id
    std::vector<FunNameData> fnmList{};                     // .fnm, in file order
    std::map<int, FunUseData> fuiMap{};                     // .fui, by position among the records
    std::multimap<int, FunUseData> callsByCaller{};         // .fui, by calling function
    std::multimap<int, LibCallData> libCallMap{};           // .ofu, by call key
    std::map<int, VariantData> variantMap{};                // .var, by variable id
    std::vector<VariantData> globalVariables{};             // .var: kind 1 without owner
    std::map<int, std::map<int, VariantData>> funParamMap{};  // .var: parameters by function
    std::multimap<int, VarUseData> varUseMap{};             // .vus, by using function
    std::map<int, VarUseData> pointerTargetMap{};           // .vus, by the function a pointer receives
    std::map<int, std::map<int, int>> globalUseIndex{};     // .vus: global variable to its functions
    std::multimap<std::string, FunDeclData> fdeMap{};       // .fde, by declared name
    std::vector<EnumData> enumList{};                       // .enm, then .sys
    std::vector<TypedefData> typedefList{};                 // .typ, then .sys
    // Declarations of the included headers (.sys), handed out by no getter.
    std::map<std::string, StructData> headerStructMap{};
    std::map<std::string, UnionData> headerUnionMap{};
    std::map<std::string, EnumData> headerEnumMap{};
    std::map<std::string, VariantData> headerVariableMap{};
    std::multimap<std::string, TypedefData> headerTypedefMap{};
};
