#pragma once
// Answers whether a type name denotes an enumeration of the file's enum records, which
// one, and which enumeration declares an enumerator. Works on its own copies of the
// lists, in the order given, without an index; one typedef level is followed.
#include <map>
#include <string>
#include <vector>

#include "model/records/declarations.h"

class CEnumTypeTable {
public:
    explicit CEnumTypeTable(std::vector<EnumData> enums);
    // The lists followed by the records of the two maps (declarations merged from included
    // headers), each map in key order.
    CEnumTypeTable(std::vector<EnumData> enums, std::vector<TypedefData> typedefs,
                   const std::map<std::string, EnumData>& moreEnums,
                   const std::map<std::string, TypedefData>& moreTypedefs);

    void SetTypedefList(std::vector<TypedefData> typedefs);

    // The name, with or without "enum ", or a typedef name standing for it, names an enum.
    bool IsEnumType(const std::string& typeName) const;
    // The first enum record the name denotes; an empty record when none.
    EnumData FindEnum(const std::string& typeName) const;
    // The enumerator names of FindEnum's record.
    std::vector<std::string> GetEnumerators(const std::string& typeName) const;
    // The stored name of the last enum whose enumerators include the identifier; "" if none.
    std::string GetEnumOfEnumerator(const std::string& identifier) const;

private:
    // IsEnumType trims the keyword's remainder and the record names; FindEnum takes both
    // as they are.
    const EnumData* FindMatch(const std::string& typeName, bool trimNames) const;

    std::vector<EnumData> enums;
    std::vector<TypedefData> typedefs;
};
