// The method rules of a C++ class: how many methods of each access and how many
// constructors, public constructors of an abstract class, constructors writing static
// variables, private methods nobody else calls, classes without an open method, and
// attributes that no constructor gives a value.
#include <set>

#include "app/rules/rule_engine.h"

namespace app::rules {

namespace {

struct MethodCounts {
    int constructors = 0;
    int privateCount = 0;
    int protectedCount = 0;
    int publicCount = 0;
};

// The first declaration of that name whose parameter type texts equal the definition's.
const FunDeclData* FindDeclaration(const ClassInfo& info, const FunNameData& definition) {
    const auto [first, last] = info.methodDecls.equal_range(definition.name);
    for (auto it = first; it != last; ++it) {
        if (it->second.paramTypes == definition.paramTypes) return &it->second;
    }
    return nullptr;
}

// An attribute given its value where it is declared ("int n = 0;") needs no constructor.
bool HasInitialValue(const VariantData& attribute) {
    return attribute.HasInitialiser() || !attribute.defaultVal.empty();
}

}  // namespace

ViolationList CRuleEngine::CheckCppClassMethods(int classId, const std::string& className) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    ViolationList found;
    if (static_cast<int>(info->memberFunctions.size()) > Threshold(14, 30)) {
        AddClassFinding(found, 0, ::rules::kTooManyMethods, className);
    }
    if (info->isAbstract == 1) {
        for (const auto& [name, declaration] : info->methodDecls) {
            if (declaration.name == className && declaration.Access() == kPublicAccess) {
                AddClassFinding(found, 0, ::rules::kPublicConstructorOfAbstractClass, className);
            }
        }
    }
    MethodCounts counts;
    std::set<int> writtenByConstructors;
    bool hasOpenMethod = false;
    for (const auto& [functionId, method] : info->memberFunctions) {
        if (method.Access() == kPublicAccess || method.Access() == kProtectedAccess) hasOpenMethod = true;
        if (functionId >= kFirstHeaderFunctionId) continue;
        const FunNameData* definition = FindFunctionName(functionId);
        if (!definition) continue;
        const bool isConstructor = definition->name == className;
        if (isConstructor) CollectConstructorWrites(functionId, writtenByConstructors, found);
        const FunDeclData* declaration = FindDeclaration(*info, *definition);
        if (!declaration || declaration->VirtualKind() == kPureVirtual) continue;
        if (isConstructor) ++counts.constructors;
        if (declaration->Access() == kPrivateAccess) {
            ++counts.privateCount;
            if (!IsCalledByOtherFunction(functionId)) {
                AddClassFinding(found, method.declStartLine, ::rules::kUnusedPrivateMethod,
                                "私有方法《" + definition->name + "(" + JoinParameterTypes(definition->paramTypes) + ")》没有任何应用");
            }
        } else if (declaration->Access() == kProtectedAccess) {
            ++counts.protectedCount;
        } else if (declaration->Access() == kPublicAccess) {
            ++counts.publicCount;
        }
    }
    if (!hasOpenMethod) AddClassFinding(found, 0, ::rules::kNoPublicOrProtectedMethod, className);
    if (counts.constructors > Threshold(18, 5)) AddClassFinding(found, 0, ::rules::kTooManyConstructors, className);
    if (counts.privateCount > Threshold(15, 20)) AddClassFinding(found, 0, ::rules::kTooManyPrivateMethods, className);
    if (counts.protectedCount > Threshold(16, 20)) AddClassFinding(found, 0, ::rules::kTooManyProtectedMethods, className);
    if (counts.publicCount > Threshold(17, 20)) AddClassFinding(found, 0, ::rules::kTooManyPublicMethods, className);
    for (const VariantData& attribute : info->memberVars) {
        if (attribute.isStatic || writtenByConstructors.contains(attribute.id) || HasInitialValue(attribute)) continue;
        if (NeedsInitialising(attribute)) AddClassFinding(found, 0, ::rules::kAttributeNotInitialisedByConstructor, attribute.name);
    }
    return found;
}

// The variables a constructor writes; 1367 for each write of a static one.
void CRuleEngine::CollectConstructorWrites(int functionId, std::set<int>& written, ViolationList& found) const {
    const auto [first, last] = inputs.varUseMap.equal_range(functionId);
    for (auto use = first; use != last; ++use) {
        if (use->second.useType != 0) continue;
        written.insert(use->second.varId);
        const VariantData variable = GetVariant(use->second.varId);
        if (variable.id != -1 && variable.isStatic) {
            AddClassFinding(found, use->second.useLine, ::rules::kConstructorWritesStatic, variable.name);
        }
    }
}

// Calls of a function by itself do not make it used.
bool CRuleEngine::IsCalledByOtherFunction(int functionId) const {
    for (const auto& [number, call] : inputs.fuiMap) {
        if (call.serverFunSeq == functionId && call.clientFunSeq != functionId) return true;
    }
    return false;
}

}  // namespace app::rules
