/*
 * Each builder default-constructs a record, fills in the fields its arguments cover and returns it
 * by value, so nothing here touches a checker. The tests pass the results to calls such as
 * SetFunNameTable, AddFunctionDecl, AddClassRecord and AddNamespaceRecord before they run an
 * expression or a lookup. Numbers tie the records together: the id given to Class or Namespace is
 * the one Definition and Declaration take as classId or namespaceId, and a classId of -1 means no
 * class.
 */
#pragma once
// Definitions, declarations, classes, namespaces and scopes set straight into a checker, for
// the tests of call resolution.
#include <string>
#include <vector>

#include "parser/checker/rule_checker.h"

namespace call_test {

constexpr int kFunctionBody = 8;
constexpr int kClassBody = 12;
constexpr int kNamespaceBody = 102;

// A definition of the function-name table; its number is its position + 1.
inline FunNameData Definition(int number, const std::string& name, std::vector<std::string> params,
                              int namespaceId = 0, int classId = -1, int defaults = 0,
                              const std::string& returnType = "int") {
    FunNameData d;
    d.ordinal = number;
    d.name = name;
    d.paramTypes = std::move(params);
    // Counted from the member, because params has already been moved from.
    d.intCol6 = static_cast<int>(d.paramTypes.size());
    d.intCol12 = defaults;
    d.spareInt4 = classId;
    d.spareInt5 = namespaceId;
    d.text2 = returnType;
    return d;
}

// The record of a definition whose check is complete, accepted from declLine on.
inline FunctionInfo Checked(int number, int declLine) {
    FunctionInfo info;
    info.id = number;
    info.declStartLine = declLine;
    return info;
}

inline FunDeclData Declaration(int id, const std::string& name, std::vector<std::string> params, int line,
                               int namespaceId = 0, int classId = -1, int access = 0) {
    FunDeclData d;
    d.id = id;
    d.name = name;
    d.paramTypes = std::move(params);
    // Holds the line here, whereas Definition puts the parameter count in its field of the same
    // name.
    d.intCol6 = line;
    d.namespaceId = namespaceId;
    d.classId = classId;
    d.intCol42 = access;
    d.text2 = "int";
    return d;
}

inline ScopeRecord Scope(int kind, int owner, int startLine, const std::string& name = "") {
    ScopeRecord s;
    s.kind = kind;
    s.ownerId = owner;
    s.startLine = startLine;
    // The start line doubles as the key, so two scopes opened on one line get equal keys.
    s.key = startLine;
    s.name = name;
    return s;
}

inline NamespaceInfo Namespace(int id, const std::string& name, int openLine, int parent = 0) {
    NamespaceInfo n;
    n.recordKey = id;
    n.namespaceId = id;
    n.parentId = parent;
    n.name = name;
    // The parent's name is not joined on, even when parent is nonzero.
    n.wholeName = name;
    n.openLine = openLine;
    return n;
}

inline ClassInfo Class(int id, const std::string& name, int namespaceId = 0,
                       std::map<std::string, int> bases = {}) {
    ClassInfo c;
    c.classId = id;
    c.className = name;
    c.namespaceId = namespaceId;
    c.baseClasses = std::move(bases);
    return c;
}

inline ScopeNameRecord UsingDirective(int line, const std::string& path) {
    ScopeNameRecord u;
    u.line = line;
    u.usingKind = 0;
    u.namespacePath = path;
    return u;
}

inline ScopeNameRecord UsingDeclaration(int line, const std::string& path, const std::string& member) {
    ScopeNameRecord u = UsingDirective(line, path);
    u.usingKind = 1;
    u.declaredName = member;
    return u;
}

}  // namespace call_test
