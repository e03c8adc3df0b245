// While and do loops: their records and the lines the flow graph is built from, constant
// conditions, the blank before '(', the body's scope and depth, and what reaches the .qk
// file and comes back through the loader.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "checker_test_util.h"
#include "model/loader/flow_data_loader.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using iterator = BrenStream::iterator;

// The text the expression checks give back for an expression: the condition text that
// the loop rules and records carry.
std::string ExpressionText(const std::string& expression) {
    // The text goes through a stream, checker and parser of its own, so nothing is carried over
    // from the run under test. Tests that compare with this result check that a record or message
    // uses the same text as the expression checks, not how that text is spelled.
    BrenStream stream{expression};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
    CExpBinTreeParser parser(first, iterator(), 1);
    parser.SetMode(37);
    parser.Parse();
    return checker.Expressions().CheckExpression(parser.GetRoot(), parser.GetRoot(), 0, 0);
}

std::string Body(const std::string& statements) { return "void f ( )\n{\n" + statements + "}\n"; }

TEST(CheckerWhile, RecordHoldsTheLinesOfHeadBodyAndEnd) {
    CheckerRun run;
    // 3 while, 4 its '{', 5-6 statements, 7 its '}'; the function body opens on line 2.
    ASSERT_EQ(run.Run("w.c", Body("    while ( x )\n    {\n        x = 1 ;\n        y = 2 ;\n    }\n    z = 3 ;\n")),
              1);
    const auto& loops = run.checker.GetWhileTable();
    ASSERT_EQ(loops.size(), 1u);
    const WhileData& loop = loops[0];
    EXPECT_EQ(loop.ordinal, 1);
    EXPECT_EQ(loop.beginLine, 3);
    EXPECT_EQ(loop.condLine, 3);
    EXPECT_EQ(loop.startLine, 4);
    EXPECT_EQ(loop.endLine, 7);
    EXPECT_EQ(loop.ownerLine, 2);
    EXPECT_EQ(loop.funSeq, 1);
    EXPECT_EQ(loop.spare, 0);
    EXPECT_EQ(loop.condText, ExpressionText("x"));
    // The walk went on after the loop: the function ends on line 9.
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 9);
    // Depth 1 is the file level. The function and the loop body each add one while they are open,
    // so any other value here means an open and a close did not pair up.
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
}

TEST(CheckerWhile, StartLineIsTheBraceEvenWhenTheFirstStatementIsLater) {
    CheckerRun run;
    ASSERT_EQ(run.Run("w.c", Body("    while ( x ) {\n\n\n        x = 1 ;\n    }\n")), 1);
    ASSERT_EQ(run.checker.GetWhileTable().size(), 1u);
    EXPECT_EQ(run.checker.GetWhileTable()[0].startLine, 3);
    EXPECT_EQ(run.checker.GetWhileTable()[0].endLine, 7);
}

TEST(CheckerWhile, BodyGetsAScopeOfItsOwnThatClosesAtItsEnd) {
    CheckerRun run;
    ASSERT_EQ(run.Run("w.c", Body("    while ( x )\n    {\n        x = 1 ;\n    }\n")), 1);
    const auto& scopes = run.checker.GetScopeMap();
    ASSERT_EQ(scopes.count(4), 1u);
    const ScopeRecord& body = scopes.at(4);
    EXPECT_EQ(body.kind, 3);
    EXPECT_EQ(body.key, 4);
    EXPECT_EQ(body.parentKey, 1);  // the function's scope
    // For this scope the field holds the line of the closing brace.
    EXPECT_EQ(body.spareInt1, 6);
    EXPECT_EQ(body.ownerId, 1);
    EXPECT_EQ(run.checker.GetScopeNameTable().count(4), 1u);
    // The body's braces open no second block scope on the same line.
    EXPECT_EQ(scopes.size(), 3u);
    // Deepest nesting: file, function and the loop body.
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).intCol42, 3);
}

// 0.5 would become zero if the value were cut to an integer, and 2 - 2 has to be calculated first.
// x - x is zero for any ordinary number, but it names a variable, so it counts as unknown and
// neither rule fires.
TEST(CheckerWhile, ConstantConditionsAreJudgedByTheirValue) {
    struct Case {
        const char* condition;
        std::optional<rules::RuleId> rule;  // endless, never entered or neither
    } cases[] = {{"1", rules::kEndlessLoop},
                 {"0", rules::kLoopNeverEntered},
                 {"0.5", rules::kEndlessLoop},
                 {"0.0", rules::kLoopNeverEntered},
                 {"2 - 2", rules::kLoopNeverEntered},
                 {"x", std::nullopt},
                 {"x - x", std::nullopt}};
    for (const Case& c : cases) {
        CheckerRun run;
        std::string body = std::string("    while ( ") + c.condition + " )\n    {\n        y = 1 ;\n    }\n";
        ASSERT_EQ(run.Run("w.c", Body(body)), 1) << c.condition;
        const std::string expected = "入口条件：" + ExpressionText(c.condition);
        auto enters = run.ViolationsOf(rules::kEndlessLoop);
        auto never = run.ViolationsOf(rules::kLoopNeverEntered);
        // An empty optional equals no rule id, so the two cases without a rule expect zero
        // violations here and on the next line.
        EXPECT_EQ(enters.size(), c.rule == rules::kEndlessLoop ? 1u : 0u) << c.condition;
        EXPECT_EQ(never.size(), c.rule == rules::kLoopNeverEntered ? 1u : 0u) << c.condition;
        // For a case without a rule this picks the never-entered list, which has just been found
        // empty, so the checks below are skipped.
        for (const auto& v : c.rule == rules::kEndlessLoop ? enters : never) {
            EXPECT_EQ(v.line, 3) << c.condition;
            EXPECT_EQ(v.kind, 39) << c.condition;
            EXPECT_EQ(v.message, expected) << c.condition;
        }
        // Only a condition that is always false marks the body as never entered.
        const auto& ranges = run.checker.GetConditionTable();
        ASSERT_EQ(ranges.size(), c.rule == rules::kLoopNeverEntered ? 1u : 0u) << c.condition;
        if (!ranges.empty()) {
            ConditionData expectedRange{};
            expectedRange.startLine = 4;
            expectedRange.endLine = 6;
            expectedRange.kind = 3;
            EXPECT_EQ(ranges[0], expectedRange) << c.condition;
        }
        // A loop that always runs and is never left: the loop entry carries the flag.
        EXPECT_EQ(run.ViolationsOf(rules::kEndlessLoopWithoutJump).size(), c.rule == rules::kEndlessLoop ? 1u : 0u)
            << c.condition;
    }
}

// The messages are written out here instead of being built with ExpressionText. A change in how
// the expression checks spell a literal therefore shows up in this test, while tests that compute
// the text would follow the change.
TEST(CheckerWhile, EntryConditionTextsOfTheLiteralsOneAndZero) {
    CheckerRun run;
    ASSERT_EQ(run.Run("w.c", Body("    while(1)\n    {\n        y = 1 ;\n    }\n    while(0)\n    {\n    }\n")), 1);
    const auto enters = run.ViolationsOf(rules::kEndlessLoop);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].line, 3);
    EXPECT_EQ(enters[0].message, "入口条件：1");
    const auto never = run.ViolationsOf(rules::kLoopNeverEntered);
    ASSERT_EQ(never.size(), 1u);
    EXPECT_EQ(never[0].line, 7);
    EXPECT_EQ(never[0].message, "入口条件：0");
    // Literals name no variable: neither is judged as a boolean.
    EXPECT_TRUE(run.ViolationsOf(rules::kNonBooleanCondition).empty());
}

// A tab counts as a blank as much as a space does. The message holds the keyword alone, without
// the condition.
TEST(CheckerWhile, BlankBeforeTheParenthesis) {
    struct Case {
        const char* head;
        bool violation;
    } cases[] = {{"while(x)", true}, {"while ( x )", false}, {"while\t(x)", false}};
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("w.c", Body(std::string("    ") + c.head + "\n    {\n    }\n")), 1) << c.head;
        auto found = run.ViolationsOf(rules::kNoBlankAfterKeyword);
        ASSERT_EQ(found.size(), c.violation ? 1u : 0u) << c.head;
        if (c.violation) {
            EXPECT_EQ(found[0].message, "while");
            EXPECT_EQ(found[0].line, 3);
        }
    }
}

TEST(CheckerWhile, NestedLoopsAreNumberedOuterFirstAndRecordedInnerFirst) {
    CheckerRun run;
    ASSERT_EQ(run.Run("w.c", Body("    while ( a )\n    {\n        while ( b )\n        {\n        }\n    }\n")), 1);
    const auto& loops = run.checker.GetWhileTable();
    ASSERT_EQ(loops.size(), 2u);
    // The inner record is appended first, once its body is done.
    EXPECT_EQ(loops[0].ordinal, 2);
    EXPECT_EQ(loops[0].beginLine, 5);
    EXPECT_EQ(loops[0].ownerLine, 4);  // the outer body's line
    EXPECT_EQ(loops[1].ordinal, 1);
    EXPECT_EQ(loops[1].beginLine, 3);
    EXPECT_EQ(loops[1].endLine, 8);
}

TEST(CheckerDo, RecordHoldsBodyTailConditionAndSemicolonLines) {
    CheckerRun run;
    // 3 do, 4 '{', 5 statement, 6 '}', 7 while ( x ), 8 ';'
    ASSERT_EQ(run.Run("d.c", Body("    do\n    {\n        x = 1 ;\n    }\n    while ( x )\n    ;\n    y = 2 ;\n")), 1);
    const auto& loops = run.checker.GetDoTable();
    ASSERT_EQ(loops.size(), 1u);
    const DoData& loop = loops[0];
    EXPECT_EQ(loop.ordinal, 1);
    EXPECT_EQ(loop.beginLine, 3);
    EXPECT_EQ(loop.startLine, 4);
    EXPECT_EQ(loop.whileLine, 6);  // the body's last line
    EXPECT_EQ(loop.condLine, 7);
    EXPECT_EQ(loop.endLine, 8);    // the ';' that ends the statement
    EXPECT_EQ(loop.ownerLine, 2);
    EXPECT_EQ(loop.funSeq, 1);
    EXPECT_EQ(loop.spare, 0);
    EXPECT_EQ(loop.condText, ExpressionText("x"));
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 10);
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    ASSERT_EQ(run.checker.GetScopeMap().count(4), 1u);
    // A do body has scope kind 6, where a while body has 3.
    EXPECT_EQ(run.checker.GetScopeMap().at(4).kind, 6);
}

TEST(CheckerDo, NestedLoopsBothTakeTheCountAtTheirEnd) {
    CheckerRun run;
    ASSERT_EQ(run.Run("d.c", Body("    do {\n        do {\n        } while ( b ) ;\n    } while ( a ) ;\n")), 1);
    const auto& loops = run.checker.GetDoTable();
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].ordinal, 2);
    EXPECT_EQ(loops[0].beginLine, 4);
    EXPECT_EQ(loops[1].ordinal, 2);
    EXPECT_EQ(loops[1].beginLine, 3);
    EXPECT_EQ(loops[1].endLine, 6);
}

TEST(CheckerDo, ConstantConditionAndBlankRulesAtTheConditionLine) {
    CheckerRun run;
    ASSERT_EQ(run.Run("d.c", Body("    do\n    {\n    }\n    while(0) ;\n    do\n    {\n    }\n    while ( 1 ) ;\n")), 1);
    auto blank = run.ViolationsOf(rules::kNoBlankAfterKeyword);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0].message, "do");
    EXPECT_EQ(blank[0].line, 6);
    auto never = run.ViolationsOf(rules::kLoopNeverEntered);
    ASSERT_EQ(never.size(), 1u);
    EXPECT_EQ(never[0].line, 6);
    EXPECT_EQ(never[0].message, "入口条件：" + ExpressionText("0"));
    auto enters = run.ViolationsOf(rules::kEndlessLoop);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].line, 10);
    // A do marks no range as never entered.
    EXPECT_TRUE(run.checker.GetConditionTable().empty());
}

TEST(CheckerDo, StatementAfterTheLoopIsWalkedAtTheLoopsDepth) {
    CheckerRun run;
    ASSERT_EQ(run.Run("d.c", Body("    do\n    {\n    }\n    while ( a ) ;\n    while ( b )\n    {\n    }\n")), 1);
    // The while after the do opens its body at depth 2, as it would without the do.
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    ASSERT_EQ(run.checker.GetWhileTable().size(), 1u);
    EXPECT_EQ(run.checker.GetWhileTable()[0].beginLine, 7);
}

// The texts stop inside a while body, inside a do body and twice inside a condition. The last one
// already shows a zero but lacks the closing parenthesis.
TEST(CheckerLoops, TextEndingInsideABodyRecordsNothingAndDoesNotCrash) {
    for (const char* text : {"void f ( )\n{\n    while ( x )\n    {\n        x = 1 ;\n",
                             "void f ( )\n{\n    do\n    {\n        x = 1 ;\n", "void f ( )\n{\n    while ( x",
                             "void f ( )\n{\n    do\n    {\n    }\n    while ( 0"}) {
        CheckerRun run;
        // The return value is left open; the checks look at the while and condition tables.
        run.Run("e.c", text);
        EXPECT_TRUE(run.checker.GetWhileTable().empty()) << text;
        EXPECT_TRUE(run.checker.GetConditionTable().empty()) << text;
    }
}

TEST(CheckerLoops, LongLinesKeepTheLineCount) {
    // A line far longer than any fixed line buffer (many statements on it), then a loop:
    // its lines stay exact.
    std::string longStatement = "   ";
    while (longStatement.size() < 9000) longStatement += " x = x + 1 ;";
    longStatement += "\n";
    CheckerRun run;
    ASSERT_EQ(run.Run("l.c", Body(longStatement + "    while ( 0 )\n    {\n    }\n")), 1);
    ASSERT_EQ(run.checker.GetWhileTable().size(), 1u);
    EXPECT_EQ(run.checker.GetWhileTable()[0].beginLine, 4);
    EXPECT_EQ(run.checker.GetWhileTable()[0].endLine, 6);
    ASSERT_EQ(run.ViolationsOf(rules::kLoopNeverEntered).size(), 1u);
    EXPECT_EQ(run.ViolationsOf(rules::kLoopNeverEntered)[0].line, 4);
}

TEST(CheckerLoops, RecordsReachTheQkFileAndReadBackEqual) {
    CheckerRun run;
    ASSERT_EQ(run.Run("q.c", Body("    while ( 0 )\n    {\n    }\n    do\n    {\n    }\n    while ( x ) ;\n")), 1);
    // The loader below reads what the run wrote, so a run that was not handed over would leave
    // nothing to compare.
    ASSERT_TRUE(run.checker.GetHandedOver());
    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    const auto& whiles = loader.GetWhileList();
    ASSERT_EQ(whiles.size(), 1u);
    EXPECT_EQ(whiles[0].ordinal, 1);
    EXPECT_EQ(whiles[0].beginLine, 3);
    EXPECT_EQ(whiles[0].condLine, 3);
    EXPECT_EQ(whiles[0].startLine, 4);
    EXPECT_EQ(whiles[0].endLine, 5);
    EXPECT_EQ(whiles[0].ownerLine, 2);
    EXPECT_EQ(whiles[0].funSeq, 1);
    const auto& dos = loader.GetDoList();
    ASSERT_EQ(dos.size(), 1u);
    EXPECT_EQ(dos[0].beginLine, 6);
    EXPECT_EQ(dos[0].startLine, 7);
    EXPECT_EQ(dos[0].whileLine, 8);
    EXPECT_EQ(dos[0].condLine, 9);
    // The semicolon stands on the condition's line here, so both are 9.
    EXPECT_EQ(dos[0].endLine, 9);
    const auto& ranges = loader.InspectTables().unreachableRanges;
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].startLine, 4);
    EXPECT_EQ(ranges[0].endLine, 5);
    EXPECT_EQ(ranges[0].kind, 3);
}

// At 3000 levels the run must give up with a result of 0 and hand nothing over.
TEST(CheckerLoops, DeepNestingFailsTheFileCleanly) {
    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "while ( x ) {\n";
    for (int i = 0; i < 3000; ++i) deep += "}\n";
    CheckerRun run;
    EXPECT_EQ(run.Run("deep.c", Body(deep)), 0);
    EXPECT_TRUE(run.checker.GetParseFailed());
    EXPECT_FALSE(run.checker.GetHandedOver());

    // Twenty pairs of a do with a while inside make 40 levels. The first brace of each closing
    // pair ends the while, the second ends the do. This keeps the nesting bound from being set so
    // low that ordinary code fails.
    std::string moderate;
    for (int i = 0; i < 20; ++i) moderate += "do {\nwhile ( x ) {\n";
    for (int i = 0; i < 20; ++i) moderate += "}\n} while ( y ) ;\n";
    CheckerRun ok;
    ASSERT_EQ(ok.Run("moderate.c", Body(moderate)), 1);
    EXPECT_EQ(ok.checker.GetWhileTable().size(), 20u);
    EXPECT_EQ(ok.checker.GetDoTable().size(), 20u);
    EXPECT_EQ(ok.checker.GetNestingDepth(), 1);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
