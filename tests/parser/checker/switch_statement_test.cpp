// Switch statements: the record and the lines the flow graph links labels by, the type
// rules of the switch expression, an empty body and code before the first label, and the
// judgement of the switch's own labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker_test_util.h"
#include "model/loader/flow_data_loader.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckedText;
using checker_test::CheckerRun;
using checker_test::FunctionBody;

// 3 switch, 4 '{', 5 case, 6-7 statements, 8 default, 9 statement, 10 '}'.
const char* kSwitch =
    "    switch ( n )\n    {\n    case 1 :\n        x = 1 ;\n        break ;\n    default :\n        x = 2 ;\n    }\n"
    "    y = 3 ;\n";

TEST(CheckerSwitch, RecordHoldsTheLinesOfHeadBodyAndEnd) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", FunctionBody(kSwitch)), 1);
    const auto& switches = run.checker.GetSwitchTable();
    ASSERT_EQ(switches.size(), 1u);
    // The fields not set below keep their value-initialised state, so where the comparison covers
    // them the checker must have left them alone too.
    SwitchData expected{};
    expected.ordinal = 1;
    expected.beginLine = 3;
    expected.condLine = 3;   // the '('
    expected.startLine = 4;  // the body's '{'
    expected.endLine = 10;   // the body's '}'
    expected.ownerLine = 2;
    // The text comes from the expression check itself, so the test does not depend on how that
    // check spaces or brackets an expression.
    expected.condText = CheckedText("n");
    expected.funSeq = 1;
    EXPECT_EQ(switches[0], expected);
    ASSERT_EQ(run.checker.GetScopeMap().count(4), 1u);
    EXPECT_EQ(run.checker.GetScopeMap().at(4).kind, 9);
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 12);
}

TEST(CheckerSwitch, NestedSwitchesAreRecordedInnerFirstAndTheWalkStaysInStep) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", FunctionBody("    switch ( a )\n    {\n    case 1 :\n        switch ( b )\n        {\n"
                                          "        case 2 :\n            x = 1 ;\n        }\n        break ;\n"
                                          "    default :\n        if ( c )\n        {\n            x = 2 ;\n        }\n    }\n")),
              1);
    const auto& switches = run.checker.GetSwitchTable();
    ASSERT_EQ(switches.size(), 2u);
    // The ordinal is given when a switch begins and the record is added when it ends. So the inner
    // switch, second to begin and first to end, has ordinal 2 at index 0.
    EXPECT_EQ(switches[0].ordinal, 2);
    EXPECT_EQ(switches[0].beginLine, 6);
    EXPECT_EQ(switches[0].endLine, 10);
    EXPECT_EQ(switches[1].ordinal, 1);
    EXPECT_EQ(switches[1].beginLine, 3);
    EXPECT_EQ(switches[1].endLine, 17);
    // The if after the default label is walked.
    ASSERT_EQ(run.checker.GetIfTable().size(), 1u);
    EXPECT_EQ(run.checker.GetIfTable()[0].beginLine, 13);
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 18);
    // Every label filed for a switch names that switch's begin line.
    for (const CaseData& label : run.checker.GetCaseTable()) {
        EXPECT_TRUE(label.switchBeginLine == 3 || label.switchBeginLine == 6) << label.switchBeginLine;
    }
}

TEST(CheckerSwitch, ExpressionTypeRules) {
    struct Case {
        const char* expression;
        // The two rules are independent. A bare bool variable breaks both, "n && b" is boolean but
        // no single variable, and "3" and "n + 1" break neither. Brackets around n do not hide the
        // variable, and an undeclared name is still reported as one that is not an enum.
        bool boolean;          // rule 1145 with the expression text
        const char* notEnum;   // rule 1299 with this name; empty: none
    } cases[] = {
        {"n", false, "n"},       {"( n )", false, "n"}, {"b", true, "b"},    {"n && b", true, ""},
        {"n || b", true, ""},    {"! n", true, ""},     {"3", false, ""},    {"n + 1", false, ""},
        {"unknown", false, "unknown"},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // The declarations on lines 1 and 2, the function from line 3: the switch on line 5.
        const std::string text = "int n ;\nbool b ;\n" + FunctionBody(std::string("    switch ( ") + c.expression +
                                                                     " )\n    {\n    case 1 :\n        x = 1 ;\n    }\n");
        ASSERT_EQ(run.Run("s.cpp", text), 1) << c.expression;
        ASSERT_EQ(run.checker.GetSwitchTable().size(), 1u) << c.expression;
        auto boolean = run.ViolationsOf(rules::kBooleanSwitchExpression);
        ASSERT_EQ(boolean.size(), c.boolean ? 1u : 0u) << c.expression;
        if (c.boolean) {
            EXPECT_EQ(boolean[0].line, 5);
            // The boolean rule reports the checked text of the whole expression, the enum rule
            // below the name of the variable: for "( n )" that is plain n.
            EXPECT_EQ(boolean[0].message, CheckedText(c.expression)) << c.expression;
        }
        auto notEnum = run.ViolationsOf(rules::kSwitchOnNonEnumVariable);
        ASSERT_EQ(notEnum.size(), *c.notEnum != '\0' ? 1u : 0u) << c.expression;
        if (*c.notEnum != '\0') {
            EXPECT_EQ(notEnum[0].line, 5);
            EXPECT_EQ(notEnum[0].message, c.notEnum);
        }
        // No case here switches on an enum, so the flag must be clear after every one of them.
        EXPECT_FALSE(run.checker.GetSwitchEnumFlag()) << c.expression;
    }
}

TEST(CheckerSwitch, EmptyBodyAndCodeBeforeTheFirstLabel) {
    // Three bodies without a label or a real statement: a bare pair of braces, a lone ';' and a
    // nested block that holds one. All of them count as empty.
    for (const char* body : {"    {\n    }\n", "    {\n        ;\n    }\n", "    {\n        {\n            ;\n        }\n    }\n"}) {
        CheckerRun run;
        ASSERT_EQ(run.Run("s.c", FunctionBody(std::string("    switch ( n )\n") + body)), 1) << body;
        auto empty = run.ViolationsOf(rules::kEmptySwitchBody);
        ASSERT_EQ(empty.size(), 1u) << body;
        EXPECT_EQ(empty[0].line, 3);
        EXPECT_EQ(empty[0].message, "switch");
        // No label at all, so no default either.
        EXPECT_EQ(run.ViolationsOf(rules::kSwitchWithoutDefault).size(), 1u) << body;
        EXPECT_EQ(run.checker.GetNestingDepth(), 1) << body;
        // The walk stays in step: the function ends on the line after the switch.
        const int bodyLines = static_cast<int>(std::count(body, body + std::char_traits<char>::length(body), '\n'));
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 3 + bodyLines + 1) << body;
    }

    CheckerRun run;
    // The if before the first label on line 5 is never reached and not walked.
    ASSERT_EQ(run.Run("s.c", FunctionBody("    switch ( n )\n    {\n        if ( a )\n        {\n        }\n"
                                          "    case 1 :\n        x = 1 ;\n    }\n")),
              1);
    auto before = run.ViolationsOf(rules::kStatementOutsideCaseLabel);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].line, 5);
    EXPECT_EQ(before[0].message, "if");
    EXPECT_TRUE(run.checker.GetIfTable().empty());
    // The body does hold code and a label, so the two rules do not overlap: code in the wrong
    // place does not make the body empty.
    EXPECT_TRUE(run.ViolationsOf(rules::kEmptySwitchBody).empty());
    EXPECT_EQ(run.checker.GetSwitchTable().size(), 1u);
}

// Builds a label by hand with the three fields these cases vary: its own line, whether it is a
// default, and the begin line of its switch. The rest stay value-initialised.
CaseData Label(int line, bool isDefault, int switchLine) {
    CaseData label{};
    label.beginLine = line;
    label.caseFlag = isDefault;
    label.switchBeginLine = switchLine;
    return label;
}

TEST(CheckerSwitch, LabelJudgementCountsOnlyTheSwitchsOwnLabels) {
    struct Case {
        const char* name;
        std::vector<CaseData> labels;  // the switch begins on line 10
        // With a default on 11 and a case on 12 there is a single case, which gives 1189, and the
        // default is not last, which gives 1190. Two defaults give 1191 alone, although the first
        // of them is not last. A switch whose only labels belong to a nested one is judged to have
        // no default.
        std::vector<int> rules;        // in the order 1040, 1189, 1033, 1190, 1191
        const char* text1191;
    } cases[] = {
        {"only default", {Label(11, true, 10)}, {1040}, ""},
        {"case and default", {Label(11, false, 10), Label(12, true, 10)}, {1189}, ""},
        {"default first of two", {Label(11, true, 10), Label(12, false, 10)}, {1189, 1190}, ""},
        {"no default", {Label(11, false, 10), Label(12, false, 10), Label(13, false, 10)}, {1033}, ""},
        {"default in the middle", {Label(11, false, 10), Label(12, true, 10), Label(13, false, 10)}, {1190}, ""},
        {"default last", {Label(11, false, 10), Label(12, false, 10), Label(13, true, 10)}, {}, ""},
        {"two defaults",
         {Label(11, false, 10), Label(12, true, 10), Label(15, false, 10), Label(20, true, 10)},
         {1191},
         ",12,20"},
        // A nested switch (line 13) files its labels inside the outer's: they are its own.
        {"nested labels are not counted",
         {Label(14, false, 13), Label(15, true, 13), Label(16, false, 13), Label(11, false, 10), Label(12, false, 10),
          Label(20, true, 10)},
         {},
         ""},
        {"nested default does not make a second one",
         {Label(11, false, 10), Label(12, true, 10), Label(14, true, 13), Label(20, false, 10), Label(21, false, 10)},
         {1190},
         ""},
        {"nested labels do not make a single default",
         {Label(14, false, 13), Label(15, false, 13), Label(16, true, 10)},
         {1040},
         ""},
        {"no label of its own", {Label(14, true, 13)}, {1033}, ""},
    };
    for (const Case& c : cases) {
        // The labels are filed straight into a new checker and judged without a walk, so neither
        // records nor findings carry over from the case before.
        CRuleChecker checker;
        // A label filed before the switch began is no label of it.
        checker.AddCaseRecord(Label(5, true, 10));
        for (const CaseData& label : c.labels) checker.AddCaseRecord(label);
        checker.Statements().JudgeSwitchLabels(10, 1);
        std::vector<int> rules;
        // The rules are asked in the order the expected lists are written in, so the lists can be
        // compared directly. A rule that fired twice would appear twice and fail the comparison.
        for (rules::RuleId rule : {rules::kSwitchWithOnlyDefault, rules::kSwitchWithOneCase,
                                   rules::kSwitchWithoutDefault, rules::kDefaultNotLast, rules::kSeveralDefaults}) {
            for (const auto& [line, v] : checker.GetViolationMap()) {
                if (v.ruleId != rule.Number()) continue;
                rules.push_back(rule.Number());
                EXPECT_EQ(line, 10) << c.name;
                EXPECT_EQ(v.kind, 39) << c.name;
                // The message for several defaults lists their lines, each with a comma in front,
                // as in ",12,20". The other four rules report the word switch.
                EXPECT_EQ(v.message, rule == rules::kSeveralDefaults ? std::string(c.text1191) : std::string("switch")) << c.name;
            }
        }
        EXPECT_EQ(rules, c.rules) << c.name;
    }
}

TEST(CheckerSwitch, CaseRecordsNameTheirSwitchByTheColumnOfItsBeginLine) {
    // The writer puts the case's switch line in the 023's second column and the switch's
    // begin line in the 022's: the flow graph links them by these two numbers.
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", FunctionBody(kSwitch)), 1);
    // The files read below are the checker's output, so there is no point in going on if the run
    // was not handed over.
    ASSERT_TRUE(run.checker.GetHandedOver());
    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    const auto switches = loader.GetSwitchList();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].beginLine, 3);
    EXPECT_EQ(switches[0].condLine, 3);
    EXPECT_EQ(switches[0].startLine, 4);
    EXPECT_EQ(switches[0].endLine, 10);
    EXPECT_EQ(switches[0].ownerLine, 2);
    const auto cases = loader.GetCaseList();
    // The sizes are compared first, since the loop below would pass without checking anything on
    // an empty list.
    EXPECT_EQ(cases.size(), run.checker.GetCaseTable().size());
    for (const CaseData& label : cases) EXPECT_EQ(label.switchBeginLine, switches[0].beginLine);

    // The text is read directly as well, because the loaded records show the values but not the
    // columns they stand in.
    auto qk = platform::ReadFile(run.checker.GetAuxBase() + ".qk");
    ASSERT_TRUE(qk.has_value());
    std::string switchLine;
    std::vector<std::string> caseLines;
    std::size_t at = 0;
    while (at < qk->size()) {
        std::size_t next = qk->find('\n', at);
        // The last line may lack a line break. It then ends with the text, and the step past next
        // ends the loop.
        if (next == std::string::npos) next = qk->size();
        std::string line = qk->substr(at, next - at);
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // test for a prefix. The text has one switch, so one variable is enough for its line.
        if (line.rfind("   022", 0) == 0) switchLine = line;
        if (line.rfind("   023", 0) == 0) caseLines.push_back(line);
        at = next + 1;
    }
    // The second column is taken as the six characters from index 12, so the line needs at least
    // 18 for the column to be whole.
    ASSERT_GE(switchLine.size(), 18u);
    EXPECT_EQ(std::stoi(switchLine.substr(12, 6)), 3);
    // The columns are compared as text, padding included, so a number that is equal but written
    // differently would fail.
    for (const std::string& line : caseLines) EXPECT_EQ(line.substr(12, 6), switchLine.substr(12, 6));
}

TEST(CheckerSwitch, WalkedSwitchWithTwoDefaultsNamesTheirLines) {
    CheckerRun run;
    // The switch on line 3; its default labels on lines 12 and 20.
    ASSERT_EQ(run.Run("s.c", FunctionBody("    switch ( n )\n    {\n    case 1 :\n"
                                          "        x = 1 ;\n        x = 2 ;\n        x = 3 ;\n        x = 4 ;\n"
                                          "        x = 5 ;\n        break ;\n    default :\n        break ;\n"
                                          "    case 2 :\n        x = 1 ;\n        x = 2 ;\n        x = 3 ;\n"
                                          "        x = 4 ;\n        break ;\n    default :\n        break ;\n    }\n")),
              1);
    const auto found = run.ViolationsOf(rules::kSeveralDefaults);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].kind, 39);
    EXPECT_EQ(found[0].message, ",12,20");
    // With two cases and two defaults none of these applies. The default-not-last rule stays
    // silent too, although case 2 follows the first default.
    for (rules::RuleId rule : {rules::kSwitchWithoutDefault, rules::kSwitchWithOnlyDefault, rules::kSwitchWithOneCase,
                               rules::kDefaultNotLast})
        EXPECT_TRUE(run.ViolationsOf(rule).empty()) << rule;
}

TEST(CheckerSwitch, TextEndingInsideTheSwitchKeepsWhatWasReadAndDoesNotCrash) {
    struct Case {
        const char* text;
        std::size_t records;  // a switch whose body was opened is recorded up to the end
    } cases[] = {
        {"void f ( )\n{\n    switch ( n )\n    {\n    case 1 :\n        x = 1 ;\n", 1},
        {"void f ( )\n{\n    switch ( n )\n    {\n", 1},
        {"void f ( )\n{\n    switch ( n )\n    {\n    case", 1},
        {"void f ( )\n{\n    switch ( n", 0},
        {"void f ( )\n{\n    switch", 0},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // The result of the run is not asserted, as the text is incomplete. The table and the
        // scope stack are what must hold.
        run.Run("e.c", c.text);
        // The '{' of the body makes the difference: the text that stops at "case" still has its
        // record, while those that stop in the head or at the keyword have none.
        EXPECT_EQ(run.checker.GetSwitchTable().size(), c.records) << c.text;
        // What the walk pushed for the bodies it was in is given back.
        EXPECT_TRUE(run.checker.GetScopeStack().empty()) << c.text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
