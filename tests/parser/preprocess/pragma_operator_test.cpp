// Pragma operators taken out of expanded lines: the line test, literals and unclosed groups
// left alone, and a library's warning macros around a statement in a whole run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "main_run_test_util.h"
#include "parser/preprocess/pragma_operator.h"

namespace KELVO_TEST_UNIT {

namespace {

using mainrun_test::MainRun;
using mainrun_test::TextLines;
using preprocess::MayHoldPragmaOperator;
using preprocess::WithoutPragmaOperators;

TEST(PragmaOperator, TakenOutOfTheLine) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // Just the operator and its bracketed group go, with a blank between the two; the blanks
    // around it stay, so two operators before "do" leave two blanks. A name counts as the operator
    // only where a word starts, and a ')' inside a string does not close the group.
    const Case cases[] = {
        {"_Pragma(\"GCC diagnostic push\") int a;\n", " int a;\n"},
        {"__pragma(warning(push)) __pragma(warning(disable:4127)) do { f(); } while (false) __pragma(warning(pop));\n",
         "  do { f(); } while (false) ;\n"},
        {"_Pragma (\"once\")x", "x"},
        {"a __pragma(x)b", "a b"},
        {"a__pragma(x)b", "a__pragma(x)b"},
        {"int x; /* none */\n", "int x; /* none */\n"},
        {"puts(\"_Pragma(x)\");", "puts(\"_Pragma(x)\");"},
        {"c = '_'; _Pragma(\")\") d;", "c = '_';  d;"},
        {"__pragma(warning(push)", "__pragma(warning(push)"},
        {"__pragma;", "__pragma;"},
        {"my_Pragma(x)", "my_Pragma(x)"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutPragmaOperators(c.line), c.expected) << c.line;
    EXPECT_TRUE(MayHoldPragmaOperator("x __pragma(y)"));
    EXPECT_FALSE(MayHoldPragmaOperator("#pragma once"));
}

TEST(PragmaOperator, WarningMacrosAroundAStatementLeaveTheStatement) {
    MainRun run;
    const std::string main =
        "#define BEGIN_QUIET __pragma(warning(push)) __pragma(warning(disable:4127))\n"
        "#define END_QUIET __pragma(warning(pop))\n"
        "#define CHECK(x) BEGIN_QUIET do { if (!(x)) stop(); } while (0) END_QUIET\n"
        "#define IGNORE_C _Pragma(\"GCC diagnostic push\")\n"
        "void g(int v) {\n"
        "CHECK(v > 0);\n"
        "IGNORE_C int w = v;\n"
        "}\n";
    EXPECT_EQ(run.Run("main.cpp", main), 1);
    // The _full.pre text is read because the macros are expanded there: CHECK(v > 0) has become
    // its do-while with v > 0 in place of x.
    const std::vector<std::string> lines = TextLines(run.FullPre());
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("do { if (!(v > 0)) stop(); } while (0)")));
    // Searching without the first letter finds both _Pragma and __pragma. It also means that the
    // #define lines, which hold these words, must be absent from the text.
    for (const std::string& line : lines) EXPECT_EQ(line.find("ragma"), std::string::npos) << line;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
