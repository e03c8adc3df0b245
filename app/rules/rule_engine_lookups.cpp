// Lookups the rule groups share: functions, their names and prototypes, classes and
// variables by number.
#include <cctype>
#include <cstring>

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

bool CRuleEngine::ReturnsVoidInCpp(const FunctionInfo& function) const {
    if (inputs.fileKind != CFlowDataLoader::kFileKindCpp) return false;
    std::string type = function.retType;
    std::erase_if(type, [](unsigned char c) { return std::isspace(c); });
    for (const char* specifier : {"static", "inline", "constexpr", "virtual", "friend"}) {
        if (type.starts_with(specifier)) type.erase(0, std::strlen(specifier));
    }
    if (type == "void") return true;
    if (type.starts_with("typename")) type.erase(0, std::strlen("typename"));
    if (type.starts_with("::")) type.erase(0, 2);
    if (type.starts_with("std::")) type.erase(0, 5);
    std::string arguments;
    if (type.starts_with("enable_if_t<") && type.ends_with(">")) {
        arguments = type.substr(12, type.size() - 13);
    } else if (type.starts_with("enable_if<") && type.ends_with(">::type")) {
        arguments = type.substr(10, type.size() - 17);
    } else {
        return false;
    }
    // The type argument is the second at the list's own level; left out, it is void.
    int depth = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const char c = arguments[i];
        if (c == '<' || c == '(' || c == '[') ++depth;
        if (c == '>' || c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) return arguments.substr(i + 1) == "void";
    }
    return true;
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
