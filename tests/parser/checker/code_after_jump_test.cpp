// Code after a jump: the statements between a goto, return, continue, break or throw and
// the end of its block (or the next label) make one unreachable span in the condition
// table, are still checked, and leave the walk in step. The loop query finds the
// innermost loop around a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"
#include "statement_test_text.h"
#include "model/loader/flow_data_loader.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

constexpr auto Body = checker_test::FunctionBody;

ConditionData Span(int first, int last, int kind) {
    ConditionData span{};
    span.startLine = first;
    span.endLine = last;
    span.kind = kind;
    return span;
}

TEST(CheckerCodeAfterJump, SpansAfterEachJumpUpToTheBraceOrLabel) {
    struct Case {
        const char* name;
        const char* file;
        const char* statements;
        std::vector<ConditionData> spans;
        int functionEnd;  // the line of the function's '}': the walk stayed in step
    } cases[] = {
        {"return closes its block", "j.c", "    return x ;\n", {}, 4},
        {"break before default", "j.c",
         "    switch ( n )\n    {\n    case 1 :\n        x = 1 ;\n        break ;\n    default :\n        x = 2 ;\n    }\n",
         {}, 11},
        // A case label is reached from its switch, whatever its value looks like.
        {"break before case", "j.cpp",
         "    switch ( n )\n    {\n    case 1 :\n        x = 1 ;\n        break ;\n    case A :: B :\n        x = 2 ;\n"
         "        break ;\n    case 3 :\n        x = 3 ;\n    }\n",
         {}, 14},
        {"code before the next case", "j.c",
         "    switch ( n )\n    {\n    case 1 :\n        break ;\n        x = 1 ;\n    case 2 :\n        x = 2 ;\n    }\n",
         {Span(7, 7, 401)}, 11},
        // 3 goto, 4 a, 5 b, 6 the label: the span ends on the line before the label.
        {"goto up to the label", "j.c", "    goto out ;\n    a = 1 ;\n    b = 2 ;\nout :\n    c = 3 ;\n",
         {Span(4, 5, 402)}, 8},
        {"after return", "j.c", "    return ;\n    x = 1 ;\n    y = 2 ;\n", {Span(4, 5, 400)}, 6},
        {"after break", "j.c", "    while ( x )\n    {\n        break ;\n        x = 1 ;\n    }\n", {Span(6, 6, 401)}, 8},
        {"after continue", "j.c", "    while ( x )\n    {\n        continue ;\n        x = 1 ;\n        y = 2 ;\n    }\n",
         {Span(6, 7, 403)}, 9},
        {"after throw", "j.cpp", "    throw 1 ;\n    x = 1 ;\n", {Span(4, 4, 404)}, 5},
        // A block right after the jump hands back its '}'; the span runs to the line
        // after it, and the statement after the block belongs to the span too.
        {"a block first", "j.c", "    return ;\n    {\n        x = 1 ;\n    }\n    y = 2 ;\n", {Span(4, 7, 400)}, 8},
        // A block after an ordinary statement: its '}' is not the enclosing block's end.
        {"a block later", "j.c", "    return ;\n    x = 1 ;\n    {\n        y = 2 ;\n    }\n    z = 3 ;\n",
         {Span(4, 8, 400)}, 9},
        // Jumps inside the span end their own inner walks: nested spans come first.
        {"a jump inside the span", "j.c", "    return ;\n    x = 1 ;\n    return ;\n    y = 2 ;\n",
         {Span(6, 6, 400), Span(4, 6, 400)}, 7},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, Body(c.statements)), 1) << c.name;
        EXPECT_EQ(run.checker.GetConditionTable(), c.spans) << c.name;
        ASSERT_EQ(run.checker.GetFunctionTable().count(1), 1u) << c.name;
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, c.functionEnd) << c.name;
        EXPECT_EQ(run.checker.GetNestingDepth(), 1) << c.name;
        // Case labels stay in source order: none was taken into a walk after a jump.
        const auto& labels = run.checker.GetCaseTable();
        for (std::size_t i = 1; i < labels.size(); ++i) {
            EXPECT_LT(labels[i - 1].beginLine, labels[i].beginLine) << c.name;
        }

        // The spans reach .qk as records 016 and read back as they were.
        CFlowDataLoader loader;
        loader.LoadFlowFile(run.checker.GetAuxBase());
        EXPECT_EQ(loader.InspectTables().unreachableRanges, c.spans) << c.name;
    }
}

TEST(CheckerCodeAfterJump, StatementsInTheSpanAreStillChecked) {
    CheckerRun run;
    // The goto's span holds an empty statement (1037); the label's statement is the
    // caller's, checked as usual: a second goto (1008) after the label.
    ASSERT_EQ(run.Run("j.c", Body("    goto out ;\n    ;\nout :\n    goto out ;\n")), 1);
    auto empty = run.ViolationsOf(rules::kEmptyStatement);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].line, 4);
    EXPECT_EQ(run.ViolationsOf(rules::kGotoStatement).size(), 2u);
    EXPECT_EQ(run.checker.GetGotoTable().size(), 2u);
    ASSERT_EQ(run.checker.GetConditionTable().size(), 1u);
    EXPECT_EQ(run.checker.GetConditionTable()[0], Span(4, 4, 402));
    EXPECT_EQ(run.checker.GetLabelTable().count("out"), 1u);
}

TEST(CheckerCodeAfterJump, TheWalkEndsAtTheEndOfTheText) {
    for (const char* tail : {"    return ;\n    x = 1 ;\n", "    return ;\n    x = 1", "    break ;\n    {\n",
                             "    goto a ;\n    x"}) {
        CheckerRun run;
        run.Run("cut.c", std::string("void f ( )\n{\n") + tail);
        // Whatever the walk made of it, the span it may have recorded lies in the text.
        for (const ConditionData& span : run.checker.GetConditionTable()) {
            EXPECT_GE(span.startLine, 4) << tail;
            EXPECT_LE(span.endLine, 6) << tail;
        }
    }
}

TEST(CheckerCodeAfterJump, TheWalkStopsAtTheFunctionsLastLine) {
    // f lost its closing '}': after the return the walk would run on into g. The function
    // list knows that f closes on line 5.
    const std::string text =
        "void f ( )\n{\n    return ;\n    x = 1 ;\n    y = 2 ;\n\nvoid g ( )\n{\n    z = 3 ;\n}\n";
    FunNameData f;
    f.ordinal = 1;
    f.name = "f";
    f.spareInt1 = 1;
    f.spareInt2 = 5;
    CheckerRun run;
    run.checker.SetFunNameTable({f});
    run.Run("b.c", text);
    const auto& spans = run.checker.GetConditionTable();
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.back().startLine, 4);
    EXPECT_EQ(spans.back().kind, 400);
    // The span ends before g's head: nothing of g is taken for unreachable.
    EXPECT_LT(spans.back().endLine, 7);
}

TEST(CheckerEnclosingLoop, TheInnermostLoopAroundALine) {
    struct Case {
        const char* name;
        const char* statements;
        int line;
        int end;   // 1000000: no loop
        int kind;  // 42: the caller's value stays
    } cases[] = {
        // 3 for, 4 '{', 5 while, 6 '{', 7 continue, 8 '}', 9 '}'.
        {"while in a for", "    for ( i = 0 ; i < 3 ; i ++ )\n    {\n        while ( x )\n        {\n            continue ;\n"
                           "        }\n    }\n",
         7, 8, 510},
        {"for around a while", "    for ( i = 0 ; i < 3 ; i ++ )\n    {\n        while ( x )\n        {\n            continue ;\n"
                               "        }\n    }\n",
         5, 9, 509},
        // 3 do, 4 '{', 5 continue, 6 '}', 7 while: the body ends on 6, the statement on 7.
        {"do body", "    do\n    {\n        continue ;\n    }\n    while ( x ) ;\n", 5, 6, 511},
        {"do's closing brace", "    do\n    {\n        continue ;\n    }\n    while ( x ) ;\n", 6, 6, 511},
        {"do's while line", "    do\n    {\n        continue ;\n    }\n    while ( x ) ;\n", 7, 1000000, 42},
        {"the loop's own head line", "    while ( x )\n    {\n        continue ;\n    }\n", 3, 1000000, 42},
        {"no loop", "    x = 1 ;\n    continue ;\n", 4, 1000000, 42},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("l.c", Body(c.statements)), 1) << c.name;
        int kind = 42;
        EXPECT_EQ(run.checker.Statements().FindEnclosingLoop(c.line, kind), c.end) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
