#pragma once
// Answers whether a type name denotes a union of the file's union records: by its tag,
// with or without "union ", or through a chain of typedefs.
#include <string>
#include <vector>

#include "model/records/declarations.h"

class CUnionTypeTable {
public:
    explicit CUnionTypeTable(std::vector<UnionData> unions);

    void SetTypedefList(std::vector<TypedefData> typedefs);

    bool IsUnionType(const std::string& typeName) const;

private:
    bool MatchesRecord(const std::string& tag) const;

    std::vector<UnionData> unions;
    std::vector<TypedefData> typedefs;
};
