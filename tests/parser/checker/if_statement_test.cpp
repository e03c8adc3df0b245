// If statements and their else and else-if branches: the records and the lines the flow
// graph is built from, the rules of heads, bodies and chains, constant conditions judged by
// their value, and what reaches the .qk file and comes back through the loader.
#include <gtest/gtest.h>

#include <string>

#include "checker_test_util.h"
#include "model/loader/flow_data_loader.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckedText;
using checker_test::CheckerRun;
using checker_test::FunctionBody;

// 3 if, 4 '{', 5 '}', 6 else if, 7 '{', 8 '}', 9 else, 10 '{', 11 statement, 12 '}'.
const char* kChain =
    "    if ( a )\n    {\n    }\n    else if ( b )\n    {\n    }\n    else\n    {\n        c = 1 ;\n    }\n";

TEST(CheckerIf, RecordHoldsTheLinesOfHeadBodyAndEnd) {
    CheckerRun run;
    ASSERT_EQ(run.Run("i.c", FunctionBody("    if ( x )\n    {\n        x = 1 ;\n    }\n    y = 2 ;\n")), 1);
    const auto& ifs = run.checker.GetIfTable();
    ASSERT_EQ(ifs.size(), 1u);
    // The braces give the fields not set below a definite value, so the comparison of the whole
    // record further down does not depend on leftovers.
    IfData expected{};
    expected.beginLine = 3;
    expected.condLine = 3;   // the line of the '('
    expected.startLine = 4;  // the body's '{'
    expected.endLine = 6;    // the body's '}'
    expected.ownerLine = 2;
    expected.funSeq = 1;
    expected.condText = CheckedText("x");
    EXPECT_EQ(ifs[0], expected);
    EXPECT_TRUE(run.checker.GetElseTable().empty());
    EXPECT_TRUE(run.checker.GetElseIfTable().empty());
    // The body's scope closes at the token after its '}'.
    ASSERT_EQ(run.checker.GetScopeMap().count(4), 1u);
    // Scopes are looked up by the line of their '{'. Kind 1 stands for the body of an if; the
    // chain test below expects 42 for an else if and 2 for an else.
    EXPECT_EQ(run.checker.GetScopeMap().at(4).kind, 1);
    EXPECT_EQ(run.checker.GetScopeMap().at(4).spareInt1, 7);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 8);
    // One if that holds no other counts as depth 1.
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
}

TEST(CheckerIf, ChainRecordsLinkEachBranchToTheIfAndToTheBranchBefore) {
    CheckerRun run;
    ASSERT_EQ(run.Run("i.c", FunctionBody(kChain)), 1);
    const auto& ifs = run.checker.GetIfTable();
    ASSERT_EQ(ifs.size(), 1u);
    // What follows the if is an else if, not a plain else, and that is enough to set the flag.
    EXPECT_TRUE(ifs[0].hasElse);
    EXPECT_EQ(ifs[0].beginLine, 3);
    EXPECT_EQ(ifs[0].endLine, 5);

    const auto& elseIfs = run.checker.GetElseIfTable();
    ASSERT_EQ(elseIfs.size(), 1u);
    ElseIfData elseIf{};
    elseIf.beginLine = 6;
    elseIf.condLine = 6;
    elseIf.startLine = 7;
    elseIf.endLine = 8;
    elseIf.ownerLine = 2;
    elseIf.hasElse = true;
    elseIf.condText = CheckedText("b");
    elseIf.ifBeginLine = 3;
    elseIf.funSeq = 1;
    // For the first else if the branch before is the if itself, so this equals ifBeginLine. The
    // else below shows the two links apart: 3 for the if and 6 for the else if.
    elseIf.prevBeginLine = 3;
    EXPECT_EQ(elseIfs[0], elseIf);

    const auto& elses = run.checker.GetElseTable();
    ASSERT_EQ(elses.size(), 1u);
    ElseData plain{};
    plain.ordinal = 1;
    plain.beginLine = 9;
    plain.startLine = 10;
    plain.endLine = 12;
    plain.ifBeginLine = 3;
    plain.ownerLine = 2;
    plain.prevBeginLine = 6;  // the else of the else if
    plain.funSeq = 1;
    EXPECT_EQ(elses[0], plain);

    // An else if body has a scope kind of its own, so it can be told from the if body, kind 1, and
    // from the else body, kind 2.
    EXPECT_EQ(run.checker.GetScopeMap().at(7).kind, 42);
    EXPECT_EQ(run.checker.GetScopeMap().at(10).kind, 2);
    EXPECT_TRUE(run.ViolationsOf(rules::kElseIfWithoutElse).empty());
    // The branches of a chain stand side by side: three bodies still give depth 1, the same as a
    // lone if.
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 13);
}

TEST(CheckerIf, PlainElseFollowsTheIfDirectly) {
    CheckerRun run;
    ASSERT_EQ(run.Run("i.c", FunctionBody("    if ( a )\n    {\n        a = 1 ;\n    }\n    else\n    {\n        a = 2 ;\n    }\n")), 1);
    ASSERT_EQ(run.checker.GetElseTable().size(), 1u);
    EXPECT_EQ(run.checker.GetElseTable()[0].prevBeginLine, 3);
    EXPECT_EQ(run.checker.GetElseTable()[0].ifBeginLine, 3);
    EXPECT_TRUE(run.checker.GetElseIfTable().empty());
}

TEST(CheckerIf, ElseIfWithoutFinalElse) {
    CheckerRun run;
    ASSERT_EQ(run.Run("i.c", FunctionBody("    if ( a )\n    {\n        a = 1 ;\n    }\n    else if ( b )\n    {\n        b = 1 ;\n    }\n")), 1);
    ASSERT_EQ(run.checker.GetElseIfTable().size(), 1u);
    EXPECT_FALSE(run.checker.GetElseIfTable()[0].hasElse);
    auto found = run.ViolationsOf(rules::kElseIfWithoutElse);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 7);
    EXPECT_EQ(found[0].message, "else if");
}

TEST(CheckerIf, EmptyBodiesAndTheBlankBeforeTheParenthesis) {
    CheckerRun run;
    ASSERT_EQ(run.Run("i.c", FunctionBody("    if(a)\n    {\n    }\n    else if(b)\n    {\n        ;\n    }\n    else\n    {\n    }\n")), 1);
    auto blank = run.ViolationsOf(rules::kNoBlankAfterKeyword);
    ASSERT_EQ(blank.size(), 2u);
    EXPECT_EQ(blank[0].line, 3);
    EXPECT_EQ(blank[0].message, "if");
    EXPECT_EQ(blank[1].line, 6);
    // The blank is judged between the keyword and its '(', and in an else if that keyword is "if".
    // So both reports read "if", while the rule on empty bodies below tells the two branches
    // apart.
    EXPECT_EQ(blank[1].message, "if");
    auto empty = run.ViolationsOf(rules::kEmptyIfBody);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].message, "if");
    EXPECT_EQ(empty[0].line, 3);
    EXPECT_EQ(empty[1].message, "else if");
    EXPECT_EQ(empty[1].line, 6);
    // The empty else goes to a rule of its own, so it is not a third entry in the list above.
    auto emptyElse = run.ViolationsOf(rules::kEmptyElseBody);
    ASSERT_EQ(emptyElse.size(), 1u);
    EXPECT_EQ(emptyElse[0].line, 10);
    EXPECT_EQ(emptyElse[0].message, "else");

    // The counterpart: a blank before the '(' and a real statement in the body must silence both
    // rules.
    CheckerRun spaced;
    ASSERT_EQ(spaced.Run("i.c", FunctionBody("    if ( a )\n    {\n        a = 1 ;\n    }\n")), 1);
    EXPECT_TRUE(spaced.ViolationsOf(rules::kNoBlankAfterKeyword).empty());
    EXPECT_TRUE(spaced.ViolationsOf(rules::kEmptyIfBody).empty());
}

TEST(CheckerIf, ConstantConditionsAreJudgedByTheirValue) {
    struct Case {
        const char* condition;
        bool holds;     // rule 1318
        bool neverRun;  // a range never run
    } cases[] = {{"1", true, false},   {"0", false, true},  {"0.5", true, false}, {"0.0", false, true},
                 {"2 - 2", false, true}, {"x", false, false}, {"x - x", false, false}};
    for (const Case& c : cases) {
        // The if on line 3, then an else if on line 7 with the same condition.
        const std::string text = std::string("    if ( ") + c.condition + " )\n    {\n        y = 1 ;\n    }\n" +
                                 "    else if ( " + c.condition + " )\n    {\n        y = 2 ;\n    }\n" +
                                 "    else\n    {\n        y = 3 ;\n    }\n";
        CheckerRun run;
        ASSERT_EQ(run.Run("i.c", FunctionBody(text)), 1) << c.condition;
        auto holds = run.ViolationsOf(rules::kConstantTrueCondition);
        ASSERT_EQ(holds.size(), c.holds ? 2u : 0u) << c.condition;
        if (c.holds) {
            EXPECT_EQ(holds[0].line, 3) << c.condition;
            // The message carries the condition in the checker's spelling, so the expected text
            // goes through CheckedText instead of being written out here.
            EXPECT_EQ(holds[0].message, CheckedText(c.condition)) << c.condition;
            EXPECT_EQ(holds[1].line, 7) << c.condition;
        }
        const auto& ranges = run.checker.GetConditionTable();
        // Only a false condition adds a range. With "1" the table stays empty, even though the
        // else if and else after it cannot run either.
        ASSERT_EQ(ranges.size(), c.neverRun ? 2u : 0u) << c.condition;
        if (c.neverRun) {
            // A range reaches from the body's '{' to its '}' and leaves out the head. Its kind
            // matches the scope kind of that body: 1 for the if, 42 for the else if.
            EXPECT_EQ(ranges[0].startLine, 4);
            EXPECT_EQ(ranges[0].endLine, 6);
            EXPECT_EQ(ranges[0].kind, 1);
            EXPECT_EQ(ranges[1].startLine, 8);
            EXPECT_EQ(ranges[1].endLine, 10);
            EXPECT_EQ(ranges[1].kind, 42);
        }
    }
}

// Two rules that depend on the shape of the whole chain. The length rule reports three else ifs
// with an else at a limit of 3, but not two else ifs with an else. The negation rule needs a
// negated condition followed by a single plain else; an else if in between silences it.
TEST(CheckerIf, ChainLengthAndNegatedConditionRules) {
    struct Case {
        const char* branches;  // what follows the if's body
        bool tooMany;          // rule 1288 with an else limit of 3
        bool negatedPair;      // rule 1313
    } cases[] = {
        {"    else\n    {\n        b = 1 ;\n    }\n", false, true},
        {"    else if ( c )\n    {\n        b = 1 ;\n    }\n    else\n    {\n        b = 2 ;\n    }\n", false, false},
        {"    else if ( c )\n    {\n    b = 1 ;\n    }\n    else if ( d )\n    {\n    b = 2 ;\n    }\n"
         "    else if ( e )\n    {\n    b = 3 ;\n    }\n    else\n    {\n    b = 4 ;\n    }\n",
         true, false},
        {"    else if ( c )\n    {\n    b = 1 ;\n    }\n    else if ( d )\n    {\n    b = 2 ;\n    }\n"
         "    else\n    {\n    b = 4 ;\n    }\n",
         false, false},
    };
    // Three ways to write a negation: a leading '!', the operator "!=" and a '!' inside
    // parentheses. Each is run against all the branch shapes, which also shows that the length
    // rule does not depend on the condition.
    for (const char* condition : {"! a", "a != b", "( ! a )"}) {
        for (const Case& c : cases) {
            CheckerRun run;
            // The limit has to be in place before Run, because the findings are read straight
            // after it.
            run.checker.SetNestingLimit(3);
            const std::string text = std::string("    if ( ") + condition + " )\n    {\n        b = 0 ;\n    }\n" + c.branches;
            ASSERT_EQ(run.Run("i.c", FunctionBody(text)), 1) << c.branches;
            auto tooMany = run.ViolationsOf(rules::kTooManyElseIfBranches);
            ASSERT_EQ(tooMany.size(), c.tooMany ? 1u : 0u) << c.branches;
            if (c.tooMany) {
                // A chain that is too long gives one report for the whole chain, on the line of
                // its first if and not on the branch that passes the limit.
                EXPECT_EQ(tooMany[0].line, 3);
                EXPECT_EQ(tooMany[0].message, "else if");
            }
            auto negated = run.ViolationsOf(rules::kNegatedElseIfCondition);
            ASSERT_EQ(negated.size(), c.negatedPair ? 1u : 0u) << condition << " / " << c.branches;
            if (c.negatedPair) {
                EXPECT_EQ(negated[0].message, "else if");
                EXPECT_EQ(negated[0].line, 3);
            }
        }
    }
    // A plain condition with one else is no negation.
    CheckerRun plain;
    ASSERT_EQ(plain.Run("i.c", FunctionBody("    if ( a )\n    {\n        b = 0 ;\n    }\n    else\n    {\n        b = 1 ;\n    }\n")), 1);
    EXPECT_TRUE(plain.ViolationsOf(rules::kNegatedElseIfCondition).empty());
}

TEST(CheckerIf, ConditionFlagsAndBooleanOperand) {
    CheckerRun run;
    // 3: bitwise and, 7: bitwise or, 11: deeper than three levels below the root.
    ASSERT_EQ(run.Run("i.c", FunctionBody("    if ( a & b )\n    {\n        a = 1 ;\n    }\n"
                                          "    if ( a | b )\n    {\n        a = 1 ;\n    }\n"
                                          "    if ( a + b * ( c - d ) > e )\n    {\n        a = 1 ;\n    }\n")),
              1);
    auto bitAnd = run.ViolationsOf(rules::kBitwiseAndInCondition);
    ASSERT_EQ(bitAnd.size(), 1u);
    EXPECT_EQ(bitAnd[0].line, 3);
    EXPECT_EQ(bitAnd[0].message, CheckedText("a & b"));
    auto bitOr = run.ViolationsOf(rules::kBitwiseOrInCondition);
    ASSERT_EQ(bitOr.size(), 1u);
    EXPECT_EQ(bitOr[0].line, 7);
    // By precedence '>' is at the top, with '+', '*' and '-' below it in turn, so c and d lie four
    // levels down. The single operators of the first two conditions stay under the limit, hence
    // exactly one report.
    auto deep = run.ViolationsOf(rules::kConditionTooDeep);
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_EQ(deep[0].line, 11);

    // An else if does not judge the depth.
    CheckerRun branch;
    ASSERT_EQ(branch.Run("i.c", FunctionBody("    if ( a )\n    {\n        a = 1 ;\n    }\n"
                                             "    else if ( a + b * ( c - d ) > e )\n    {\n        a = 1 ;\n    }\n")),
              1);
    EXPECT_TRUE(branch.ViolationsOf(rules::kConditionTooDeep).empty());
}

// The rule looks only at conditions that are a single variable, with or without parentheses. "n >
// 0", "! ok" and the constant "1" are not, so they pass whatever their type. A name with no
// declaration counts as not boolean.
TEST(CheckerIf, ConditionThatIsOneVariableMustBeBoolean) {
    struct Case {
        const char* condition;
        bool violation;  // rule 1140 with the condition text
    } cases[] = {{"n", true},  {"( n )", true}, {"ok", false}, {"flag", false}, {"unknown", true},
                 {"1", false}, {"n > 0", false}, {"! ok", false}};
    for (const Case& c : cases) {
        CheckerRun run;
        // The typedef is handed to the checker before Run. The fields are easy to swap: name holds
        // the existing type and secondText the new name, so Flag leads back to bool.
        TypedefData flagType;  // typedef bool Flag ;
        flagType.name = "bool";
        flagType.secondText = "Flag";
        run.checker.AddTypedef(flagType);
        // Declarations on lines 1 to 4, the function from line 5: the if on line 7.
        const std::string text = "int n ;\nbool ok ;\ntypedef bool Flag ;\nFlag flag ;\n" +
                                 FunctionBody(std::string("    if ( ") + c.condition + " )\n    {\n        n = 1 ;\n    }\n");
        // The file name ends in .cpp, unlike in the tests around it, because bool is a built-in
        // type there.
        ASSERT_EQ(run.Run("b.cpp", text), 1) << c.condition;
        auto found = run.ViolationsOf(rules::kNonBooleanCondition);
        ASSERT_EQ(found.size(), c.violation ? 1u : 0u) << c.condition;
        if (c.violation) {
            EXPECT_EQ(found[0].line, 7);
            // The parentheses stay in the message: "( n )" is reported as written and not as "n".
            EXPECT_EQ(found[0].message, CheckedText(c.condition));
        }
    }
}

TEST(CheckerIf, NestedIfsAreRecordedInnerFirst) {
    CheckerRun run;
    ASSERT_EQ(run.Run("i.c", FunctionBody("    if ( a )\n    {\n        if ( b )\n        {\n            b = 1 ;\n        }\n    }\n"
                                          "    else\n    {\n        if ( c )\n        {\n            c = 1 ;\n        }\n    }\n")),
              1);
    const auto& ifs = run.checker.GetIfTable();
    ASSERT_EQ(ifs.size(), 3u);
    EXPECT_EQ(ifs[0].beginLine, 5);
    EXPECT_EQ(ifs[0].ownerLine, 4);
    EXPECT_EQ(ifs[1].beginLine, 3);
    EXPECT_TRUE(ifs[1].hasElse);
    EXPECT_EQ(ifs[2].beginLine, 12);
    EXPECT_EQ(ifs[2].ownerLine, 11);  // the else body
}

TEST(CheckerIf, TextEndingInsideABranchRecordsNothingAndDoesNotCrash) {
    // The texts stop inside an else body, an else if body and a condition, and directly after "if"
    // and after "else". Several hold a finished if before the cut, so only the else and else if
    // tables are expected to be empty.
    for (const char* text : {"void f ( )\n{\n    if ( x )\n    {\n        x = 1 ;\n",
                             "void f ( )\n{\n    if ( x )\n    {\n    }\n    else\n    {\n",
                             "void f ( )\n{\n    if ( x )\n    {\n    }\n    else if ( y )\n    {\n",
                             "void f ( )\n{\n    if ( x", "void f ( )\n{\n    if", "void f ( )\n{\n    if ( 0 ) { } else"}) {
        CheckerRun run;
        // The result of Run is not tested, since the point is the state left behind and not
        // whether the text is accepted.
        run.Run("e.c", text);
        EXPECT_TRUE(run.checker.GetElseTable().empty()) << text;
        EXPECT_TRUE(run.checker.GetElseIfTable().empty()) << text;
        // What the walk pushed for the bodies it was in is given back.
        EXPECT_TRUE(run.checker.GetScopeStack().empty()) << text;
    }
}

// Length and depth are treated differently: 500 branches in a row are all recorded, while 3000 ifs
// inside one another make the run fail in a controlled way instead of using up the stack.
TEST(CheckerIf, DeepElseIfChainsAndNestingStayBounded) {
    std::string chain = "    if ( a )\n    {\n    a = 0 ;\n    }\n";
    for (int i = 0; i < 500; ++i) chain += "    else if ( a )\n    {\n    a = 1 ;\n    }\n";
    CheckerRun run;
    ASSERT_EQ(run.Run("c.c", FunctionBody(chain)), 1);
    EXPECT_EQ(run.checker.GetElseIfTable().size(), 500u);
    // Even 500 branches leave the depth at 1, since an else if does not count as nested in the one
    // before.
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);

    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "if ( x ) {\n";
    // The braces are balanced, so the failure comes from the depth and not from a text that ends
    // too early.
    for (int i = 0; i < 3000; ++i) deep += "}\n";
    CheckerRun tooDeep;
    EXPECT_EQ(tooDeep.Run("deep.c", FunctionBody(deep)), 0);
    EXPECT_TRUE(tooDeep.checker.GetParseFailed());
}

TEST(CheckerIf, RecordsReachTheQkFileInTheWritersColumnsAndReadBackEqual) {
    CheckerRun run;
    ASSERT_EQ(run.Run("q.c", FunctionBody(kChain)), 1);
    // Asserted before any reading, so that a run that handed nothing over stops here and does not
    // show up as wrong columns below.
    ASSERT_TRUE(run.checker.GetHandedOver());
    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    const auto& ifs = loader.GetIfList();
    ASSERT_EQ(ifs.size(), 1u);
    // The line fields have distinct values where they can, so a swapped pair of columns shows up:
    // 3, 4, 5 and 2 for begin, start, end and owner.
    EXPECT_EQ(ifs[0].beginLine, 3);
    EXPECT_EQ(ifs[0].startLine, 4);
    EXPECT_EQ(ifs[0].condLine, 3);
    EXPECT_EQ(ifs[0].endLine, 5);
    EXPECT_EQ(ifs[0].ownerLine, 2);
    EXPECT_EQ(ifs[0].funSeq, 1);
    const auto& elseIfs = loader.InspectTables().elseIfList;
    ASSERT_EQ(elseIfs.size(), 1u);
    EXPECT_EQ(elseIfs[0].beginLine, 6);
    EXPECT_EQ(elseIfs[0].startLine, 7);
    EXPECT_EQ(elseIfs[0].endLine, 8);
    EXPECT_EQ(elseIfs[0].ifBeginLine, 3);
    EXPECT_EQ(elseIfs[0].prevBeginLine, 3);
    const auto& elses = loader.InspectTables().elseList;
    ASSERT_EQ(elses.size(), 1u);
    // The values 9, 10, 6 and 3 all differ, so this record would reveal any mix-up between the
    // else's own lines and its two links.
    EXPECT_EQ(elses[0].beginLine, 9);
    EXPECT_EQ(elses[0].startLine, 10);
    EXPECT_EQ(elses[0].prevBeginLine, 6);
    EXPECT_EQ(elses[0].ifBeginLine, 3);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
