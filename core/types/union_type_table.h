#pragma once
// Answers whether a type name denotes a union of the file's union records: by its tag,
// with or without "union ", or through a chain of typedefs. Works on its own copies of the
// lists, or on the caller's where they lie.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/records/declarations.h"

class CUnionTypeTable {
public:
    using TypedefLists = std::array<std::span<const TypedefData>, 2>;

    explicit CUnionTypeTable(std::vector<UnionData> unions);
    // The caller's records and typedef lists (searched one after the other), read in place
    // while the table lives.
    CUnionTypeTable(std::span<const UnionData> unions, TypedefLists typedefs);
    // Points into its own lists, so it is neither copied nor moved.
    CUnionTypeTable(const CUnionTypeTable&) = delete;
    CUnionTypeTable& operator=(const CUnionTypeTable&) = delete;

    void SetTypedefList(std::vector<TypedefData> typedefs);

    bool IsUnionType(const std::string& typeName) const;

private:
    bool MatchesRecord(const std::string& tag) const;

    std::vector<UnionData> ownUnions;
    std::vector<TypedefData> ownTypedefs;
    std::span<const UnionData> unions;
    TypedefLists typedefs;
};
