/*
 * Fills declaration records in memory, so that the type tests can load typedefs, variables and
 * classes without parsing a source. Each builder starts from a default record, sets the few fields
 * it takes and returns it by value, ready for setters such as SetTypedefList or SetCurVariant.
 */
#pragma once
// Builders for the declaration records that the type-module tests load, and the
// text-to-text case of their tables.

#include <string>
#include <vector>

#include "model/records/classes.h"
#include "model/records/declarations.h"

namespace type_test {

// One text in, one text out.
struct TextCase {
    const char* in;
    const char* expected;
};

// The alias goes into secondText and the aliased type into name, which is easy to swap. A
// dimension of "-1" means brackets without a size: {"16", "-1"} reads as "[16][]".
inline TypedefData Typedef(const std::string& alias, const std::string& type, const std::string& declarator = "",
                           std::vector<std::string> dims = {}) {
    TypedefData entry;
    entry.intCol12 = 6;  // a plain typedef
    entry.secondText = alias;
    entry.name = type;
    entry.fixedText = declarator;
    entry.firstList = std::move(dims);
    return entry;
}

// The name is fixed, so tests tell variables apart by type, pointer marks and dimensions only.
inline VariantData Variable(const std::string& type, const std::string& pointer = "",
                            std::vector<std::string> dims = {}, int declKind = 0) {
    VariantData variable;
    variable.name = "v";
    variable.typeText = type;
    variable.prefix = pointer;
    variable.dimList = std::move(dims);
    variable.intCol72 = declKind;
    return variable;
}

inline StructData Struct(const std::string& name, std::vector<std::string> aliases = {}) {
    StructData entry;
    entry.typeName = name;
    entry.aliasNames = std::move(aliases);
    return entry;
}

inline UnionData Union(const std::string& name, std::vector<std::string> aliases = {}) {
    UnionData entry;
    entry.typeName = name;
    entry.aliasNames = std::move(aliases);
    return entry;
}

// enumValues must stay as long as enumNames, since the two are matched by index.
inline EnumData Enum(const std::string& name, std::vector<std::string> enumerators = {}) {
    EnumData entry;
    entry.name = name;
    entry.enumNames = std::move(enumerators);
    // Numbered as C numbers enumerators without initialisers.
    for (std::size_t i = 0; i < entry.enumNames.size(); ++i) entry.enumValues.push_back(static_cast<int>(i));
    return entry;
}

inline ClassInfo Class(const std::string& name) {
    ClassInfo info;
    info.className = name;
    return info;
}

}  // namespace type_test
