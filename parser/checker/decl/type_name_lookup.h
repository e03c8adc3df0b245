#pragma once
// TypeNameLookup: what a type name or type text denotes at the current position of the walk
// (decl/type_names.cpp): the class, through the enclosing namespaces and the using records met
// so far, class lookups by name and number, and typedef chains followed to their end. It
// only reads the tables the walk has filed so far; every part asks it.
#include <set>
#include <string>
#include <vector>

#include "parser/checker/core/checker_base.h"

class TypeNameLookup : public CheckerBase {
public:
    explicit TypeNameLookup(CheckerContext& shared) : CheckerBase(shared) {}

    // The class a type name denotes at the current position; classId -1: none.
    ClassInfo ResolveTypeName(const std::string& name) const;
    ClassInfo ResolveTypeNameWithArgs(const std::string& name, const std::vector<TypeSpec>& args) const;
    ClassInfo FindClassByName(const std::string& name, int namespaceId) const;
    std::set<int> GetEnclosingNamespaces() const;
    // The class with that number; classId 0 when there is none.
    ClassInfo GetClassRecord(int number) const;
    std::string QualifiedScopeName(int namespaceId) const;
    static bool MatchNamespacePrefix(const std::string& qualifiedName);
    // A type text through every typedef it names, to the type at the end of the chain; a
    // chain that comes back to a name already passed ends there.
    std::string ResolveTypedefChain(const std::string& typeText) const;
    // The class an object of the written type is made of (through template arguments,
    // typedefs and aliases) and the name its constructors bear (constructed_class.cpp);
    // classNumber 0 when the type names no class of the file, or a pointer or reference.
    struct ConstructedType {
        int classNumber = 0;
        std::string constructorName;
    };
    ConstructedType ConstructedClass(const std::string& typeText) const;

private:
    // Typedef chains are followed at most this far (a cycle ends earlier).
    static constexpr int kMaxTypedefChain = 64;

    // ResolveTypeName, and with args its twin for a name written with template arguments.
    ClassInfo ResolveClass(const std::string& name, const std::vector<TypeSpec>* args) const;
    ClassInfo ResolveQualifiedClass(const std::string& name) const;
    // A class of a namespace that does not enclose the position, made visible by a using.
    void ChooseThroughUsing(const ClassInfo& record, const std::string& name, ClassInfo& chosen) const;
};
