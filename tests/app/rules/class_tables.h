#pragma once
// Hand-made tables of a C++ file's classes for the class rules: classes, their attributes,
// declarations and definitions, variable uses and calls, written as the loader hands them
// to the engine.
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/rules/rule_engine.h"

namespace class_rules_testing {

using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;
using app::rules::ViolationList;

// (formatted line, rule id, message) of each finding, in list order.
using Finding = std::tuple<int, int, std::string>;

inline std::vector<Finding> Summary(const ViolationList& found, const std::set<int>& rules = {}) {
    std::vector<Finding> summary;
    for (const auto& [line, entry] : found) {
        if (rules.empty() || rules.contains(entry.ruleId)) summary.emplace_back(line, entry.ruleId, entry.message);
    }
    return summary;
}

inline std::vector<int> RuleIds(const ViolationList& found) {
    std::vector<int> ids;
    for (const auto& [line, entry] : found) ids.push_back(entry.ruleId);
    return ids;
}

inline constexpr int kFirstHeaderInlineId = 70000;

struct ClassTables {
    RuleEngineInputs inputs;

    ClassInfo& Class(int id, std::string name) {
        ClassInfo& info = inputs.classMap[id];
        info.classId = id;
        info.className = std::move(name);
        return info;
    }
    VariantData& Attribute(int classId, int varId, std::string name, std::string type, int access, int line = 0) {
        VariantData variable;
        variable.id = varId;
        variable.kind = access;
        variable.name = std::move(name);
        variable.typeText = std::move(type);
        variable.intCol18 = line;
        variable.ownerTypeId = classId;
        inputs.variantMap[varId] = variable;
        inputs.variantList.push_back(variable);
        return inputs.classMap[classId].memberVars.emplace_back(variable);
    }
    VariantData& Global(int varId, std::string name, std::string type) {
        VariantData variable;
        variable.id = varId;
        variable.kind = app::rules::kGlobalKind;
        variable.name = std::move(name);
        variable.typeText = std::move(type);
        inputs.variantList.push_back(variable);
        return inputs.variantMap[varId] = variable;
    }
    FunDeclData& Declare(int classId, int declId, std::string name, int access, std::vector<std::string> params = {},
                         int line = 0) {
        FunDeclData declaration;
        declaration.id = declId;
        declaration.name = name;
        declaration.classId = classId;
        declaration.intCol42 = access;
        declaration.intCol6 = line;
        declaration.paramTypes = std::move(params);
        // A class's declarations reach the declaration table when the engine is made.
        if (classId > 0) return inputs.classMap[classId].methodDecls.emplace(name, declaration)->second;
        return inputs.fdeMap.emplace(name, declaration)->second;
    }
    // A function definition; a class id above 0 makes it a method of that class.
    FunctionInfo& Define(int classId, int functionId, std::string name, int access,
                         std::vector<std::string> params = {}, int line = 0) {
        FunctionInfo function;
        function.id = functionId;
        function.name = name;
        function.classId = classId;
        function.intCol72 = access;
        function.declStartLine = line;
        // The name list is indexed by function id; the high ids of header inline functions
        // would make it huge, and no rule reads their entries.
        if (functionId < kFirstHeaderInlineId) {
            if (inputs.fnmList.size() < static_cast<std::size_t>(functionId)) inputs.fnmList.resize(functionId);
            FunNameData& definition = inputs.fnmList[functionId - 1];
            definition.ordinal = functionId;
            definition.name = std::move(name);
            definition.paramTypes = std::move(params);
        }
        inputs.functionMap[functionId] = function;
        if (classId > 0) inputs.classMap[classId].memberFunctions[functionId] = function;
        return inputs.functionMap[functionId];
    }
    // Declared and defined alike.
    void Method(int classId, int functionId, std::string name, int access, std::vector<std::string> params = {},
                int line = 0) {
        Declare(classId, functionId + 500, name, access, params, line);
        Define(classId, functionId, std::move(name), access, std::move(params), line);
    }
    void Use(int functionId, int varId, int useType, int line = 0, std::string text = "") {
        VarUseData use;
        use.varId = varId;
        use.funSeq = functionId;
        use.useType = useType;
        use.useLine = line;
        use.text2 = std::move(text);
        inputs.varUseMap.emplace(functionId, use);
    }
    void Call(int caller, int callee) {
        FunUseData call;
        call.id = static_cast<int>(inputs.fuiMap.size()) + 1;
        call.clientFunSeq = caller;
        call.serverFunSeq = callee;
        inputs.fuiMap.emplace(call.id, call);
    }
    // Every rule selected: the class entry passes on only selected rules.
    CRuleEngine Engine() const {
        RuleEngineInputs copy = inputs;
        // Attributes and declarations as the test left them reach the file's tables too.
        for (const auto& [id, info] : copy.classMap) {
            for (const VariantData& attribute : info.memberVars) copy.variantMap[attribute.id] = attribute;
            for (const auto& [name, declaration] : info.methodDecls) copy.fdeMap.emplace(name, declaration);
        }
        for (int id = 1000; id < 1410; ++id) copy.selectedRules.emplace(id, 0);
        CRuleEngine engine;
        engine.Fill(std::move(copy));
        return engine;
    }
};

}  // namespace class_rules_testing
