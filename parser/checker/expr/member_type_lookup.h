#pragma once
// MemberTypeLookup: the types that members and the operators on them give
// (expr/aggregate_members.cpp): the struct, union or class record a type text names, the
// declared type of a member of it, the type of an access chain, and the types that '*',
// '[]' and '&' derive from their operand's. It only reads the records filed so far.
#include <string>
#include <vector>

#include "parser/checker/core/checker_base.h"

class MemberTypeLookup : public CheckerBase {
public:
    explicit MemberTypeLookup(CheckerContext& shared) : CheckerBase(shared) {}

    // The text after the tag word of kind 22 (struct), 23 (enum) or 25 (union), trimmed;
    // the text itself when the word is not in it or for another kind.
    static std::string StripTagPrefix(const std::string& text, int tagKind);
    // The struct (union) a type text names: the file's first of that name, else the one
    // merged from the headers, else an empty record.
    StructData GetStructMembers(const std::string& typeText);
    UnionData GetUnionMembers(const std::string& typeText);
    // The declared type of a member, with its dimensions: struct members, then union
    // members, then (C++ files) class members as stored; empty when none is found.
    std::string StructMemberType(const std::string& member, const std::string& typeText);
    std::string UnionMemberType(const std::string& member, const std::string& typeText);
    // The member record of the class a type text names; id -1 when there is none.
    VariantData ClassMemberRecord(const std::string& member, const std::string& typeText) const;
    // The type of an access chain: names holds the member names read from the outside in.
    std::string MemberType(nodNew* object, std::vector<std::string> names);
    // The types of '*', '[]' and '&' nodes derived from their operand's type.
    std::string DerefType(nodNew* node);
    std::string SubscriptType(nodNew* node);
    std::string AddressOfType(nodNew* node);
    // The type of one element of a brace initialiser, from its text.
    std::string InitElementType(const std::string& elementText);

private:
    std::string MemberDeclaredType(const std::vector<VariantData>& members, const std::string& member);
};
