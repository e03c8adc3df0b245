// For loops: the head read clause by clause, the rules of each clause, the record and
// the lines the flow graph is built from, and the .for file's order of texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "checker_test_util.h"
#include "model/loader/flow_data_loader.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckedText;
using checker_test::CheckerRun;
using checker_test::FunctionBody;

std::string Loop(const std::string& head) { return "    " + head + "\n    {\n        x = 1 ;\n    }\n"; }

// Repeated lines are kept, so comparing the result checks how often a rule was recorded as well as
// where.
std::vector<int> LinesOf(const std::vector<ViolationEntry>& found) {
    std::vector<int> lines;
    for (const auto& v : found) lines.push_back(v.line);
    return lines;
}

TEST(CheckerFor, EmptyHeadGivesItsRulesAtTheSemicolonAndTheParenthesis) {
    // The first ';' on line 3, the second on 4, the ')' on 5; the body from line 6.
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( ;\n    ;\n    )\n    {\n        x = 1 ;\n    }\n")), 1);
    EXPECT_EQ(LinesOf(run.ViolationsOf(rules::kEmptyForInitialisation)), std::vector<int>{3});
    EXPECT_EQ(LinesOf(run.ViolationsOf(rules::kIncompleteForHead)), (std::vector<int>{3, 5}));
    EXPECT_EQ(LinesOf(run.ViolationsOf(rules::kEmptyForStep)), std::vector<int>{5});
    auto always = run.ViolationsOf(rules::kEndlessLoop);
    // With initialisation and condition both missing, the endless loop is reported at the first
    // ';' with the bare keyword. When only the condition is missing, the message is the condition
    // prefix instead.
    ASSERT_EQ(always.size(), 1u);
    EXPECT_EQ(always[0].line, 3);
    EXPECT_EQ(always[0].message, "for");
    for (rules::RuleId rule : {rules::kEmptyForInitialisation, rules::kEmptyForStep, rules::kIncompleteForHead}) {
        for (const auto& v : run.ViolationsOf(rule)) EXPECT_EQ(v.message, "for") << rule;
    }
    const auto& loops = run.checker.GetForTable();
    ASSERT_EQ(loops.size(), 1u);
    const ForData& loop = loops.begin()->second;
    EXPECT_EQ(loops.begin()->first, 5);  // keyed by the step line
    EXPECT_EQ(loop.ordinal, 1);
    EXPECT_EQ(loop.beginLine, 3);
    EXPECT_EQ(loop.initLine, 3);
    EXPECT_EQ(loop.condLine, 4);
    EXPECT_EQ(loop.incrLine, 5);
    EXPECT_EQ(loop.startLine, 6);
    EXPECT_EQ(loop.endLine, 8);
    EXPECT_EQ(loop.ownerLine, 2);
    EXPECT_EQ(loop.funSeq, 1);
    EXPECT_TRUE(loop.initText.empty());
    EXPECT_TRUE(loop.condText.empty());
    EXPECT_TRUE(loop.incrText.empty());
    // Always entered and never left: the loop entry carries the constant-true flag.
    EXPECT_EQ(LinesOf(run.ViolationsOf(rules::kEndlessLoopWithoutJump)), std::vector<int>{6});
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    // Scopes are keyed by the line their body starts on, here 6, and not by the line of the head.
    EXPECT_EQ(run.checker.GetScopeMap().at(6).kind, 4);
}

TEST(CheckerFor, HeadWrittenWithoutBlanks) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody(Loop("for(;;)"))), 1);
    for (rules::RuleId rule : {rules::kNoBlankAfterKeyword, rules::kEmptyForInitialisation, rules::kIncompleteForHead,
                               rules::kEndlessLoop, rules::kEmptyForStep}) {
        auto found = run.ViolationsOf(rule);
        ASSERT_EQ(found.size(), 1u) << rule;  // 1316 twice on one line is kept once
        EXPECT_EQ(found[0].line, 3) << rule;
        EXPECT_EQ(found[0].message, "for") << rule;
    }
}

// Each clause has a line of its own, so a record that mixed up two of the clause lines would show:
// 3 for the initialisation, 4 for the condition, 5 for the step.
TEST(CheckerFor, RecordHoldsTheClausesAndTheirLines) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( i = 0 ;\n          i < n ;\n          i ++ )\n    {\n        x = 1 ;\n    }\n")),
              1);
    const auto& loops = run.checker.GetForTable();
    ASSERT_EQ(loops.size(), 1u);
    const ForData& loop = loops.begin()->second;
    EXPECT_EQ(loop.beginLine, 3);
    EXPECT_EQ(loop.initLine, 3);
    EXPECT_EQ(loop.condLine, 4);
    EXPECT_EQ(loop.incrLine, 5);
    EXPECT_EQ(loop.startLine, 6);
    EXPECT_EQ(loop.endLine, 8);
    EXPECT_EQ(loop.initText, CheckedText("i = 0"));
    EXPECT_EQ(loop.condText, CheckedText("i < n"));
    EXPECT_EQ(loop.incrText, CheckedText("i ++"));
    // An ordinary complete head must draw none of the head rules. This is the counterpart of the
    // tests that provoke them one at a time.
    for (rules::RuleId rule :
         {rules::kEmptyForInitialisation, rules::kEmptyForStep, rules::kEndlessLoop, rules::kLoopNeverEntered,
          rules::kComplexForInitialisation, rules::kComplexForStep, rules::kNoBlankAfterForSemicolon,
          rules::kCommaInForClause, rules::kNoBlankAfterKeyword}) {
        EXPECT_TRUE(run.ViolationsOf(rule).empty()) << rule;
    }
    EXPECT_TRUE(run.ViolationsOf(rules::kEndlessLoopWithoutJump).empty());
}

// Each row looks at one rule only; the same head may draw others, which are not checked in that
// row. Rows with count 0 mark the limit of a rule: f ( ) makes an initialisation complex but "int
// i = 0" does not, and "i = i + j * k" makes a step complex but "i += 2" does not.
TEST(CheckerFor, ClauseRules) {
    struct Case {
        const char* head;
        rules::RuleId rule;
        int count;  // how often the rule is recorded
    } cases[] = {
        {"for ( ; i < n ; i ++ )", rules::kEmptyForInitialisation, 1},
        {"for ( ; i < n ; i ++ )", rules::kEndlessLoop, 0},
        {"for ( i = 0 ; ; i ++ )", rules::kEndlessLoop, 1},
        {"for ( i = 0 ; ; i ++ )", rules::kBitwiseAndInCondition, 0},
        // An empty step is one after a condition too.
        {"for ( i = 0 ; i < n ; )", rules::kEmptyForStep, 1},
        {"for ( i = 0 ; i < n ; )", rules::kIncompleteForHead, 1},
        {"for ( ; i < n ; )", rules::kEmptyForStep, 1},
        {"for ( i = 0 ; i < n ; i ++ )", rules::kEmptyForStep, 0},
        {"for ( i = 0 ; i < n ; i ++ )", rules::kIncompleteForHead, 0},
        {"for ( i = 0 , j = 0 ; i < n ; i ++ )", rules::kCommaInForClause, 1},
        {"for ( i = 0 ; i < n ; i ++ , j ++ )", rules::kCommaInForClause, 1},
        {"for ( i = f ( ) ; i < n ; i ++ )", rules::kComplexForInitialisation, 1},
        {"for ( i = 0 ; i < n ; i ++ )", rules::kComplexForInitialisation, 0},
        {"for ( int i = 0 ; i < n ; i ++ )", rules::kComplexForInitialisation, 0},
        {"for ( i = 0 ; i < n ; i = i + j * k )", rules::kComplexForStep, 1},
        {"for ( i = 0 ; i < n ; i += 2 )", rules::kComplexForStep, 0},
        {"for ( i = 0 ; i & n ; i ++ )", rules::kBitwiseAndInCondition, 1},
        {"for ( i = 0 ; i | n ; i ++ )", rules::kBitwiseOrInCondition, 1},
        {"for ( i = 0 ; a + b * ( c - d ) > i ; i ++ )", rules::kConditionTooDeep, 1},
        {"for(i = 0 ; i < n ; i ++ )", rules::kNoBlankAfterKeyword, 1},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("f.c", FunctionBody(Loop(c.head))), 1) << c.head;
        auto found = run.ViolationsOf(c.rule);
        EXPECT_EQ(static_cast<int>(found.size()), c.count) << c.head << " " << c.rule;
        for (const auto& v : found) EXPECT_EQ(v.line, 3) << c.head << " " << c.rule;
        // However incomplete the head is, the loop is still entered in the table, once.
        ASSERT_EQ(run.checker.GetForTable().size(), 1u) << c.head;
    }
}

TEST(CheckerFor, EmptyConditionBetweenClausesAndEmptyStep) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody(Loop("for ( i = 0 ; ; i ++ )"))), 1);
    auto always = run.ViolationsOf(rules::kEndlessLoop);
    ASSERT_EQ(always.size(), 1u);
    // The message is the prefix with nothing after it, because there is no condition text to
    // append.
    EXPECT_EQ(always[0].message, "入口条件：");

    // A step left empty after a condition: the step line is the ')' line, where 1181 stands.
    CheckerRun noStep;
    ASSERT_EQ(noStep.Run("f.c", FunctionBody("    for ( i = 0 ; i < n ;\n    )\n    {\n        x = 1 ;\n    }\n")), 1);
    ASSERT_EQ(noStep.checker.GetForTable().size(), 1u);
    EXPECT_EQ(noStep.checker.GetForTable().begin()->second.incrLine, 4);
    EXPECT_EQ(LinesOf(noStep.ViolationsOf(rules::kEmptyForStep)), std::vector<int>{4});
}

TEST(CheckerFor, NoBlankAfterTheSeparators) {
    CheckerRun run;
    // The first ';' and the token after it on line 3, the second pair on line 4.
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( i = 0 ;i < n\n    ;i ++ )\n    {\n        x = 1 ;\n    }\n")), 1);
    auto found = run.ViolationsOf(rules::kNoBlankAfterForSemicolon);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].message, CheckedText("i = 0"));
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].message, CheckedText("i < n"));
}

// The value is tested as a number and not cut down to an integer: 0.5 counts as true and gives an
// endless loop, though its whole part is 0. A condition with variables has no fixed value and
// draws neither rule.
TEST(CheckerFor, ConstantConditionsAreJudgedByTheirValue) {
    struct Case {
        const char* condition;
        // Without a value both rules are expected to stay silent.
        std::optional<rules::RuleId> rule;  // endless, never entered or neither
    } cases[] = {{"1", rules::kEndlessLoop},
                 {"0", rules::kLoopNeverEntered},
                 {"0.5", rules::kEndlessLoop},
                 {"0.0", rules::kLoopNeverEntered},
                 {"i < n", std::nullopt}};
    for (const Case& c : cases) {
        CheckerRun run;
        // Condition on line 3, step on line 4, body 5 to 7.
        const std::string text = std::string("    for ( i = 0 ; ") + c.condition + " ;\n    i ++ )\n    {\n        x = 1 ;\n    }\n";
        ASSERT_EQ(run.Run("f.c", FunctionBody(text)), 1) << c.condition;
        auto enters = run.ViolationsOf(rules::kEndlessLoop);
        auto never = run.ViolationsOf(rules::kLoopNeverEntered);
        EXPECT_EQ(enters.size(), c.rule == rules::kEndlessLoop ? 1u : 0u) << c.condition;
        EXPECT_EQ(never.size(), c.rule == rules::kLoopNeverEntered ? 1u : 0u) << c.condition;
        // For a condition that is not constant this picks the never-entered list, which was just
        // checked to be empty, so the loop body does not run.
        for (const auto& v : c.rule == rules::kEndlessLoop ? enters : never) {
            EXPECT_EQ(v.line, 3) << c.condition;
            EXPECT_EQ(v.message, "入口条件：" + CheckedText(c.condition)) << c.condition;
        }
        const auto& ranges = run.checker.GetConditionTable();
        ASSERT_EQ(ranges.size(), c.rule == rules::kLoopNeverEntered ? 1u : 0u) << c.condition;
        if (!ranges.empty()) {
            // After the body: from the step line to the loop's end.
            EXPECT_EQ(ranges[0].startLine, 4);
            EXPECT_EQ(ranges[0].endLine, 7);
            EXPECT_EQ(ranges[0].kind, 4);
        }
        // The body has no jump out of the loop, so each condition that is true by value draws this
        // rule too.
        EXPECT_EQ(run.ViolationsOf(rules::kEndlessLoopWithoutJump).size(), c.rule == rules::kEndlessLoop ? 1u : 0u)
            << c.condition;
    }
}

TEST(CheckerFor, NestedLoopsKeepTheirOwnConstantTrueFlag) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( ; ; )\n    {\n        for ( i = 0 ; i < n ; i ++ )\n        {\n"
                                          "            x = 1 ;\n        }\n    }\n")),
              1);
    ASSERT_EQ(run.checker.GetForTable().size(), 2u);
    // Only the outer body (line 4) is always run and never left.
    EXPECT_EQ(LinesOf(run.ViolationsOf(rules::kEndlessLoopWithoutJump)), std::vector<int>{4});
    // After the outermost loop the in-loop flag is off again. The nesting depth is 1, the same as
    // after a single loop, so both levels have been given back.
    EXPECT_FALSE(run.checker.GetInLoopFlag());
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
}

TEST(CheckerFor, LoopsWhoseStepsShareALineKeepTheFirst) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( i = 0 ; i < n ; i ++ ) { for ( j = 0 ; j < n ; j ++ ) { x = 1 ; } }\n")), 1);
    const auto& loops = run.checker.GetForTable();
    ASSERT_EQ(loops.size(), 1u);
    // The inner loop is finished first and takes the key.
    EXPECT_EQ(loops.begin()->second.ordinal, 2);
}

TEST(CheckerFor, DeclarationInTheHeadIsAVariableOfTheHead) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody(Loop("for ( int i = 0 ; i < n ; i ++ )"))), 1);
    bool found = false;
    // The variable is searched for by name, so the test does not depend on the id it was given.
    for (const auto& [id, variable] : run.checker.GetVariableTable()) {
        if (variable.name == "i") {
            found = true;
            EXPECT_EQ(variable.typeText, "int");
            EXPECT_EQ(variable.intCol18, 3);
        }
    }
    EXPECT_TRUE(found);
    // A variable declared in the head does not count as one declared in the loop's body.
    EXPECT_TRUE(run.ViolationsOf(rules::kVariableDeclaredInLoop).empty());
    // Only the declarator and its value are kept as the initialisation text; the type int is left
    // out.
    EXPECT_EQ(run.checker.GetForTable().begin()->second.initText, "i=0");
}

TEST(CheckerFor, HeadThatClosesBeforeItsStepKeepsTheWalkInStep) {
    // A range-based for and a head cut short: the body is walked as the body.
    for (const char* head : {"for ( auto x : v )", "for ( i = 0 )", "for ( i = 0 ; i < n )"}) {
        CheckerRun run;
        ASSERT_EQ(run.Run("r.cpp", FunctionBody("    " + std::string(head) +
                                                "\n    {\n        if ( x )\n        {\n            x = 1 ;\n        }\n    }\n")),
                  1)
            << head;
        ASSERT_EQ(run.checker.GetForTable().size(), 1u) << head;
        // The layout is head 3, body 4 to 9, if on 5 and the function's closing brace on 10. The
        // if and the function end are checked as well because they show that the braces after the
        // head were still paired correctly.
        const ForData& loop = run.checker.GetForTable().begin()->second;
        EXPECT_EQ(loop.startLine, 4) << head;
        EXPECT_EQ(loop.endLine, 9) << head;
        ASSERT_EQ(run.checker.GetIfTable().size(), 1u) << head;
        EXPECT_EQ(run.checker.GetIfTable()[0].beginLine, 5) << head;
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 10) << head;
    }
}

// A line of the file holds the ordinal and the head's line, each 6 wide, then the initialisation
// and the step, each right-aligned in 50 columns, then a blank and the condition up to the end of
// the line. Anyone who changes this order has to change the loader with it.
TEST(CheckerFor, ForFileListsTheStepBeforeTheCondition) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody(Loop("for ( i = 0 ; i < n ; i ++ )") + Loop("for ( ; ; )"))), 1);
    // The file is read only after the checker reports that it has handed over its results.
    ASSERT_TRUE(run.checker.GetHandedOver());
    std::string expected;
    char line[256];
    std::snprintf(line, sizeof line, "%6d%6d%50s%50s %s", 1, 3, CheckedText("i = 0").c_str(), CheckedText("i ++").c_str(),
                  CheckedText("i < n").c_str());
    expected += line;
    // The line break stands in front of every record but the first, so the file does not end in
    // one. The empty head still gets its full-width columns, and the blank before the condition
    // remains.
    std::snprintf(line, sizeof line, "\n%6d%6d%50s%50s %s", 2, 7, "", "", "");
    expected += line;
    auto written = platform::ReadFile(run.checker.GetAuxBase() + ".for");
    // The optional has to hold a value before it is dereferenced; a missing file stops the test
    // here.
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, expected);

    // Reads the results back through the loader. A .for line has no body lines in it, so the start
    // 4 and the end 6 show that the loader completes the record from something other than that
    // line.
    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    const auto loops = loader.GetForMap();
    ASSERT_EQ(loops.size(), 2u);
    const ForData& first = loops.begin()->second;
    EXPECT_EQ(first.beginLine, 3);
    EXPECT_EQ(first.startLine, 4);
    EXPECT_EQ(first.endLine, 6);
}

// The texts break off in the body, in the condition, after the first ';', right after the keyword
// and after the second ';'. A loop is filed only when its end has been reached, so none of them
// may leave a record.
TEST(CheckerFor, TextEndingInsideAHeadOrBodyRecordsNothingAndDoesNotCrash) {
    for (const char* text : {"void f ( )\n{\n    for ( i = 0 ; i < n ; i ++ )\n    {\n        x = 1 ;\n",
                             "void f ( )\n{\n    for ( i = 0 ; i <", "void f ( )\n{\n    for ( ;", "void f ( )\n{\n    for",
                             "void f ( )\n{\n    for ( ; ;"}) {
        CheckerRun run;
        // The result of the run is not checked; what counts is the state the checker is left in.
        run.Run("e.c", text);
        EXPECT_TRUE(run.checker.GetForTable().empty()) << text;
        // What the walk pushed for the bodies it was in is given back.
        EXPECT_TRUE(run.checker.GetScopeStack().empty()) << text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
