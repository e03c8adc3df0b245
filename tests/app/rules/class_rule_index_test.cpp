// The class rules' index against walks of the whole tables: each answer, in table order,
// on tables with namesakes, repeated class ids, functions outside any class and
// declarations that several definitions name.
#include "app/rules/class_rule_index.h"
#include "app/rules/rule_engine.h"
#include "class_tables.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace KELVO_TEST_UNIT {

using app::rules::ClassRuleIndex;
using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;
using class_rules_testing::Finding;
using class_rules_testing::Summary;

// A file's tables drawn at random from a few names and ids, so that names repeat across
// classes and free functions, class ids repeat in the class table and definitions share
// their declaration.
RuleEngineInputs RandomTables(unsigned seed) {
    std::mt19937 draw(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    const std::vector<std::string> names{"Init", "run", "Box", "stop", "operator==", "size"};
    RuleEngineInputs inputs;
    for (int key = 1; key <= 8; ++key) {
        ClassInfo info;
        info.classId = pick(1, 6);  // two records may share an id
        info.className = names[pick(0, 5)];
        inputs.classMap.emplace(key, info);
    }
    for (int i = 1; i <= 30; ++i) {
        FunDeclData declaration;
        declaration.id = i;
        declaration.classId = pick(-1, 6);
        declaration.name = names[pick(0, 5)];
        inputs.fdeMap.emplace(declaration.name, declaration);
    }
    for (int i = 1; i <= 40; ++i) {
        FunctionInfo function;
        function.id = pick(1, 60);  // not always the key
        function.classId = pick(-1, 6);
        function.name = names[pick(0, 5)];
        function.intCol90 = pick(0, 12);
        function.declStartLine = pick(1, 20);  // findings share lines
        inputs.functionMap.emplace(i * 3 % 41, function);
    }
    for (int i = 0; i < 10; ++i) {
        VariantData variable;
        variable.kind = pick(0, 2);
        variable.name = names[pick(0, 5)];
        inputs.variantList.push_back(variable);
    }
    return inputs;
}

TEST(ClassRuleIndex, AnswersAsTheWalksOfTheTables) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const RuleEngineInputs inputs = RandomTables(seed);
        const ClassRuleIndex index(inputs);
        for (int id = -1; id <= 12; ++id) {
            const ClassInfo* first = nullptr;
            for (const auto& [key, info] : inputs.classMap) {
                if (info.classId == id) {
                    first = &info;
                    break;
                }
            }
            EXPECT_EQ(index.ClassById(id), first) << id;
            std::vector<const FunDeclData*> declarations;
            for (const auto& [name, declaration] : inputs.fdeMap) {
                if (declaration.classId == id) declarations.push_back(&declaration);
            }
            EXPECT_EQ(index.DeclarationsOf(id), declarations) << id;
            std::set<std::string> methodNames;
            std::vector<const FunctionInfo*> definitions;
            for (const auto& [key, function] : inputs.functionMap) {
                if (function.classId == id) methodNames.insert(function.name);
                if (function.MatchingDeclaration() == id) definitions.push_back(&function);
            }
            EXPECT_EQ(index.MethodNamesOf(id), methodNames) << id;
            EXPECT_EQ(index.DefinitionsOf(id), definitions) << id;
        }
        for (const std::string name : {"Init", "run", "Box", "stop", "operator==", "size", "none"}) {
            std::vector<ClassRuleIndex::KeyedFunction> free;
            for (const auto& [key, function] : inputs.functionMap) {
                if (function.classId <= 0 && function.name == name) free.emplace_back(key, &function);
            }
            EXPECT_EQ(index.FreeFunctionsNamed(name), free) << name;
            bool isClass = false;
            for (const auto& [key, info] : inputs.classMap) isClass = isClass || info.className == name;
            EXPECT_EQ(index.IsClassName(name), isClass) << name;
        }
        std::set<std::string> globals;
        for (const VariantData& variable : inputs.variantList) {
            if (variable.kind == app::rules::kGlobalKind) globals.insert(variable.name);
        }
        EXPECT_EQ(index.FileScopeNames(), globals);
    }
}

// Free functions named like a method of the class, in function-table order (findings on one
// line keep that order), as a walk of the function table per class reports them.
TEST(ClassRuleIndex, FreeFunctionNamesAsTheWalkReportsThem) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        CRuleEngine engine;
        const RuleEngineInputs inputs = RandomTables(seed);
        engine.Fill(inputs);
        for (int id = -1; id <= 7; ++id) {
            std::set<std::string> methodNames;
            for (const auto& [key, function] : inputs.functionMap) {
                if (function.classId == id) methodNames.insert(function.name);
            }
            std::multimap<int, Finding> walked;
            for (const auto& [key, function] : inputs.functionMap) {
                if (id > 0 && function.classId <= 0 && methodNames.contains(function.name)) {
                    walked.emplace(function.declStartLine,
                                   Finding{function.declStartLine, 1082, "类外函数<" + function.name + ">与方法同名"});
                }
            }
            std::vector<Finding> expected;
            for (const auto& [line, finding] : walked) expected.push_back(finding);
            EXPECT_EQ(Summary(engine.CheckFreeFunctionNames(id, "")), expected) << id;
        }
    }
}

}  // namespace KELVO_TEST_UNIT
