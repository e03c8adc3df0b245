// Lookups the rule groups share: functions, their names and prototypes, classes and
// variables by number.
#include "app/rules/rule_engine.h"

namespace app::rules {

const FunctionInfo* CRuleEngine::FindFunction(int functionId) const {
    const auto found = inputs.functionMap.find(functionId);
    return found == inputs.functionMap.end() ? nullptr : &found->second;
}

const FunNameData* CRuleEngine::FindFunctionName(int functionId) const {
    if (functionId < 1 || static_cast<std::size_t>(functionId) > inputs.fnmList.size()) return nullptr;
    return &inputs.fnmList[static_cast<std::size_t>(functionId) - 1];
}

// The function record carries only the class id; the name comes from the class table.
std::string CRuleEngine::OwnerClassName(const FunctionInfo& function) const {
    return function.classId > 0 ? GetClassNameById(function.classId) : std::string();
}

// Named like its class, or like the class that qualifies its definition ("A<T>::A()" when
// the class record was not found), or a destructor.
bool CRuleEngine::IsConstructorOrDestructor(const FunctionInfo& function) const {
    if (function.name.starts_with('~')) return true;
    const std::string className = OwnerClassName(function);
    if (!className.empty() && function.name == className) return true;
    const FunNameData* listed = FindFunctionName(function.id);
    return listed != nullptr && !listed->spareText3.empty() && function.name == listed->spareText3;
}

// A prototype outside any class carries the owner 0 or -1, depending on where the parser
// met it; both count as free.
const FunDeclData* CRuleEngine::FindFreePrototype(const std::string& name) const {
    const auto [first, last] = inputs.fdeMap.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second.classId <= 0) return &it->second;
    }
    return nullptr;
}

std::string CRuleEngine::GetClassNameById(int classId) const {
    const ClassInfo* info = FindClass(classId);
    return info ? info->className : std::string();
}

ClassInfo CRuleEngine::GetClassInfoById(int classId) const {
    const ClassInfo* info = FindClass(classId);
    return info ? *info : ClassInfo{};
}

VariantData CRuleEngine::GetVariant(int variableNumber) const {
    const auto found = inputs.variantMap.find(variableNumber);
    if (found != inputs.variantMap.end()) return found->second;
    for (const VariantData& variable : inputs.variantList) {
        if (variable.id == variableNumber) return variable;
    }
    // Not the list's last record: a caller would take an unrelated variable for this one.
    VariantData none;
    none.id = -1;
    return none;
}

}  // namespace app::rules
