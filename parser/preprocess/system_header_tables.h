#pragma once
// What the system headers of one run bring into the first stage: the headers read so far
// and the declarations merged from them (from the built-in library or from the header
// preprocessor and declaration scanner). The rule checker receives the declarations.
#include <map>
#include <string>
#include <vector>

#include "model/records/declarations.h"

namespace preprocess {

struct SystemHeaderTables {
    // Header name to the output line of its first #include; also the include-guard map
    // that the header preprocessor reads and extends.
    std::map<std::string, int> headers;
    std::map<std::string, StructData> structs;
    std::map<std::string, UnionData> unions;
    std::map<std::string, EnumData> enums;
    std::multimap<std::string, TypedefData> typedefsByType;
    std::map<std::string, VariantData> variables;
    std::multimap<std::string, TypedefData> typedefsByName;

    // Adds one header's declarations: the first of a name stays; a typedef is added once per
    // pair of type and name.
    void Merge(std::vector<StructData> structList, std::vector<UnionData> unionList, std::vector<EnumData> enumList,
               std::vector<TypedefData> typedefList, std::vector<VariantData> variableList);
};

}  // namespace preprocess
