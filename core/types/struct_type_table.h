#pragma once
// Answers whether a type name denotes a struct of the file's struct records: by its tag,
// with or without "struct ", by one of its alias names, or through a chain of typedefs.
// Works on its own copies of the lists, or on the caller's where they lie.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/records/declarations.h"

class CStructTypeTable {
public:
    using TypedefLists = std::array<std::span<const TypedefData>, 2>;

    explicit CStructTypeTable(std::vector<StructData> structs);
    // The caller's records and typedef lists (searched one after the other), read in place
    // while the table lives.
    CStructTypeTable(std::span<const StructData> structs, TypedefLists typedefs);
    // Points into its own lists, so it is neither copied nor moved.
    CStructTypeTable(const CStructTypeTable&) = delete;
    CStructTypeTable& operator=(const CStructTypeTable&) = delete;

    void SetTypedefList(std::vector<TypedefData> typedefs);

    bool IsStructType(const std::string& typeName) const;

private:
    // The tag or an alias name matches directly, without typedefs.
    bool MatchesRecord(const std::string& tag, const std::string& typeName) const;

    std::vector<StructData> ownStructs;
    std::vector<TypedefData> ownTypedefs;
    std::span<const StructData> structs;
    TypedefLists typedefs;
};
