// The link passes: the class records of .qk know only their own data; which variables,
// declarations and definitions belong to a class is said by the owner id of each of
// those records. After the readers, one pass per language copies the members into the
// class records. Every pass walks each class once and each member table once per class,
// whatever the ids say: an owner id that names no class, or a class without members, can
// only leave containers empty, never make a walk go on.
#include "model/loader/flow_data_loader.h"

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

std::multimap<std::string, FunDeclData> DeclarationsOf(const std::multimap<std::string, FunDeclData>& declarations,
                                                      int classId) {
    std::multimap<std::string, FunDeclData> owned;
    for (const auto& [name, declaration] : declarations) {
        if (DeclarationOwnedBy(declaration, classId)) owned.emplace(name, declaration);
    }
    return owned;
}

std::map<int, FunctionInfo> FunctionsOf(const std::map<int, FunctionInfo>& functions, int classId) {
    std::map<int, FunctionInfo> owned;
    for (const auto& [id, function] : functions) {
        if (FunctionOwnedBy(function, classId)) owned.emplace(id, function);
    }
    return owned;
}

}  // namespace

void CFlowDataLoader::LinkCppData() {
    for (auto& [classId, stored] : flowTables.classMap) {
        ClassInfo copy = stored;
        copy.memberVars.clear();
        for (const auto& [id, variable] : recordTables.variantMap) {
            if (VariableOwnedBy(variable, classId) && IsClassMemberKind(variable.kind)) copy.memberVars.push_back(variable);
        }
        copy.methodDecls = DeclarationsOf(recordTables.fdeMap, classId);
        copy.memberFunctions = FunctionsOf(recordTables.functionMap, classId);
        stored = std::move(copy);
    }
}

void CFlowDataLoader::LinkJavaData() {
    for (auto& [classId, stored] : flowTables.classMap) {
        ClassInfo copy = stored;
        copy.memberVars.clear();
        for (const auto& [id, variable] : recordTables.variantMap) {
            if (VariableOwnedBy(variable, classId)) copy.memberVars.push_back(variable);
        }
        copy.memberFunctions = FunctionsOf(recordTables.functionMap, classId);
        stored = std::move(copy);
    }
}

void CFlowDataLoader::LinkJavaDeclData() {
    for (auto& [name, stored] : flowTables.javaMethodMap) {
        JavaMethodData copy = stored;
        copy.methodDecls = DeclarationsOf(recordTables.fdeMap, copy.id);
        stored = std::move(copy);
    }
}
