// The function rules of a Java file: variables and parameters without a use, variables
// declared in a wider block than all their uses, static variables assigned in instance
// methods, attributes a constructor leaves without a value or assigns again, and calls of
// functions outside the file from the constructors of one kind of class.
#include <algorithm>
#include <map>
#include <string>

#include "app/rules/java_record_fields.h"
#include "app/rules/rule_engine.h"

namespace app::rules {

namespace fields = java_fields;

namespace {

// The class kind code whose constructors must not call functions outside the file.
constexpr int kCheckedCtorClassKind = 2;

// What the uses of one variable inside one function show.
struct UseSummary {
    bool used = false;
    int firstScopeLine = 0;  // the smallest scope line of the uses; meaningful once used
};

}  // namespace

FunctionInfo CRuleEngine::GetFunctionInfoById(int functionId) const {
    const FunctionInfo* function = FindFunction(functionId);
    return function ? *function : FunctionInfo{};
}

Findings CRuleEngine::CheckJavaFunction(int functionId, int /*startLine*/, int /*endLine*/) const {
    Findings found = CheckJavaVariables(functionId);
    Findings calls = CheckJavaCtorCalls(functionId);
    found.insert(found.end(), calls.begin(), calls.end());
    return found;
}

// A variable takes part when the function declares it or, for a function of a known
// class, when the class owns it. The class tie needs the class: a function outside every
// class and a variable outside every class both carry the "none" owner, which ties nothing.
Findings CRuleEngine::CheckJavaVariables(int functionId) const {
    const FunctionInfo function = GetFunctionInfoById(functionId);
    const ClassInfo* owner = FindClass(fields::ClassId(function));
    const std::string className = owner ? owner->className : std::string();
    Findings found;
    std::map<int, std::string> writtenAttributes;
    const auto [firstUse, lastUse] = inputs.varUseMap.equal_range(functionId);
    for (const auto& [id, variable] : inputs.variantMap) {
        const bool ownedByClass = owner && fields::OwnerClassId(variable) == fields::ClassId(function);
        if (fields::OwnerFunctionId(variable) != functionId && !ownedByClass) continue;
        UseSummary uses;
        for (auto it = firstUse; it != lastUse; ++it) {
            const VarUseData& use = it->second;
            if (use.varId != variable.id) continue;
            const int scopeLine = fields::ScopeLine(use);
            uses.firstScopeLine = uses.used ? std::min(uses.firstScopeLine, scopeLine) : scopeLine;
            uses.used = true;
            if (!fields::Writes(use)) continue;
            if (fields::IsStatic(variable) && !fields::IsStatic(function)) {
                found.push_back(PlainFinding(fields::UseLine(use), ::rules::kJavaStaticWrittenOrVariableUnused, variable.name));
            }
            if (ownedByClass) writtenAttributes.emplace(variable.id, variable.name);
        }
        if (uses.used && fields::ScopeLine(variable) < uses.firstScopeLine) {
            found.push_back(PlainFinding(fields::Line(variable), ::rules::kJavaVariableScopeTooWide, variable.name));
        }
        if (!uses.used) {
            const bool parameter = variable.kind == kParameterKind;
            found.push_back(PlainFinding(fields::Line(variable), parameter ? ::rules::kJavaUnusedParameter : ::rules::kJavaStaticWrittenOrVariableUnused,
                                        (parameter ? "参数" : "变量") + variable.name));
        }
    }
    if (className != function.name || !owner) return found;
    for (const VariantData& attribute : fields::Attributes(*owner)) {
        if (fields::IsStatic(attribute)) continue;
        const bool written = writtenAttributes.contains(attribute.id);
        const bool hasValue = !fields::InitialValue(attribute).empty();
        if (!written && !hasValue) {
            found.push_back(PlainFinding(fields::DeclLine(function), ::rules::kJavaAttributeNotInitialisedByConstructor, attribute.name));
        } else if (written && hasValue) {
            found.push_back(PlainFinding(fields::DeclLine(function), ::rules::kJavaInitialisedAttributeAssignedAgain, attribute.name));
        }
    }
    return found;
}

Findings CRuleEngine::CheckJavaCtorCalls(int functionId) const {
    const FunctionInfo function = GetFunctionInfoById(functionId);
    if (function.id <= 0) return {};
    const ClassInfo owner = GetClassInfoById(fields::ClassId(function));
    if (owner.classId >= 0 || fields::KindCode(owner) != kCheckedCtorClassKind || owner.className != function.name) {
        return {};
    }
    Findings found;
    for (const auto& [number, call] : inputs.fuiMap) {
        if (call.clientFunSeq != function.id || call.serverFunSeq >= 0) continue;
        ViolationEntry entry = PlainFinding(fields::CallLine(call), ::rules::kJavaConstructorCallsUndefinedFunction, call.serverFunName);
        entry.kind = KindCode(ViolationKind::kOrdinary);
        found.push_back(std::move(entry));
    }
    return found;
}

}  // namespace app::rules
