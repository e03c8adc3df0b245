#pragma once
// Answers whether a type name denotes a struct of the file's struct records: by its tag,
// with or without "struct ", by one of its alias names, or through a chain of typedefs.
#include <string>
#include <vector>

#include "model/records/declarations.h"

class CStructTypeTable {
public:
    explicit CStructTypeTable(std::vector<StructData> structs);

    void SetTypedefList(std::vector<TypedefData> typedefs);

    bool IsStructType(const std::string& typeName) const;

private:
    // The tag or an alias name matches directly, without typedefs.
    bool MatchesRecord(const std::string& tag, const std::string& typeName) const;

    std::vector<StructData> structs;
    std::vector<TypedefData> typedefs;
};
