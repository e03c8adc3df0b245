// The link passes: the class records of .qk know only their own data; which variables,
// declarations and definitions belong to a class is said by the owner id of each of
// those records. After the readers, one pass per language copies the members into the
// class records. Each member table is grouped by owner once, in table order, and each class
// takes its group: an owner id that names no class, or a class without members, can only
// leave containers empty.
#include "model/loader/flow_data_loader.h"

#include <unordered_map>

namespace {

// Owner ids that mean "no owner" in the files: a variable's union, struct or class id is
// negative; a function's class id is 0 or less; a declaration's class id is negative.
bool VariableOwnedBy(const VariantData& variable, int classId) {
    return variable.ownerTypeId >= 0 && variable.ownerTypeId == classId;
}
bool FunctionOwnedBy(const FunctionInfo& function, int classId) {
    return function.classId > 0 && function.classId == classId;
}
bool DeclarationOwnedBy(const FunDeclData& declaration, int classId) {
    return declaration.classId >= 0 && declaration.classId == classId;
}

bool IsClassMemberKind(int kind) { return kind == 5 || kind == 6 || kind == 7; }

using VariablesByOwner = std::unordered_map<int, std::vector<VariantData>>;
using DeclarationsByOwner = std::unordered_map<int, std::multimap<std::string, FunDeclData>>;
using FunctionsByOwner = std::unordered_map<int, std::map<int, FunctionInfo>>;

VariablesByOwner GroupVariables(const std::map<int, VariantData>& variables, bool membersOnly) {
    VariablesByOwner groups;
    for (const auto& [id, variable] : variables) {
        if (!VariableOwnedBy(variable, variable.ownerTypeId)) continue;
        if (membersOnly && !IsClassMemberKind(variable.kind)) continue;
        groups[variable.ownerTypeId].push_back(variable);
    }
    return groups;
}

// Same-named declarations keep their table order: each is appended after its namesakes.
DeclarationsByOwner GroupDeclarations(const std::multimap<std::string, FunDeclData>& declarations) {
    DeclarationsByOwner groups;
    for (const auto& [name, declaration] : declarations) {
        if (DeclarationOwnedBy(declaration, declaration.classId)) groups[declaration.classId].emplace(name, declaration);
    }
    return groups;
}

FunctionsByOwner GroupFunctions(const std::map<int, FunctionInfo>& functions) {
    FunctionsByOwner groups;
    for (const auto& [id, function] : functions) {
        if (FunctionOwnedBy(function, function.classId)) groups[function.classId].emplace(id, function);
    }
    return groups;
}

// The group of one owner, moved out (each owner is taken once), or empty.
template <typename Groups>
typename Groups::mapped_type TakeGroup(Groups& groups, int owner) {
    const auto found = groups.find(owner);
    if (found == groups.end()) return {};
    return std::move(found->second);
}

}  // namespace

void CFlowDataLoader::LinkCppData() {
    VariablesByOwner variables = GroupVariables(recordTables.variantMap, true);
    DeclarationsByOwner declarations = GroupDeclarations(recordTables.fdeMap);
    FunctionsByOwner functions = GroupFunctions(recordTables.functionMap);
    for (auto& [classId, stored] : flowTables.classMap) {
        stored.memberVars = TakeGroup(variables, classId);
        stored.methodDecls = TakeGroup(declarations, classId);
        stored.memberFunctions = TakeGroup(functions, classId);
    }
}

void CFlowDataLoader::LinkJavaData() {
    VariablesByOwner variables = GroupVariables(recordTables.variantMap, false);
    FunctionsByOwner functions = GroupFunctions(recordTables.functionMap);
    for (auto& [classId, stored] : flowTables.classMap) {
        stored.memberVars = TakeGroup(variables, classId);
        stored.memberFunctions = TakeGroup(functions, classId);
    }
}

void CFlowDataLoader::LinkJavaDeclData() {
    DeclarationsByOwner declarations = GroupDeclarations(recordTables.fdeMap);
    // Several methods may share an id here, so each gets a copy of its group.
    for (auto& [name, stored] : flowTables.javaMethodMap) {
        const auto found = declarations.find(stored.id);
        stored.methodDecls = found == declarations.end() ? std::multimap<std::string, FunDeclData>{} : found->second;
    }
}
