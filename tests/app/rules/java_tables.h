#pragma once
// Hand-made tables of a Java file for the Java rules: classes, attributes, methods,
// parameters and locals, variable uses and calls, with the fields set where the loader puts
// them for a Java file (app/rules/java_record_fields.h). Engine() hands them to an engine
// directly; Linked() gives the tables with each class's attributes and methods filed under
// it, as the loader's link pass files them.
#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/rules/rule_engine.h"

namespace java_rules_testing {

using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;
using app::rules::ViolationList;

// (formatted line, rule id, message) of each finding, in order.
using Finding = std::tuple<int, int, std::string>;
using Findings = std::vector<Finding>;

inline Findings Summary(const app::rules::Findings& found) {
    Findings summary;
    for (const ViolationEntry& entry : found) summary.emplace_back(entry.line, entry.ruleId, entry.message);
    return summary;
}

// Only the findings of `rules` when it is not empty.
inline Findings Summary(const ViolationList& found, const std::set<int>& rules = {}) {
    Findings summary;
    for (const auto& [line, entry] : found) {
        if (rules.empty() || rules.contains(entry.ruleId)) summary.emplace_back(line, entry.ruleId, entry.message);
    }
    return summary;
}

// Owner id of a variable that no class owns.
inline constexpr int kNoClass = -1;

struct JavaTables {
    RuleEngineInputs inputs;

    JavaTables() { inputs.fileKind = CFlowDataLoader::kFileKindJava; }

    ClassInfo& Class(int id, std::string name, int startLine = 0, int endLine = 0) {
        ClassInfo& info = inputs.classMap[id];
        info.classId = id;
        info.className = std::move(name);
        info.startLine = startLine;
        info.endLine = endLine;
        return info;
    }
    // A method; its parameter types go to its name-list entry, as .fnm carries them.
    FunctionInfo& Method(int classId, int functionId, std::string name, int access = app::rules::kPublicAccess,
                         int line = 0, std::vector<std::string> params = {}) {
        FunctionInfo& function = inputs.functionMap[functionId];
        function.id = functionId;
        function.name = name;
        function.classId = classId;
        function.intCol72 = access;
        function.declStartLine = line;
        function.endLine = line;
        if (inputs.fnmList.size() < static_cast<std::size_t>(functionId)) inputs.fnmList.resize(functionId);
        FunNameData& entry = inputs.fnmList[functionId - 1];
        entry.ordinal = functionId;
        entry.name = std::move(name);
        entry.paramTypes = std::move(params);
        return function;
    }
    VariantData& Variable(int varId, std::string name, int kind, int line) {
        VariantData& variable = inputs.variantMap[varId];
        variable.id = varId;
        variable.name = std::move(name);
        variable.kind = kind;
        variable.intCol18 = line;
        variable.ownerTypeId = kNoClass;
        return variable;
    }
    VariantData& Attribute(int classId, int varId, std::string name, int access = app::rules::kPrivateAccess,
                           int line = 0, std::string type = "int") {
        VariantData& variable = Variable(varId, std::move(name), access, line);
        variable.ownerTypeId = classId;
        variable.typeText = std::move(type);
        return variable;
    }
    // A parameter or local of the function, declared in the block that starts at scopeLine.
    VariantData& Local(int functionId, int varId, std::string name, int kind = app::rules::kLocalKind, int line = 0,
                       int scopeLine = 0) {
        VariantData& variable = Variable(varId, std::move(name), kind, line);
        variable.funSeq = functionId;
        variable.intCol24 = scopeLine;
        return variable;
    }
    void Use(int functionId, int varId, int useType = 1, int line = 0, int scopeLine = 0) {
        VarUseData use;
        use.id = static_cast<int>(inputs.varUseMap.size()) + 1;
        use.varId = varId;
        use.funSeq = functionId;
        use.useType = useType;
        use.useLine = line;
        use.intCol30 = scopeLine;
        inputs.varUseMap.emplace(functionId, use);
    }
    void Call(int caller, int callee, std::string calleeName, int line = 0) {
        FunUseData call;
        call.id = static_cast<int>(inputs.fuiMap.size()) + 1;
        call.clientFunSeq = caller;
        call.serverFunSeq = callee;
        call.serverFunName = std::move(calleeName);
        call.callLine = line;
        inputs.fuiMap.emplace(call.id, call);
    }

    // The tables with the class members filed as the loader's Java link pass files them.
    RuleEngineInputs Linked() const {
        RuleEngineInputs copy = inputs;
        for (auto& [classId, info] : copy.classMap) {
            info.memberVars.clear();
            info.memberFunctions.clear();
            for (const auto& [id, variable] : copy.variantMap) {
                if (variable.ownerTypeId >= 0 && variable.ownerTypeId == classId) info.memberVars.push_back(variable);
            }
            for (const auto& [id, function] : copy.functionMap) {
                if (function.classId > 0 && function.classId == classId) info.memberFunctions.emplace(id, function);
            }
        }
        return copy;
    }
    // Every rule selected: the entries pass on only selected rules.
    CRuleEngine Engine() const {
        RuleEngineInputs copy = Linked();
        for (int id = 1000; id < 3100; ++id) copy.selectedRules.emplace(id, 0);
        CRuleEngine engine;
        engine.Fill(std::move(copy));
        return engine;
    }
};

}  // namespace java_rules_testing
