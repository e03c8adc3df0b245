// Class rules that do not depend on the language: static members (1244) and whether an
// attribute needs a value from a constructor.
#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"

namespace app::rules {

// The class is found by its id: of two classes of one name each is checked as itself.
ViolationList CRuleEngine::CheckStaticMembers(int classId, const std::string&) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    CTypeInfo types;
    types.ViewTypedefLists(inputs.typedefList);
    ViolationList found;
    for (const VariantData& attribute : info->memberVars) {
        // The parser keeps "static" out of an attribute's type text and sets its static flag.
        if (attribute.isStatic || types.HasToken(attribute.typeText, "static") ||
            types.HasToken(types.GetUltimateType(attribute.typeText, 1), "static")) {
            AddClassFinding(found, attribute.DeclLine(), ::rules::kStaticMember, attribute.name);
        }
    }
    for (const auto& [name, declaration] : info->methodDecls) {
        if (declaration.isStatic != 0) AddClassFinding(found, declaration.DeclLine(), ::rules::kStaticMember, declaration.name);
    }
    return found;
}

// Containers are recognised by their names anywhere in the type text ("multimap",
// "std::set<int>"), classes by the file's class table and the library lists.
bool CRuleEngine::NeedsInitialising(const VariantData& attribute) const {
    if (!attribute.prefix.empty() || !attribute.dimList.empty()) return true;
    const std::string& type = attribute.typeText;
    for (const char* container : {"vector", "map", "set"}) {
        if (type.find(container) != std::string::npos) return false;
    }
    if (classIndex.IsClassName(type)) return false;
    return !stlClassNames.contains(type) && !mfcClassNames.contains(type);
}

}  // namespace app::rules
