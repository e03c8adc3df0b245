// The attribute rules of a C++ class: how many attributes of each access, public and static
// attributes, attributes named like a file-scope variable, and how the methods use each
// private attribute.
#include <map>
#include <set>

#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"

namespace app::rules {

namespace {

struct AttributeCounts {
    int privateCount = 0;
    int protectedCount = 0;
    int publicCount = 0;
};

}  // namespace

ViolationList CRuleEngine::CheckCppClassAttributes(const std::string& className, int classId) const {
    // Two classes may share a name (nested Impl, Rep, Iter of different outer classes), so
    // the class is found by its id.
    const ClassInfo* info = FindClass(classId);
    const std::vector<VariantData> noAttributes;
    const std::vector<VariantData>& attributes = info ? info->memberVars : noAttributes;
    CTypeInfo types;
    types.ViewTypedefLists(inputs.typedefList);
    const std::set<std::string>& fileScopeNames = classIndex.FileScopeNames();

    ViolationList found;
    if (static_cast<int>(attributes.size()) > Threshold(10, 30)) {
        AddClassFinding(found, 0, ::rules::kTooManyAttributes, className);
    }
    AttributeCounts counts;
    for (const VariantData& attribute : attributes) {
        if (attribute.kind == kPublicAccess) AddClassFinding(found, 0, ::rules::kPublicOrStaticAttribute, attribute.name);
        // The parser keeps "static" out of an attribute's type text and sets its static flag.
        if (attribute.isStatic || types.HasToken(attribute.typeText, "static")) {
            AddClassFinding(found, 0, ::rules::kPublicOrStaticAttribute, attribute.name);
        } else if (types.HasToken(types.GetUltimateType(attribute.typeText, 1), "static")) {
            AddClassFinding(found, 0, ::rules::kStaticMember, attribute.name);
        }
        if (fileScopeNames.contains(attribute.name)) {
            AddClassFinding(found, 0, ::rules::kAttributeNamedLikeGlobal, attribute.name);
        }
        if (attribute.kind == kPrivateAccess) {
            CheckPrivateAttributeUse(attribute, info, className, found);
            ++counts.privateCount;
        } else if (attribute.kind == kProtectedAccess) {
            ++counts.protectedCount;
        } else if (attribute.kind == kPublicAccess) {
            ++counts.publicCount;
        }
    }
    if (counts.privateCount > Threshold(11, 20)) AddClassFinding(found, 0, ::rules::kTooManyPrivateAttributes, className);
    if (counts.protectedCount > Threshold(12, 20)) {
        AddClassFinding(found, 0, ::rules::kTooManyProtectedAttributes, className);
    }
    if (counts.publicCount > Threshold(13, 20)) AddClassFinding(found, 0, ::rules::kTooManyPublicAttributes, className);
    return found;
}

// Which methods of the class use the attribute, whatever the use: none (1078), only
// constructors (1086), exactly one (1335).
void CRuleEngine::CheckPrivateAttributeUse(const VariantData& attribute, const ClassInfo* info,
                                           const std::string& className, ViolationList& found) const {
    bool used = false;
    bool constructorsOnly = true;
    std::map<int, std::string> usingMethods;
    if (info) {
        for (const auto& [functionId, method] : info->memberFunctions) {
            const auto [first, last] = inputs.varUseMap.equal_range(functionId);
            for (auto use = first; use != last; ++use) {
                if (use->second.varId != attribute.id) continue;
                used = true;
                usingMethods.emplace(functionId, method.name);
                if (method.name != className) constructorsOnly = false;
            }
        }
    }
    if (!used) {
        AddClassFinding(found, 0, ::rules::kUnusedPrivateAttribute, "私有属性[" + attribute.name + "]没有任何应用");
    } else if (constructorsOnly) {
        AddClassFinding(found, 0, ::rules::kPrivateAttributeUsedOnlyInConstructors, "私有属性[" + attribute.name + "]仅仅在构造函数中使用");
    }
    if (usingMethods.size() == 1) {
        AddClassFinding(found, attribute.DeclLine(), ::rules::kPrivateAttributeUsedByOneMethod, usingMethods.begin()->second);
    }
}

}  // namespace app::rules
