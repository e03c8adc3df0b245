// For loops: the head read clause by clause, the rules of each clause, the record and
// the lines the flow graph is built from, and the .for file's order of texts.
#include <gtest/gtest.h>

#include <cstdio>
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

std::vector<int> LinesOf(const std::vector<ViolationEntry>& found) {
    std::vector<int> lines;
    for (const auto& v : found) lines.push_back(v.line);
    return lines;
}

TEST(CheckerFor, EmptyHeadGivesItsRulesAtTheSemicolonAndTheParenthesis) {
    // The first ';' on line 3, the second on 4, the ')' on 5; the body from line 6.
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( ;\n    ;\n    )\n    {\n        x = 1 ;\n    }\n")), 1);
    EXPECT_EQ(LinesOf(run.ViolationsOf(1180)), std::vector<int>{3});
    EXPECT_EQ(LinesOf(run.ViolationsOf(1316)), (std::vector<int>{3, 5}));
    EXPECT_EQ(LinesOf(run.ViolationsOf(1181)), std::vector<int>{5});
    auto always = run.ViolationsOf(1012);
    ASSERT_EQ(always.size(), 1u);
    EXPECT_EQ(always[0].line, 3);
    EXPECT_EQ(always[0].message, "for");
    for (int rule : {1180, 1181, 1316}) {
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
    EXPECT_EQ(LinesOf(run.ViolationsOf(1018)), std::vector<int>{6});
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    EXPECT_EQ(run.checker.GetScopeMap().at(6).kind, 4);
}

TEST(CheckerFor, HeadWrittenWithoutBlanks) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody(Loop("for(;;)"))), 1);
    for (int rule : {1260, 1180, 1316, 1012, 1181}) {
        auto found = run.ViolationsOf(rule);
        ASSERT_EQ(found.size(), 1u) << rule;  // 1316 twice on one line is kept once
        EXPECT_EQ(found[0].line, 3) << rule;
        EXPECT_EQ(found[0].message, "for") << rule;
    }
}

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
    for (int rule : {1180, 1181, 1012, 1069, 1182, 1183, 1294, 1311, 1260}) {
        EXPECT_TRUE(run.ViolationsOf(rule).empty()) << rule;
    }
    EXPECT_TRUE(run.ViolationsOf(1018).empty());
}

TEST(CheckerFor, ClauseRules) {
    struct Case {
        const char* head;
        int rule;
        int count;  // how often the rule is recorded
    } cases[] = {
        {"for ( ; i < n ; i ++ )", 1180, 1},
        {"for ( ; i < n ; i ++ )", 1012, 0},
        {"for ( i = 0 ; ; i ++ )", 1012, 1},
        {"for ( i = 0 ; ; i ++ )", 1088, 0},
        {"for ( i = 0 ; i < n ; )", 1181, 0},
        {"for ( i = 0 , j = 0 ; i < n ; i ++ )", 1311, 1},
        {"for ( i = 0 ; i < n ; i ++ , j ++ )", 1311, 1},
        {"for ( i = f ( ) ; i < n ; i ++ )", 1182, 1},
        {"for ( i = 0 ; i < n ; i ++ )", 1182, 0},
        {"for ( int i = 0 ; i < n ; i ++ )", 1182, 0},
        {"for ( i = 0 ; i < n ; i = i + j * k )", 1183, 1},
        {"for ( i = 0 ; i < n ; i += 2 )", 1183, 0},
        {"for ( i = 0 ; i & n ; i ++ )", 1088, 1},
        {"for ( i = 0 ; i | n ; i ++ )", 1089, 1},
        {"for ( i = 0 ; a + b * ( c - d ) > i ; i ++ )", 1312, 1},
        {"for(i = 0 ; i < n ; i ++ )", 1260, 1},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("f.c", FunctionBody(Loop(c.head))), 1) << c.head;
        auto found = run.ViolationsOf(c.rule);
        EXPECT_EQ(static_cast<int>(found.size()), c.count) << c.head << " " << c.rule;
        for (const auto& v : found) EXPECT_EQ(v.line, 3) << c.head << " " << c.rule;
        ASSERT_EQ(run.checker.GetForTable().size(), 1u) << c.head;
    }
}

TEST(CheckerFor, EmptyConditionBetweenClausesAndEmptyStep) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody(Loop("for ( i = 0 ; ; i ++ )"))), 1);
    auto always = run.ViolationsOf(1012);
    ASSERT_EQ(always.size(), 1u);
    EXPECT_EQ(always[0].message, "入口条件：");

    // A step left empty after a condition: the step line is the ')' line, no 1181.
    CheckerRun noStep;
    ASSERT_EQ(noStep.Run("f.c", FunctionBody("    for ( i = 0 ; i < n ;\n    )\n    {\n        x = 1 ;\n    }\n")), 1);
    ASSERT_EQ(noStep.checker.GetForTable().size(), 1u);
    EXPECT_EQ(noStep.checker.GetForTable().begin()->second.incrLine, 4);
    EXPECT_TRUE(noStep.ViolationsOf(1181).empty());
}

TEST(CheckerFor, NoBlankAfterTheSeparators) {
    CheckerRun run;
    // The first ';' and the token after it on line 3, the second pair on line 4.
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( i = 0 ;i < n\n    ;i ++ )\n    {\n        x = 1 ;\n    }\n")), 1);
    auto found = run.ViolationsOf(1294);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].message, CheckedText("i = 0"));
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].message, CheckedText("i < n"));
}

TEST(CheckerFor, ConstantConditionsAreJudgedByTheirValue) {
    struct Case {
        const char* condition;
        int rule;  // 1012, 1069 or 0
    } cases[] = {{"1", 1012}, {"0", 1069}, {"0.5", 1012}, {"0.0", 1069}, {"i < n", 0}};
    for (const Case& c : cases) {
        CheckerRun run;
        // Condition on line 3, step on line 4, body 5 to 7.
        const std::string text = std::string("    for ( i = 0 ; ") + c.condition + " ;\n    i ++ )\n    {\n        x = 1 ;\n    }\n";
        ASSERT_EQ(run.Run("f.c", FunctionBody(text)), 1) << c.condition;
        auto enters = run.ViolationsOf(1012);
        auto never = run.ViolationsOf(1069);
        EXPECT_EQ(enters.size(), c.rule == 1012 ? 1u : 0u) << c.condition;
        EXPECT_EQ(never.size(), c.rule == 1069 ? 1u : 0u) << c.condition;
        for (const auto& v : c.rule == 1012 ? enters : never) {
            EXPECT_EQ(v.line, 3) << c.condition;
            EXPECT_EQ(v.message, "入口条件：" + CheckedText(c.condition)) << c.condition;
        }
        const auto& ranges = run.checker.GetConditionTable();
        ASSERT_EQ(ranges.size(), c.rule == 1069 ? 1u : 0u) << c.condition;
        if (!ranges.empty()) {
            // After the body: from the step line to the loop's end.
            EXPECT_EQ(ranges[0].startLine, 4);
            EXPECT_EQ(ranges[0].endLine, 7);
            EXPECT_EQ(ranges[0].kind, 4);
        }
        EXPECT_EQ(run.ViolationsOf(1018).size(), c.rule == 1012 ? 1u : 0u) << c.condition;
    }
}

TEST(CheckerFor, NestedLoopsKeepTheirOwnConstantTrueFlag) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody("    for ( ; ; )\n    {\n        for ( i = 0 ; i < n ; i ++ )\n        {\n"
                                          "            x = 1 ;\n        }\n    }\n")),
              1);
    ASSERT_EQ(run.checker.GetForTable().size(), 2u);
    // Only the outer body (line 4) is always run and never left.
    EXPECT_EQ(LinesOf(run.ViolationsOf(1018)), std::vector<int>{4});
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
    for (const auto& [id, variable] : run.checker.GetVariableTable()) {
        if (variable.name == "i") {
            found = true;
            EXPECT_EQ(variable.typeText, "int");
            EXPECT_EQ(variable.intCol18, 3);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(run.ViolationsOf(1325).empty());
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
        const ForData& loop = run.checker.GetForTable().begin()->second;
        EXPECT_EQ(loop.startLine, 4) << head;
        EXPECT_EQ(loop.endLine, 9) << head;
        ASSERT_EQ(run.checker.GetIfTable().size(), 1u) << head;
        EXPECT_EQ(run.checker.GetIfTable()[0].beginLine, 5) << head;
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 10) << head;
    }
}

TEST(CheckerFor, ForFileListsTheStepBeforeTheCondition) {
    CheckerRun run;
    ASSERT_EQ(run.Run("f.c", FunctionBody(Loop("for ( i = 0 ; i < n ; i ++ )") + Loop("for ( ; ; )"))), 1);
    ASSERT_TRUE(run.checker.GetHandedOver());
    std::string expected;
    char line[256];
    std::snprintf(line, sizeof line, "%6d%6d%50s%50s %s", 1, 3, CheckedText("i = 0").c_str(), CheckedText("i ++").c_str(),
                  CheckedText("i < n").c_str());
    expected += line;
    std::snprintf(line, sizeof line, "\n%6d%6d%50s%50s %s", 2, 7, "", "", "");
    expected += line;
    auto written = platform::ReadFile(run.checker.GetAuxBase() + ".for");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, expected);

    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    const auto loops = loader.GetForMap();
    ASSERT_EQ(loops.size(), 2u);
    const ForData& first = loops.begin()->second;
    EXPECT_EQ(first.beginLine, 3);
    EXPECT_EQ(first.startLine, 4);
    EXPECT_EQ(first.endLine, 6);
}

TEST(CheckerFor, TextEndingInsideAHeadOrBodyRecordsNothingAndDoesNotCrash) {
    for (const char* text : {"void f ( )\n{\n    for ( i = 0 ; i < n ; i ++ )\n    {\n        x = 1 ;\n",
                             "void f ( )\n{\n    for ( i = 0 ; i <", "void f ( )\n{\n    for ( ;", "void f ( )\n{\n    for",
                             "void f ( )\n{\n    for ( ; ;"}) {
        CheckerRun run;
        run.Run("e.c", text);
        EXPECT_TRUE(run.checker.GetForTable().empty()) << text;
        // What the walk pushed for the bodies it was in is given back.
        EXPECT_TRUE(run.checker.GetScopeStack().empty()) << text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
