// Case labels: the CaseData records (numbers, lines, label values), the case scope, rules
// 1041, 1011 and 1300, and a malformed label that fails the file alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// Lines:              1             2    3              4    5          6           7
const char* kSwitch = "void f ( int x )\n{\nswitch ( x )\n{\ncase 1 :\nx = 1 ;\nbreak ;\n"
                      //  8            9          10   11
                      "case A :: B :\nx = 2 ;\n}\n}\n";

TEST(CheckerCaseLabel, RecordsNumbersAndBreakRule) {
    CheckerRun run;
    // The break of the first label leaves the case scope, which opens at the line of the
    // first statement after the ':' (line 6).
    BreakData leave;
    leave.exitLine = 6;
    leave.breakLine = 7;
    run.checker.AddBreakRecord(leave);
    ASSERT_EQ(run.Run("c.cpp", kSwitch), 1);
    const auto& cases = run.checker.GetCaseTable();
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].ordinal, 2);
    EXPECT_EQ(cases[1].ordinal, 4);
    EXPECT_EQ(cases[0].beginLine, 5);
    EXPECT_EQ(cases[0].auxLine, 5);
    EXPECT_EQ(cases[0].startLine, 6);
    EXPECT_EQ(cases[0].endLine, 8);
    EXPECT_EQ(cases[0].switchBeginLine, 3);
    EXPECT_EQ(cases[0].caseText, "1");
    EXPECT_FALSE(cases[0].caseFlag);
    EXPECT_TRUE(cases[0].endsWithBreak);
    EXPECT_EQ(cases[0].funSeq, 1);
    EXPECT_EQ(cases[1].caseText, "A :: B");
    EXPECT_FALSE(cases[1].endsWithBreak);
    auto found = run.ViolationsOf(rules::kCaseWithoutBreak);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "break");
    EXPECT_EQ(found[0].line, 8);
    // Each label's scope is closed and filed; the stacks are back where they were.
    ASSERT_EQ(run.checker.GetScopeMap().count(6), 1u);
    EXPECT_EQ(run.checker.GetScopeMap().at(6).kind, 5);
    EXPECT_EQ(run.checker.GetScopeMap().at(6).spareInt1, 8);
    EXPECT_TRUE(run.checker.GetScopeStack().empty());
    CheckerRun plain;
    ASSERT_EQ(plain.Run("c.cpp", "void f ( int x )\n{\n}\n"), 1);
    EXPECT_EQ(run.checker.GetNestingDepth(), plain.checker.GetNestingDepth());
    EXPECT_GE(run.checker.GetMaxScopeDepth(), 3);
}

TEST(CheckerCaseLabel, EmptyBlockBody) {
    CheckerRun run;
    ASSERT_EQ(run.Run("c.c", "void f ( int x )\n{\nswitch ( x )\n{\ncase 1 : { }\ncase 2 :\nx = 1 ;\n}\n}\n"), 1);
    EXPECT_EQ(run.checker.GetCaseTable().size(), 2u);
    auto found = run.ViolationsOf(rules::kEmptyCaseBody);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "case");
    EXPECT_EQ(found[0].line, 5);
}

TEST(CheckerCaseLabel, EnumSwitchValues) {
    struct Case {
        const char* label;
        std::vector<std::string> rule1300;
    } cases[] = {{"RED", {}}, {"3", {"3"}}, {"A :: B", {"A"}}, {"GREEN + 0", {"GREEN"}}};
    for (const Case& c : cases) {
        CheckerRun run;
        // The switch check finds the enumeration from the type of the switched variable.
        const std::string text = std::string("enum Color { RED , GREEN } ;\nvoid f ( Color x )\n{\nswitch ( x )\n{\ncase ") +
                                 c.label + " :\nbreak ;\n}\n}\n";
        ASSERT_EQ(run.Run("c.cpp", text), 1) << c.label;
        std::vector<std::string> messages;
        for (const auto& v : run.ViolationsOf(rules::kCaseValueNotEnumerator)) messages.push_back(v.message);
        EXPECT_EQ(messages, c.rule1300) << c.label;
    }
}

// The switch that holds a label without its ':' is passed over whole and counted; the
// function around it is read to its end.
TEST(CheckerCaseLabel, MalformedLabelPassesOverItsSwitch) {
    CheckerRun bad;
    EXPECT_EQ(bad.Run("c.c", "void f ( int x )\n{\nswitch ( x )\n{\ncase 1 ;\nx = 2 ;\n}\nx = 3 ;\n}\n"), 1);
    EXPECT_FALSE(bad.checker.GetParseFailed());
    EXPECT_EQ(bad.checker.GetPassOverCount(), 1);
    EXPECT_EQ(bad.checker.GetFirstPassOver().second, 3);
    EXPECT_TRUE(bad.checker.GetCaseTable().empty());
    EXPECT_EQ(bad.checker.GetFunctionTable().at(1).endLine, 9);
    CheckerRun good;
    EXPECT_EQ(good.Run("c.c", kSwitch), 1);
    EXPECT_EQ(good.checker.GetCaseTable().size(), 2u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
