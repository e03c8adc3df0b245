// Function definitions: the prototype rules (1165, 1210, 1157), the parameter rules (1095,
// 1351, 1060, 1156), the parameters as variables, the function's scope, and rule 1293 on
// the blank lines after a function.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::Fixture;

std::vector<std::string> Texts(const std::vector<ViolationEntry>& found) {
    std::vector<std::string> out;
    for (const auto& v : found) out.push_back(v.message);
    return out;
}

TEST(CheckerFunctionDef, MissingPrototypeRecords1165ExceptForMain) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"void f ( )\n{\n}\n", {"f"}},
        {"int main ( )\n{\n}\n", {}},
        {"void f ( ) ;\nvoid f ( )\n{\n}\n", {}},                 // declared first
        {"void g ( ) ;\nvoid f ( )\n{\n}\n", {"f"}},              // another name's prototype
        {"void f ( )\n{\n}\nvoid f ( ) ;\nvoid h ( )\n{\n}\n", {"f", "h"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", c.text), 1) << c.text;
        auto found = run.ViolationsOf(rules::kFunctionWithoutPrototype);
        EXPECT_EQ(Texts(found), c.expected) << c.text;
        for (const auto& v : found) EXPECT_EQ(v.kind, 36) << c.text;
    }
}

TEST(CheckerFunctionDef, MissingPrototypeIsRecordedOnTheFunctionsFirstLine) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "\nstatic\nvoid f ( )\n{\n}\n"), 1);
    auto found = run.ViolationsOf(rules::kFunctionWithoutPrototype);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 2);
    // The look-ahead past "static" is not counted again: the body's lines stay exact.
    const FunctionInfo& info = run.checker.GetFunctionTable().at(1);
    EXPECT_EQ(info.declStartLine, 2);
    EXPECT_EQ(info.bodyStartLine, 4);
    EXPECT_EQ(info.endLine, 5);
}

TEST(CheckerFunctionDef, CppPrototypeMustHaveTheSameParameterTypes) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.cpp", "void f ( int ) ;\nvoid g ( char * ) ;\nvoid f ( long a )\n{\n}\n"
                               "void g ( char * s )\n{\n}\n"),
              1);
    EXPECT_EQ(Texts(run.ViolationsOf(rules::kFunctionWithoutPrototype)), std::vector<std::string>{"f"});
}

TEST(CheckerFunctionDef, PrototypeWithoutParameterTypesRecords1210) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int f ( ) ;\nint f ( int a )\n{\n}\nint g ( ) ;\nint g ( )\n{\n}\n"), 1);
    auto found = run.ViolationsOf(rules::kPrototypeWithoutParameterTypes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "f");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_TRUE(run.ViolationsOf(rules::kFunctionWithoutPrototype).empty());
}

TEST(CheckerFunctionDef, ParameterCountAboveTheLimitRecords1095) {
    struct Case {
        const char* text;
        int limit;  // 0: the default
        std::size_t expected;
    } cases[] = {
        {"void f ( int a , int b , int c )\n{\n}\n", 0, 0},
        {"void f ( int a , int b , int c , int d )\n{\n}\n", 0, 1},
        {"void f ( int a , int b )\n{\n}\n", 1, 1},
        {"void f ( void )\n{\n}\n", 0, 0},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        if (c.limit != 0) run.checker.SetParamCountLimit(c.limit);
        ASSERT_EQ(run.Run("p.c", c.text), 1);
        EXPECT_EQ(run.ViolationsOf(rules::kTooManyParameters).size(), c.expected) << c.text;
    }
}

TEST(CheckerFunctionDef, ParameterNameDiffersFromThePrototype) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"int f ( int a ) ;\nint f ( int b )\n{\n}\n", {"声明中的参数名称:a"}},
        {"int f ( int ) ;\nint f ( int b )\n{\n}\n", {}},  // unnamed in the prototype
        {"int f ( int a ) ;\nint f ( int a )\n{\n}\n", {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", c.text), 1);
        auto found = run.ViolationsOf(rules::kParameterNameDiffersFromDeclaration);
        EXPECT_EQ(Texts(found), c.expected) << c.text;
        if (!found.empty()) {
            EXPECT_EQ(found[0].line, 3);  // the line of the body's '{'
        }
    }
}

TEST(CheckerFunctionDef, EmptyArrayDimensionOfAParameterRecords1351) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "void f ( int a [ ] ,\n int b [ 4 ] ,\n int c [ ] [ ] )\n{\n}\n"), 1);
    auto found = run.ViolationsOf(rules::kUnsizedArrayParameter);
    // One record per line and rule: c's two empty pairs share line 3.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].message, "-1");
    EXPECT_EQ(found[1].line, 3);
}

TEST(CheckerFunctionDef, ParametersWithoutTypeRecord1060And1156) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "void f ( a , b , int c )\n{\n}\nvoid g ( a , b )\n{\n}\n"), 1);
    auto missing = run.ViolationsOf(rules::kDefinitionParameterWithoutType);
    // f's a and b share line 1 (one record per line), g's share line 4.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].message, "a");
    EXPECT_EQ(missing[1].line, 4);
    auto mixed = run.ViolationsOf(rules::kParametersWithAndWithoutType);
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].message, "f");
}

TEST(CheckerFunctionDef, OldStyleParameterDeclarationsGiveTheTypes) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int f ( a , b )\nint a ;\nchar * b ;\n{\n    return a ;\n}\n"), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kDefinitionParameterWithoutType).empty());
    const auto& params = run.checker.GetParameterListMap().at(1);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].typeText, "int");
    EXPECT_EQ(params[1].typeText, "char");
}

TEST(CheckerFunctionDef, ParametersBecomeVariablesOfTheFunctionsScope) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int x ;\nint f ( int a ,\n char * b )\n{\n    return a ;\n}\n"), 1);
    const auto& variables = run.checker.GetVariableTable();
    ASSERT_EQ(variables.size(), 3u);
    EXPECT_EQ(variables.at(1).name, "x");  // the file-scope variable comes first
    const VariantData& a = variables.at(2);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.kind, 2);
    EXPECT_EQ(a.typeText, "int");
    EXPECT_EQ(a.intCol18, 2);
    EXPECT_EQ(a.intCol30, 2);  // the function's scope opened on line 2
    EXPECT_EQ(a.intCol36, 6);  // closed with the function's '}'
    const VariantData& b = variables.at(3);
    EXPECT_EQ(b.name, "b");
    EXPECT_EQ(b.prefix, "*");
    EXPECT_EQ(b.intCol18, 3);

    // The parameters are the function's declared names of kind 2.
    const auto& names = run.checker.GetScopeNameTable().at(2);
    ASSERT_EQ(names.count("a"), 1u);
    EXPECT_EQ(names.find("a")->second.nameKind, 2);
    // The function's scope is kept with its end line; the stack holds no scope of it.
    const ScopeRecord& scope = run.checker.GetScopeMap().at(2);
    EXPECT_EQ(scope.kind, 8);
    EXPECT_EQ(scope.ownerId, 1);
    EXPECT_EQ(scope.spareInt1, 6);
    EXPECT_EQ(scope.parentKey, 0);
    // The list entry holds the parameters.
    ASSERT_EQ(run.checker.GetFunNameList().size(), 1u);
    EXPECT_EQ(run.checker.GetFunNameList()[0].params.size(), 2u);
}

TEST(CheckerFunctionDef, BlankLinesAfterAFunctionAreCountedFromTheFilledTable) {
    struct Case {
        const char* text;
        int limit;
        std::vector<std::string> expected;
    } cases[] = {
        {"void f ( )\n{\n}\nvoid g ( )\n{\n}\n", 1, {"f"}},   // no blank line; g is last
        {"void f ( )\n{\n}\n\nvoid g ( )\n{\n}\n", 1, {}},    // one blank line
        {"void f ( )\n{\n}\n\nvoid g ( )\n{\n}\n", 2, {"f"}},
        {"void f ( )\n{\n}\n\n  \nvoid g ( )\n{\n}\n", 2, {}},  // a line of blanks counts
        {"void f ( )\n{\n}\nint x ;\n", 0, {}},               // limit 0: never
        {"void f ( )\n{\n}\n", 1, {}},                        // the last function of the file
    };
    for (const Case& c : cases) {
        CheckerRun run;
        run.checker.SetBlankLineLimit(c.limit);
        ASSERT_EQ(run.Run("p.c", c.text), 1);
        auto found = run.ViolationsOf(rules::kTooFewBlankLinesAfterFunction);
        EXPECT_EQ(Texts(found), c.expected) << c.text << c.limit;
        for (const auto& v : found) EXPECT_EQ(v.line, 1);
    }
}

TEST(CheckerFunctionDef, BodyRunningToTheEndOfTheTextClosesItsScope) {
    CheckerRun run;
    run.checker.SetBlankLineLimit(5);
    ASSERT_EQ(run.Run("p.c", "void f ( int a )\n{\n    a = 1 ;\n"), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kTooFewBlankLinesAfterFunction).empty());
    EXPECT_TRUE(run.checker.GetScopeStack().empty());
    // Closed at the last line of the text: the line after its last line break.
    EXPECT_EQ(run.checker.GetVariableTable().at(1).intCol36, 4);
}

TEST(CheckerFunctionDef, SmallFileWalksEveryFunction) {
    CheckerRun run;
    ASSERT_EQ(run.Run("functions.c", Fixture("functions.c.ref")), 1);
    EXPECT_EQ(Texts(run.ViolationsOf(rules::kFunctionWithoutPrototype)), std::vector<std::string>{"twice"});
    EXPECT_EQ(run.checker.GetFunctionIndex(), 3);
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    // The prototype of add was filed and closed with the file scope.
    const auto& decls = run.checker.GetFunctionDeclTable();
    ASSERT_EQ(decls.count("add"), 1u);
    EXPECT_EQ(decls.find("add")->second.spareInt2, 18);  // the line after the last line break
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
