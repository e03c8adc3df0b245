// Conditional groups of the first stage: which branch is taken, the rules of the group
// loops, nesting without bound on the call stack, and the date and time macros.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "main_run_test_util.h"
#include "parser/preprocess/first_stage_date_macros.h"

namespace KELVO_TEST_UNIT {

namespace {

using mainrun_test::LineCount;
using mainrun_test::MainRun;
using mainrun_test::TextLines;
using ::testing::ElementsAreArray;

// One source text and what is left of it once its conditional groups are resolved.
struct BranchCase {
    const char* name;
    const char* source;
    std::vector<std::string> kept;  // the text lines that reach .pre
};

TEST(FirstStageGroups, OnlyTheFirstBranchThatHoldsIsTaken) {
    const BranchCase cases[] = {
        {"if-elif both true", "#if 1\nA\n#elif 1\nB\n#endif\n", {"A"}},
        {"if false, else", "#if 0\nA\n#else\nB\n#endif\n", {"B"}},
        {"else then elif", "#if 1\nA\n#else\nB\n#elif 1\nC\n#endif\n", {"A"}},
        {"third branch", "#if 0\nA\n#elif 0\nB\n#elif 1\nC\n#else\nD\n#endif\n", {"C"}},
        {"else after elifs", "#if 0\nA\n#elif 0\nB\n#else\nD\n#endif\nE\n", {"D", "E"}},
        {"chain in an elif branch",
         "#if 0\nA\n#elif 1\n#if 0\nB\n#elif 1\nC\n#elif 1\nD\n#endif\nE\n#elif 1\nG\n#endif\nF\n",
         {"C", "E", "F"}},
        {"nested group of a skipped branch", "#if 0\n#if 1\nA\n#else\nB\n#elif 1\nC\n#endif\nD\n#else\nE\n#endif\n",
         {"E"}},
        {"ifdef and ifndef", "#define X 1\n#ifdef X\nA\n#endif\n#ifndef X\nB\n#else\nC\n#endif\n", {"A", "C"}},
        {"indented directives", "  #if 0\nA\n  #else\nB\n  #endif\n", {"B"}},
        {"comments before code in a skipped branch", "#if 0\n/* c */ int x;\n/* a\n b */ int y;\n#endif\nint z;\n",
         {"int z;"}},
    };
    // In "else then elif" the #if branch holds, so the #elif 1 after #else must not open a third
    // branch. In "chain in an elif branch" the inner group picks C, and the outer group still
    // knows its own branch was taken and drops G.
    for (const BranchCase& c : cases) {
        MainRun run;
        EXPECT_NE(run.Run("main.c", c.source), 0) << c.name;
        EXPECT_THAT(TextLines(run.Pre()), ElementsAreArray(c.kept)) << c.name;
        // Directives and skipped lines still take up a line in .pre, which keeps its line numbers
        // equal to the source's. "#if 0, A, #else, B, #endif" gives five lines, of which only B
        // has text.
        EXPECT_EQ(LineCount(run.Pre()), LineCount(c.source)) << c.name;
        // The sources include no header, so both outputs must be the same.
        EXPECT_EQ(run.Pre(), run.FullPre()) << c.name;
    }
}

// One source text and the violations it must record, no more and no fewer.
struct RuleCase {
    const char* name;
    const char* source;
    std::vector<std::string> violations;  // rule:text in line order
};

TEST(FirstStageGroups, RulesOfTheGroupLoops) {
    const RuleCase cases[] = {
        {"empty group", "#ifdef X\n#endif\n", {"1207:"}},
        {"only a comment and a blank line", "#ifndef X\n/* note */\n\n#endif\n", {"1207:"}},
        {"inactive define is content", "#ifdef X\n#define Y (1)\n#endif\n", {}},
        {"semicolon after the operand", "#ifdef X;\n#endif\n", {"1159:X", "1207:"}},
        {"undef in the main file", "#if 1\n#undef Q\n#endif\n", {"1116:#undef Q"}},
        {"line comment in an #if group", "#if 1\n  // note\n#endif\n", {"1136:\\\\", "1207:"}},
        {"line comment in an #elif branch", "#if 0\n#elif 1\n// note\n#endif\n", {"1207:", "1136:////", "1207:"}},
        {"error in the main file", "#if 1\n#error stop\n#endif\n", {"1187:#error stop\n"}},
        {"semicolon after endif", "#if 1\nint a;\n#endif ;\n", {"1159:endif"}},
        {"whole-line check of an elif branch", "#if 0\n#elif 1\n#pragma x;\n#endif\n", {"1207:", "1159:#pragma x;\n"}},
        {"name that is no macro", "#if UNDEFINED_NAME\nA\n#endif\n", {"1195:UNDEFINED_NAME"}},
    };
    for (const RuleCase& c : cases) {
        MainRun run;
        EXPECT_NE(run.Run("main.c", c.source), 0) << c.name;
        // Order counts. For the #elif branch with a line comment, the first 1207 belongs to the
        // empty #if 0 branch, then comes 1136 for the comment, and the second 1207 shows that a
        // comment is no content.
        EXPECT_THAT(run.Violations(), ElementsAreArray(c.violations)) << c.name;
        EXPECT_EQ(LineCount(run.Pre()), LineCount(c.source)) << c.name;
    }
}

TEST(FirstStageGroups, UndefInAHeaderGroupCountsOnlyInAnElifBranch) {
    MainRun run;
    // P is undefined in an #if branch and Q in an #elif branch, both active. Only Q is expected,
    // whereas in a main file the #if branch reports its #undef as well.
    run.Write("src/h.h", "#ifndef H\n#define H (1)\n#if 1\n#undef P\n#elif 0\n#else\n#endif\n#if 0\n#elif 1\n#undef Q\n#endif\n#endif\n");
    EXPECT_NE(run.Run("main.c", "#include \"h.h\"\n"), 0);
    std::vector<std::string> undefs;
    for (const std::string& v : run.Violations()) {
        // A prefix test that keeps rule 1116 alone, since the empty groups of the header may
        // record other rules.
        if (v.rfind("1116:", 0) == 0) undefs.push_back(v);
    }
    EXPECT_THAT(undefs, ElementsAreArray({"1116:#undef Q"}));
}

TEST(FirstStageGroups, DeepNestingNeedsNoDeepCallStack) {
    // One call per open group would use up an ordinary call stack at this depth.
    const int depth = 100000;
    std::string source;
    // #if and #ifdef take turns, so that each kind is nested in the other.
    for (int i = 0; i < depth; ++i) source += i % 2 == 0 ? "#if 1\n" : "#ifdef __STDC__\n";
    source += "int deep;\n";
    for (int i = 0; i < depth; ++i) source += "#endif\n";
    // The same depth inside a branch that is not taken is skipped.
    source += "#if 0\n";
    // The outer #else is found only if each skipped #if is paired with its #endif; otherwise "int
    // after;" would be lost.
    for (int i = 0; i < depth; ++i) source += "#if 1\n";
    for (int i = 0; i < depth; ++i) source += "#endif\n";
    source += "#else\nint after;\n#endif\n";

    MainRun run;
    // The source has 400005 lines, well over the default limit of 50000.
    run.p.SetMaxFileLength(10 * depth);
    EXPECT_NE(run.Run("main.c", source), 0);
    EXPECT_THAT(TextLines(run.Pre()), ElementsAreArray({"int deep;", "int after;"}));
    EXPECT_EQ(LineCount(run.Pre()), LineCount(source));
    EXPECT_TRUE(run.p.GetOpenIfList().empty());
}

TEST(FirstStageGroups, EndOfFileEndsOpenGroups) {
    MainRun run;
    const std::string source = "#if 1\n#ifdef __STDC__\nint a;\n";
    EXPECT_EQ(run.Run("main.c", source), 1);
    // One 1251 for each group still open, outermost first, placed at the line that opened the
    // group and not at the end of the file.
    EXPECT_THAT(run.Places(), ElementsAreArray({"1251@1:main.c", "1251@2:main.c"}));
    EXPECT_EQ(LineCount(run.Pre()), 3);
}

TEST(FirstStageGroups, ExpandedLinesJoinPastedTokens) {
    MainRun run;
    const std::string source = "#define C(a, b) ((a)##(b))\n#if 1\nint C(x, y);\n#endif\n";
    EXPECT_NE(run.Run("main.c", source), 0);
    // The operands of ## are the parentheses next to it, so ")" and "(" end up side by side and
    // the ## itself is gone.
    EXPECT_THAT(TextLines(run.Pre()), ElementsAreArray({"int ((x)(y));"}));
}

// A macro defined inside a group keeps the "##" of its body, as one defined outside does.
TEST(FirstStageGroups, MacroDefinedInAGroupPastesItsArguments) {
    const struct {
        const char* source;
        const char* line;
    } cases[] = {
        {"#ifndef G\n#define C(a, b) a##b\n#endif\nint C(x, y);\n", "int xy;"},
        {"#if 0\n#else\n#define C(a, b) a ## b\n#endif\nint C(x, y);\n", "int xy;"},
        {"#if 0\n#elif 1\n#define C(a, b) a##b\n#endif\nint C(x, y);\n", "int xy;"},
        {"#if 1\n#define T(n) n##_t\n#define D(n) T(n) v\n#endif\nD(size);\n", "size_t v;"},
    };
    // In the last case D(size) becomes T(size) v, and the rescan of T pastes size and _t to
    // size_t.
    for (const auto& c : cases) {
        MainRun run;
        EXPECT_NE(run.Run("main.c", c.source), 0) << c.source;
        EXPECT_THAT(TextLines(run.Pre()), ElementsAreArray({c.line})) << c.source;
    }
}

TEST(FirstStageGroups, MacroCallOverSeveralLinesKeepsTheLines) {
    MainRun run;
    const std::string source = "#define SUM(a, b) ((a) + (b))\n#if 1\nint s = SUM(1,\n  2);\nint t;\n#endif\n";
    EXPECT_NE(run.Run("main.c", source), 0);
    // The call takes two source lines but expands to one line of text, so an empty line has to
    // make up the count of six.
    EXPECT_EQ(LineCount(run.Pre()), LineCount(source));
    EXPECT_THAT(TextLines(run.Pre()), ElementsAreArray({"int s = ((1) + (2));", "int t;"}));
}

TEST(FirstStageDateMacros, Values) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 11 is December. tm_wday is set by hand because filling a tm does
    // not work out the weekday.
    t.tm_mon = 11;
    t.tm_mday = 2;
    t.tm_wday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    // The day is padded with a blank, the time fields with a zero. The quotes belong to the text,
    // since the macros stand for string literals.
    EXPECT_EQ(preprocess::FormatDateMacro(t), "\"Dec  2 2026\"");
    EXPECT_EQ(preprocess::FormatTimeMacro(t), "\"09:05:07\"");
    EXPECT_EQ(preprocess::FormatTimestampMacro(t), "\"Wed Dec  2 09:05:07 2026\"");
    t.tm_mday = 12;
    EXPECT_EQ(preprocess::FormatDateMacro(t), "\"Dec 12 2026\"");
}

TEST(FirstStageDateMacros, DefinedWhenTheMainFileIsOpened) {
    MainRun run;
    EXPECT_NE(run.Run("main.c", "int x;\n"), 0);
    for (const char* name : {"__TIME__", "__DATE__", "__TIMESTAMP__"}) {
        MacroData macro = run.p.GetMacroData(name);
        EXPECT_GE(macro.seq, 1) << name;
        EXPECT_EQ(macro.text.front(), '"') << name;
        EXPECT_EQ(macro.text.back(), '"') << name;
        EXPECT_EQ(macro.line, 0) << name;
    }
    // The values depend on the clock, so only their lengths are checked: 8 characters of time or
    // 11 of date, plus two quotes.
    EXPECT_EQ(run.p.GetMacroData("__TIME__").text.size(), 10u);
    EXPECT_EQ(run.p.GetMacroData("__DATE__").text.size(), 13u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
