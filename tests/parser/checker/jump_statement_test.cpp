// Jump statements: the goto, break, continue and return records with the lines the flow
// graph draws their edges from, their rules, the loop exits counted from them, and what
// reaches .qk and .ret and reads back through the loader.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "checker_test_util.h"
#include "statement_test_text.h"
#include "model/loader/flow_data_loader.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

constexpr auto Body = checker_test::FunctionBody;
constexpr auto ExpressionText = checker_test::CheckedText;

TEST(CheckerJumpGoto, RecordsTheGotoWithItsBlockDepthAndLabel) {
    CheckerRun run;
    // 3 while, 4 its '{', 5 goto, 6 '}', 7 the label, 8 its statement, 9 the function's '}'.
    ASSERT_EQ(run.Run("g.c", Body("    while ( x )\n    {\n        goto out ;\n    }\nout :\n    x = 1 ;\n")), 1);
    ASSERT_EQ(run.checker.GetGotoTable().size(), 1u);
    GotoData expected;
    expected.ownerLine = 4;
    expected.gotoLine = 5;
    // The function body counts as level 1 and the while body as level 2.
    expected.nestLevel = 2;
    expected.targetLabel = "out";
    EXPECT_EQ(run.checker.GetGotoTable()[0], expected);
    auto gotos = run.ViolationsOf(rules::kGotoStatement);
    ASSERT_EQ(gotos.size(), 1u);
    EXPECT_EQ(gotos[0].line, 5);
    EXPECT_EQ(gotos[0].message, "goto");
    EXPECT_EQ(gotos[0].kind, 39);
    // The walk went on after the goto's ';': the label and the function's end were seen.
    ASSERT_EQ(run.checker.GetLabelTable().count("out"), 1u);
    EXPECT_EQ(run.checker.GetLabelTable().find("out")->second.labelLine, 7);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 9);

    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    ASSERT_EQ(loader.GetGotoList().size(), 1u);
    EXPECT_EQ(loader.GetGotoList()[0], expected);
}

// The two texts differ only in the goto statement, so subtracting the totals removes what the
// label and the assignment contribute. Both run modes must give the same difference.
TEST(CheckerJumpGoto, CountsOnceAmongTheOperatorsInEveryMode) {
    for (int mode : {1, 0}) {
        CheckerRun without;
        ASSERT_EQ(without.Run("g.c", Body("out :\n    x = 1 ;\n"), mode, 0), 1);
        CheckerRun with;
        ASSERT_EQ(with.Run("g.c", Body("    goto out ;\nout :\n    x = 1 ;\n"), mode, 0), 1);
        // The whole statement adds exactly one: its label and its ';' must not raise the total as
        // well.
        EXPECT_EQ(with.checker.GetTotalOperatorCount() - without.checker.GetTotalOperatorCount(), 1) << mode;
        EXPECT_EQ(with.checker.GetDistinctOperatorSet().count("goto"), 1u) << mode;
    }
}

TEST(CheckerJumpBreak, TargetsTheInnermostLoopOrCaseScope) {
    struct Case {
        const char* name;
        const char* statements;
        // The rows fill this record by position, so a change in the order of its fields shifts the
        // expected values without a compile error. Kinds in the rows are 3 for a while, 6 for a do
        // and 8 for the function. The last value is 15 in a braced loop body but 3 where the break
        // is itself the body.
        BreakData expected;  // owner line, exit line, break line, exit kind, owner kind, context
    } cases[] = {
        {"while body", "    while ( x )\n    {\n        break ;\n    }\n", {4, 4, 5, 3, 3, 15}},
        {"block in while", "    while ( x )\n    {\n        {\n            break ;\n        }\n    }\n", {4, 4, 6, 3, 3, 15}},
        {"do body", "    do\n    {\n        break ;\n    }\n    while ( x ) ;\n", {4, 4, 5, 6, 6, 15}},
        {"while in do",
         "    do\n    {\n        while ( x )\n        {\n            break ;\n        }\n    }\n    while ( y ) ;\n",
         {6, 6, 7, 3, 3, 15}},
        {"unbraced while", "    while ( x )\n        break ;\n", {4, 4, 4, 3, 3, 3}},
        // No loop: the function's scope is the innermost, there is no target.
        {"no loop", "    break ;\n", {1, -1, 3, 0, 8, 8}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("b.c", Body(c.statements)), 1) << c.name;
        // Must stop on failure, because the next line reads the first record.
        ASSERT_EQ(run.checker.GetBreakTable().size(), 1u) << c.name;
        EXPECT_EQ(run.checker.GetBreakTable()[0], c.expected) << c.name;
        EXPECT_TRUE(run.ViolationsOf(rules::kContinueStatement).empty()) << c.name;

        CFlowDataLoader loader;
        loader.LoadFlowFile(run.checker.GetAuxBase());
        // The whole table is compared after the round trip, including the -1 that marks a break
        // without a target.
        EXPECT_EQ(loader.GetBreakList(), run.checker.GetBreakTable()) << c.name;
    }
}

TEST(CheckerJumpContinue, TargetsTheInnermostLoop) {
    struct Case {
        const char* name;
        const char* statements;
        ContinueData expected;  // block line, loop line, continue line, loop kind
    } cases[] = {
        {"while body", "    while ( x )\n    {\n        continue ;\n    }\n", {4, 4, 5, 3}},
        {"do body", "    do\n    {\n        continue ;\n    }\n    while ( x ) ;\n", {4, 4, 5, 6}},
        {"block in while", "    while ( x )\n    {\n        {\n            continue ;\n        }\n    }\n", {4, 4, 6, 3}},
        {"while in do",
         "    do\n    {\n        while ( x )\n        {\n            continue ;\n        }\n    }\n    while ( y ) ;\n",
         {6, 6, 7, 3}},
        {"no loop", "    continue ;\n", {2, -1, 3, 0}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("c.c", Body(c.statements)), 1) << c.name;
        const auto& table = run.checker.GetContinueTable();
        ASSERT_EQ(table.size(), 1u) << c.name;
        // The table is keyed by the continue's own line, so the key has to agree with the line
        // stored in the record.
        EXPECT_EQ(table.begin()->first, c.expected.continueLine) << c.name;
        EXPECT_EQ(table.begin()->second, c.expected) << c.name;
        // The variable has the same name as the namespace, but a name before "::" is looked up
        // only among namespaces and types, so the argument still means the namespace.
        auto rules = run.ViolationsOf(rules::kContinueStatement);
        ASSERT_EQ(rules.size(), 1u) << c.name;
        EXPECT_EQ(rules[0].line, c.expected.continueLine) << c.name;
        EXPECT_EQ(rules[0].message, "continue") << c.name;

        CFlowDataLoader loader;
        loader.LoadFlowFile(run.checker.GetAuxBase());
        EXPECT_EQ(loader.GetContinueMap(), table) << c.name;
    }
}

// The three rules build on the number of exits of a loop: none gives 1018 if the loop always runs,
// one or more gives 1154, and from two on 1358 is added. So "two breaks" expects 1154 and 1358
// together. A goto counts only if its label lies outside the loop.
TEST(CheckerJumpLoopExits, BreaksAndGotosLeavingALoopThatAlwaysRuns) {
    struct Case {
        const char* name;
        const char* statements;
        bool neverLeft;  // 1018
        bool left;       // 1154
        bool leftTwice;  // 1358
    } cases[] = {
        {"no exit", "    while ( 1 )\n    {\n        x = 1 ;\n    }\n", true, false, false},
        {"break", "    while ( 1 )\n    {\n        if ( x )\n        {\n            break ;\n        }\n    }\n", false, true,
         false},
        {"two breaks",
         "    while ( 1 )\n    {\n        if ( x )\n        {\n            break ;\n        }\n        if ( y )\n"
         "        {\n            break ;\n        }\n    }\n",
         false, true, true},
        {"goto after the loop", "    while ( 1 )\n    {\n        goto out ;\n    }\nout :\n    x = 1 ;\n", false, true,
         false},
        {"goto inside the loop", "    while ( 1 )\n    {\n        goto in ;\nin :\n        x = 1 ;\n    }\n", true, false,
         false},
        // The break leaves the inner loop (its 1154), never the outer one (1018).
        {"break of an inner loop",
         "    while ( 1 )\n    {\n        while ( x )\n        {\n            break ;\n        }\n    }\n", true, true,
         false},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("e.c", Body(c.statements)), 1) << c.name;
        auto neverLeft = run.ViolationsOf(rules::kEndlessLoopWithoutJump);
        ASSERT_EQ(neverLeft.size(), c.neverLeft ? 1u : 0u) << c.name;
        if (!neverLeft.empty()) {
            EXPECT_EQ(neverLeft[0].line, 4) << c.name;  // the outer body's line
        }
        // The rule fires once for a loop and not once for each jump: two breaks still give a
        // single report.
        EXPECT_EQ(run.ViolationsOf(rules::kLoopWithJump).size(), c.left ? 1u : 0u) << c.name;
        EXPECT_EQ(run.ViolationsOf(rules::kLoopWithSeveralJumps).size(), c.leftTwice ? 1u : 0u) << c.name;
    }
}

TEST(CheckerJumpLoopExits, CountJumpRecordsCountsBreaksAndGotosOutOfTheLoop) {
    CheckerRun run;
    // 3 while, 4 '{' ... 17 '}'; two breaks, a goto out (13) and a goto to a label inside
    // the loop (14 -> 15); the function ends on line 20.
    const std::string body =
        "    while ( x )\n    {\n        if ( a )\n        {\n            break ;\n        }\n"
        "        if ( b )\n        {\n            break ;\n        }\n        goto out ;\n        goto inner ;\n"
        "inner :\n        x = 2 ;\n    }\nout :\n    x = 1 ;\n";
    ASSERT_EQ(run.Run("n.c", Body(body)), 1);
    // These assertions pin the line numbers that are passed to CountJumpRecords below. If the text
    // is edited, they fail first and point at the cause.
    ASSERT_EQ(run.checker.GetFunctionTable().at(1).endLine, 20);
    ASSERT_EQ(run.checker.GetWhileTable().size(), 1u);
    ASSERT_EQ(run.checker.GetWhileTable()[0].startLine, 4);
    ASSERT_EQ(run.checker.GetWhileTable()[0].endLine, 17);
    EXPECT_EQ(run.checker.Declarations().CountJumpRecords(4, 17, 1, 20), 3);
    // A loop that holds neither the breaks' target nor the gotos counts nothing.
    EXPECT_EQ(run.checker.Declarations().CountJumpRecords(6, 8, 1, 20), 0);
}

// Label names are unique only within a function, so a search by name alone may end at the label of
// another one. The first text has g's label outside its loop, the second has it inside.
TEST(CheckerJumpLoopExits, TheLabelIsTheOneOfTheCurrentFunction) {
    // f has a label "out" first; g's goto out leaves g's loop for g's own label "out".
    const std::string text =
        "void f ( )\n{\nout :\n    x = 1 ;\n}\n\n"
        "void g ( )\n{\n    while ( 1 )\n    {\n        goto out ;\n    }\nout :\n    x = 2 ;\n}\n";
    CheckerRun run;
    ASSERT_EQ(run.Run("l.c", text), 1);
    // Both labels are kept under the same name, so a lookup has to tell the functions apart
    // itself.
    ASSERT_EQ(run.checker.GetLabelTable().count("out"), 2u);
    EXPECT_TRUE(run.ViolationsOf(rules::kEndlessLoopWithoutJump).empty());
    auto left = run.ViolationsOf(rules::kLoopWithJump);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].line, 10);

    // The other way round: g's goto stays inside its loop although f has a label of that
    // name outside every loop.
    const std::string inside =
        "void f ( )\n{\nout :\n    x = 1 ;\n}\n\n"
        "void g ( )\n{\n    while ( 1 )\n    {\nout :\n        goto out ;\n    }\n}\n";
    CheckerRun second;
    ASSERT_EQ(second.Run("l.c", inside), 1);
    EXPECT_EQ(second.ViolationsOf(rules::kEndlessLoopWithoutJump).size(), 1u);
    EXPECT_TRUE(second.ViolationsOf(rules::kLoopWithJump).empty());
}

// The kind joins two facts: 2 means no value, wherever the return stands; with a value it is 0
// directly in the function body and 1 anywhere deeper. A plain block raises the depth to 2 but
// does not become the owner: the block line stays 2 and the block kind 8, those of the function.
TEST(CheckerJumpReturn, RecordsKindLinesDepthAndBlock) {
    struct Case {
        const char* name;
        const char* statements;
        // The kind of the return itself, not to be mixed up with blockKind, which uses the numbers
        // of scopes: 3 for a while and 8 for the function.
        int kind;
        const char* expression;  // null: no value
        int line;
        int depth;
        int blockLine;
        int blockKind;
    } cases[] = {
        {"without value", "    return ;\n", 2, nullptr, 3, 1, 2, 8},
        {"value in the body", "    return x ;\n", 0, "x", 3, 1, 2, 8},
        {"value in a loop", "    while ( x )\n    {\n        return x + 1 ;\n    }\n", 1, "x + 1", 5, 2, 4, 3},
        {"no value in an unbraced loop", "    while ( x )\n        return ;\n", 2, nullptr, 4, 2, 4, 3},
        {"value in a block", "    {\n        return x ;\n    }\n", 1, "x", 4, 2, 2, 8},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("r.c", Body(c.statements)), 1) << c.name;
        const auto& returns = run.checker.GetFunctionTable().at(1).returns;
        ASSERT_EQ(returns.size(), 1u) << c.name;
        const RetData& r = returns[0];
        EXPECT_EQ(r.index, 1) << c.name;
        // The field names do not tell what they hold here: intCol12 carries the kind, spare the
        // depth and intCol42 the kind of the enclosing block.
        EXPECT_EQ(r.intCol12, c.kind) << c.name;
        EXPECT_EQ(r.funId, 1) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_EQ(r.endLine, c.line) << c.name;
        EXPECT_EQ(r.spare, c.depth) << c.name;
        EXPECT_EQ(r.ownerLine, c.blockLine) << c.name;
        EXPECT_EQ(r.intCol42, c.blockKind) << c.name;
        // A null expression must be turned into an empty string first, because it cannot be used
        // as text for the comparison.
        EXPECT_EQ(r.text, c.expression == nullptr ? std::string() : ExpressionText(c.expression)) << c.name;
        auto bare = run.ViolationsOf(rules::kReturnWithoutValue);
        ASSERT_EQ(bare.size(), c.expression == nullptr ? 1u : 0u) << c.name;
        if (!bare.empty()) {
            EXPECT_EQ(bare[0].line, c.line) << c.name;
            EXPECT_EQ(bare[0].message, "return") << c.name;
        }

        // The .ret record reads back with the same kind, lines, block and text.
        CFlowDataLoader loader;
        // The loader fills records of the same type, so they can be checked against the same row.
        // The depth in spare and the funId are not among the fields compared here.
        std::vector<RetData> read = loader.ReadRetRecords(run.checker.GetAuxBase() + ".ret", 1);
        ASSERT_EQ(read.size(), 1u) << c.name;
        EXPECT_EQ(read[0].index, 1) << c.name;
        EXPECT_EQ(read[0].intCol12, c.kind) << c.name;
        EXPECT_EQ(read[0].line, c.line) << c.name;
        EXPECT_EQ(read[0].endLine, c.line) << c.name;
        EXPECT_EQ(read[0].ownerLine, c.blockLine) << c.name;
        EXPECT_EQ(read[0].intCol42, c.blockKind) << c.name;
        EXPECT_EQ(read[0].text, r.text) << c.name;
    }
}

TEST(CheckerJumpReturn, SeveralReturnsAreNumberedAndTheWalkGoesOn) {
    CheckerRun run;
    ASSERT_EQ(run.Run("r.c", Body("    if ( x )\n    {\n        return ;\n    }\n    return ;\n") +
                                 "\nvoid g ( )\n{\n    return ;\n}\n"),
              1);
    const auto& first = run.checker.GetFunctionTable().at(1).returns;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].index, 1);
    EXPECT_EQ(first[0].line, 5);
    EXPECT_EQ(first[1].index, 2);
    EXPECT_EQ(first[1].line, 7);
    // The second function's list starts afresh.
    const auto& second = run.checker.GetFunctionTable().at(2).returns;
    ASSERT_EQ(second.size(), 1u);
    // The index starts again at 1 for g, so a return is identified only by funId and index
    // together.
    EXPECT_EQ(second[0].index, 1);
    EXPECT_EQ(second[0].funId, 2);
    // Findings are collected over the whole run, unlike the lists of returns: two from f and one
    // from g.
    EXPECT_EQ(run.ViolationsOf(rules::kReturnWithoutValue).size(), 3u);
}

// A double returned where a pointer to int is declared is reported in mode 1 only. Mode 0 gets the
// same text and must stay silent.
TEST(CheckerJumpReturn, ReturnedTypeAgainstTheDeclaredOneOnlyInRunModeOne) {
    const std::string text = "int * f ( double d )\n{\n    return d ;\n}\n";
    CheckerRun mode1;
    ASSERT_EQ(mode1.Run("t.c", text), 1);
    auto mismatches = mode1.ViolationsOf(rules::kReturnTypeMismatch);
    ASSERT_EQ(mismatches.size(), 1u);
    EXPECT_EQ(mismatches[0].line, 3);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this text.
    EXPECT_EQ(mismatches[0].message.rfind("返回值类型：", 0), 0u) << mismatches[0].message;
    // The returned type comes after a comma, so searching for ",double" finds that part of the
    // message and not just the word anywhere.
    EXPECT_NE(mismatches[0].message.find(",double"), std::string::npos) << mismatches[0].message;

    CheckerRun mode0;
    ASSERT_EQ(mode0.Run("t.c", text, 0, 0), 1);
    EXPECT_TRUE(mode0.ViolationsOf(rules::kReturnTypeMismatch).empty());

    // Two returns that fit: an int for an int, and the constant 0, which C accepts as a null
    // pointer for any pointer type.
    for (const char* fits : {"int f ( int n )\n{\n    return n ;\n}\n", "int * f ( int n )\n{\n    return 0 ;\n}\n"}) {
        CheckerRun run;
        ASSERT_EQ(run.Run("t.c", fits), 1) << fits;
        EXPECT_TRUE(run.ViolationsOf(rules::kReturnTypeMismatch).empty()) << fits;
    }
}

// The rules apply to a variable returned by itself: "g + 1" gives nothing although g is at file
// scope. Parentheses do not hide the variable, however many there are. A parameter is reported
// only if the function writes through it, which is why the same function appears with and without
// "* p = 1 ;".
TEST(CheckerJumpReturn, RulesOnTheReturnedVariable) {
    struct Case {
        const char* name;
        const char* text;
        // An empty value equals no rule in the comparison below, so such a row expects zero
        // findings from all four.
        std::optional<rules::RuleId> rule;  // empty: none of the four
        // The wording depends on the rule: "return g" with the keyword for three of them, but only
        // the variable's name for a returned local address.
        const char* message;
        int line;
    } cases[] = {
        {"file-scope variable", "int g ;\nint f ( )\n{\n    return g ;\n}\n", rules::kReturnedGlobal, "return g", 4},
        {"parameter written through", "int * f ( int * p )\n{\n    * p = 1 ;\n    return p ;\n}\n",
         rules::kReturnedWrittenParameter, "return p", 4},
        {"parameter not written", "int * f ( int * p )\n{\n    return p ;\n}\n", std::nullopt, "", 0},
        {"static local", "int f ( )\n{\n    static int s = 0 ;\n    return s ;\n}\n", rules::kReturnedStaticLocal,
         "return s", 4},
        {"address of a local", "int * f ( )\n{\n    int n ;\n    return & n ;\n}\n", rules::kReturnedLocalAddress, "n",
         4},
        {"local pointer in parentheses", "int * f ( )\n{\n    int * q ;\n    return ( ( ( q ) ) ) ;\n}\n",
         rules::kReturnedLocalAddress, "q", 4},
        {"plain local", "int f ( )\n{\n    int n ;\n    return n ;\n}\n", std::nullopt, "", 0},
        {"an expression of a global", "int g ;\nint f ( )\n{\n    return g + 1 ;\n}\n", std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("v.c", c.text), 1) << c.name;
        // Each text is checked against all four rules, so a row also proves that no second rule
        // fires next to the expected one.
        for (rules::RuleId rule : {rules::kReturnedWrittenParameter, rules::kReturnedStaticLocal,
                                   rules::kReturnedGlobal, rules::kReturnedLocalAddress}) {
            auto found = run.ViolationsOf(rule);
            ASSERT_EQ(found.size(), rule == c.rule ? 1u : 0u) << c.name << " " << rule;
            if (!found.empty()) {
                EXPECT_EQ(found[0].message, c.message) << c.name;
                EXPECT_EQ(found[0].line, c.line) << c.name;
                EXPECT_EQ(found[0].kind, 39) << c.name;
            }
        }
    }
}

// The rules do not exclude each other: s is static and also a local pointer, so one return gives
// two findings, worded "return s" and "s".
TEST(CheckerJumpReturn, AStaticLocalPointerGivesBothLocalRules) {
    CheckerRun run;
    ASSERT_EQ(run.Run("v.c", "char * f ( )\n{\n    static char * s ;\n    return s ;\n}\n"), 1);
    auto statics = run.ViolationsOf(rules::kReturnedStaticLocal);
    ASSERT_EQ(statics.size(), 1u);
    EXPECT_EQ(statics[0].message, "return s");
    auto pointers = run.ViolationsOf(rules::kReturnedLocalAddress);
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].message, "s");
}

TEST(CheckerJumpStatements, CutOffAtTheEndOfTheTextEndsTheWalkCleanly) {
    for (const char* tail : {"    goto", "    return", "    return x", "    break", "    continue", "    goto out"}) {
        CheckerRun run;
        // The result is left untested, as the outcome may differ from one tail to the next.
        run.Run("cut.c", std::string("void f ( )\n{\n") + tail);
        // Whatever the outcome, nothing is left half recorded past the text.
        EXPECT_LE(run.checker.GetCurrentLine(), 3) << tail;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
