// The Java function rules on hand-made tables: unused parameters and variables (1132,
// 1211), variables declared wider than their uses (1190), static variables assigned in
// instance methods (1211), constructors and the attributes of their class (1009, 1010),
// and constructors calling outside the file (1209).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "java_tables.h"

namespace KELVO_TEST_UNIT {

using namespace java_rules_testing;
using app::rules::kParameterKind;
using app::rules::kPrivateAccess;

constexpr int kWrite = 0;
constexpr int kRead = 1;

struct VariableCase {
    const char* name;
    std::function<void(JavaTables&)> build;  // function 1 is the one checked
    Findings expected;
};

class JavaVariableRules : public ::testing::TestWithParam<VariableCase> {};

TEST_P(JavaVariableRules, ReportsWhatTheTablesShow) {
    JavaTables tables;
    GetParam().build(tables);
    EXPECT_EQ(Summary(tables.Engine().CheckJavaVariables(1)), GetParam().expected);
}

void PlainMethod(JavaTables& t) {
    t.Class(1, "Shape", 1, 40);
    t.Method(1, 1, "area", app::rules::kPublicAccess, 10);
}

const VariableCase kVariableCases[] = {
    {"UnusedParameterAndLocal",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Local(1, 1, "scale", kParameterKind, 10, 10);
         t.Local(1, 2, "tmp", app::rules::kLocalKind, 12, 11);
     },
     {{10, 1132, "参数scale"}, {12, 1211, "变量tmp"}}},
    {"AttributeTheMethodNeverUses",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Attribute(1, 1, "width", kPrivateAccess, 3);
     },
     {{3, 1211, "变量width"}}},
    {"UsedVariablesAreNotReported",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Local(1, 1, "scale", kParameterKind, 10, 10);
         t.Attribute(1, 2, "width", kPrivateAccess, 3);
         t.Use(1, 1, kRead, 13, 10);
         t.Use(1, 2, kRead, 13, 0);  // in the class's block, as the attribute
     },
     {}},
    // The class's block is wider than any block of a method that reads the attribute.
    {"AttributeReadInsideAMethod",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Attribute(1, 1, "width", kPrivateAccess, 3).intCol24 = 1;
         t.Use(1, 1, kRead, 13, 10);
     },
     {{3, 1190, "width"}}},
    {"UsesOnlyInInnerBlocksGiveOneWideScope",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Local(1, 1, "total", app::rules::kLocalKind, 12, 11);
         t.Use(1, 1, kWrite, 14, 13);
         t.Use(1, 1, kRead, 18, 17);
         t.Use(1, 1, kRead, 19, 17);
     },
     {{12, 1190, "total"}}},
    {"AUseInTheDeclaringBlockKeepsTheScope",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Local(1, 1, "total", app::rules::kLocalKind, 12, 11);
         t.Use(1, 1, kRead, 14, 13);
         t.Use(1, 1, kRead, 20, 11);
     },
     {}},
    // Scope lines past 10000 count like any other: a long file loses nothing.
    {"ScopeLinesBeyondTenThousand",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Local(1, 1, "deep", app::rules::kLocalKind, 10001, 10000);
         t.Local(1, 2, "flat", app::rules::kLocalKind, 10002, 10000);
         t.Use(1, 1, kRead, 10050, 10040);
         t.Use(1, 2, kRead, 10051, 10000);
     },
     {{10001, 1190, "deep"}}},
    {"StaticAttributeAssignedInAnInstanceMethod",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Attribute(1, 1, "count", kPrivateAccess, 3).isStatic = true;
         t.Use(1, 1, kRead, 11);
         t.Use(1, 1, kWrite, 12);
         t.Use(1, 1, kWrite, 13);
     },
     {{12, 1211, "count"}, {13, 1211, "count"}}},
    {"StaticAttributeAssignedInAStaticMethod",
     [](JavaTables& t) {
         PlainMethod(t);
         t.inputs.functionMap[1].isStatic = true;
         t.Attribute(1, 1, "count", kPrivateAccess, 3).isStatic = true;
         t.Use(1, 1, kWrite, 12);
     },
     {}},
    {"ConstructorAndTheAttributesOfItsClass",
     [](JavaTables& t) {
         t.Class(1, "Shape", 1, 40);
         t.Method(1, 1, "Shape", app::rules::kPublicAccess, 10);
         t.Attribute(1, 1, "unset", kPrivateAccess, 3);                    // no value, not written: 1009
         t.Attribute(1, 2, "again", kPrivateAccess, 4).defaultVal = "1";   // value, written: 1010
         t.Attribute(1, 3, "kept", kPrivateAccess, 5).defaultVal = "2";    // value, not written
         t.Attribute(1, 4, "given", kPrivateAccess, 6);                    // no value, written
         t.Attribute(1, 5, "shared", kPrivateAccess, 7).isStatic = true;   // static: never 1009
         t.Attribute(1, 6, "common", kPrivateAccess, 8).isStatic = true;   // static: never 1010
         t.inputs.variantMap[6].defaultVal = "0";
         for (int id : {2, 3, 4, 5, 6}) t.Use(1, id, id == 3 || id == 5 ? kRead : kWrite, 11);
     },
     // Writing the static one in the (instance) constructor is a 1211 of its own.
     {{3, 1211, "变量unset"}, {11, 1211, "common"}, {10, 1009, "unset"}, {10, 1010, "again"}}},
    {"AMethodIsNoConstructor",
     [](JavaTables& t) {
         PlainMethod(t);
         t.Attribute(1, 1, "again", kPrivateAccess, 4).defaultVal = "1";
         t.Use(1, 1, kWrite, 11);
     },
     {}},
    // A function of no class ties nothing through the "no class" owner id.
    {"AFunctionOutsideEveryClassTakesOnlyItsOwnVariables",
     [](JavaTables& t) {
         t.Method(kNoClass, 1, "helper", app::rules::kPublicAccess, 10);
         t.Method(kNoClass, 2, "other", app::rules::kPublicAccess, 20);
         t.Local(1, 1, "mine", app::rules::kLocalKind, 11, 10);
         t.Local(2, 2, "theirs", app::rules::kLocalKind, 21, 20);
     },
     {{11, 1211, "变量mine"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, JavaVariableRules, ::testing::ValuesIn(kVariableCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CtorCallCase {
    const char* name;
    int classId;
    int kindCode;
    const char* functionName;
    Findings expected;
};

class JavaCtorCallRule : public ::testing::TestWithParam<CtorCallCase> {};

// The constructor calls a function of the file (id 2) and two that are not (negative ids).
TEST_P(JavaCtorCallRule, ReportsCallsOutsideTheFileFromCheckedConstructorsOnly) {
    const CtorCallCase& c = GetParam();
    JavaTables tables;
    tables.Class(c.classId, "Loader", 1, 40).classNum17 = c.kindCode;
    tables.Method(c.classId, 1, c.functionName, app::rules::kPublicAccess, 10);
    tables.Method(c.classId, 2, "prepare", app::rules::kPrivateAccess, 30);
    tables.Call(1, 2, "prepare", 11);
    tables.Call(1, -4, "open", 12);
    tables.Call(2, -5, "close", 31);
    tables.Call(1, -5, "close", 13);
    const app::rules::Findings found = tables.Engine().CheckJavaCtorCalls(1);
    EXPECT_EQ(Summary(found), c.expected);
    for (const ViolationEntry& entry : found) EXPECT_EQ(entry.kind, 39);
}

const CtorCallCase kCtorCallCases[] = {
    {"CheckedConstructor", -3, 2, "Loader", {{12, 1209, "open"}, {13, 1209, "close"}}},
    {"OtherKindCode", -3, 1, "Loader", {}},
    {"ClassIdNotNegative", 3, 2, "Loader", {}},
    {"NotTheConstructor", -3, 2, "load", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, JavaCtorCallRule, ::testing::ValuesIn(kCtorCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JavaFunctionRules, UnknownFunctionGivesAnEmptyRecordAndNoFindings) {
    JavaTables tables;
    PlainMethod(tables);
    const CRuleEngine engine = tables.Engine();
    EXPECT_EQ(engine.GetFunctionInfoById(7).id, 0);
    EXPECT_EQ(engine.GetFunctionInfoById(1).name, "area");
    EXPECT_TRUE(engine.CheckJavaCtorCalls(7).empty());
}

// The function entry runs the Java rules for a Java file and the C rules otherwise.
TEST(JavaFunctionRules, TheFunctionEntryDispatchesByFileKind) {
    JavaTables tables;
    PlainMethod(tables);
    tables.Local(1, 1, "scale", kParameterKind, 10, 10);
    CRuleEngine java = tables.Engine();
    EXPECT_EQ(Summary(java.CheckFunction(1), {1132}), (Findings{{10, 1132, "参数scale"}}));
    CRuleEngine c = tables.Engine();
    c.SetFileKind(CFlowDataLoader::kFileKindC);
    EXPECT_TRUE(Summary(c.CheckFunction(1), {1132}).empty());
}

// A .java source read as C gives tables without class records, whose columns mean other
// things: the Java function rules stay out, the language-independent ones still run.
TEST(JavaFunctionRules, TablesWithoutClassesGetNoJavaFunctionRules) {
    JavaTables tables;
    PlainMethod(tables);
    tables.Local(1, 1, "scale", kParameterKind, 10, 10);
    tables.inputs.classMap.clear();
    CRuleEngine engine = tables.Engine();
    EXPECT_TRUE(Summary(engine.CheckFunction(1), {1132}).empty());
    EXPECT_FALSE(engine.CheckJavaFunction(1, 0, 0).empty());
}

}  // namespace KELVO_TEST_UNIT
