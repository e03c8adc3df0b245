// The statement dispatcher: empty statements, C++-only statements in C, throw, _asm, the
// operator count of control keywords, storage words, the first statement of a scope, and
// the shared services (empty blocks, the blank before '(', the comment after a body).
#include <gtest/gtest.h>

#include <string>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using iterator = BrenStream::iterator;

std::string Body(const std::string& statements) { return "void f ( )\n{\n" + statements + "}\n"; }

TEST(CheckerDispatch, LoneSemicolonIsAnEmptyStatementOncePerLine) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", Body("    ; ;\n    x = 1 ;\n    ;\n    while ( x )\n    {\n    }\n")), 1);
    auto empty = run.ViolationsOf(rules::kEmptyStatement);
    // An ASSERT, not an EXPECT, because the next lines index both entries.
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].line, 3);
    EXPECT_EQ(empty[1].line, 5);
    for (const auto& v : empty) {
        EXPECT_EQ(v.kind, 39);
        EXPECT_EQ(v.message, ";");
    }
    // The walk went on after each of them.
    ASSERT_EQ(run.checker.GetWhileTable().size(), 1u);
    EXPECT_EQ(run.checker.GetWhileTable()[0].beginLine, 6);
}

TEST(CheckerDispatch, CppOnlyStatementsInACFile) {
    // The two delete cases differ in nothing but the file name, so it is the extension that
    // decides whether the rule applies.
    struct Case {
        const char* file;
        const char* statement;
        const char* word;
        bool violation;
    } cases[] = {{"d.c", "    delete p ;\n", "delete", true},
                 {"d.cpp", "    delete p ;\n", "delete", false},
                 {"u.c", "    using namespace std ;\n", "using", true},
                 {"t.c", "    try\n    {\n    }\n    catch ( int e )\n    {\n    }\n", "try", true},
                 {"l.c", "    __leave ;\n", "__leave", true}};
    for (const Case& c : cases) {
        CheckerRun run;
        // The loop appended to the statement is a probe. If the statement's check took too few or
        // too many tokens, the while would not be met as a statement of its own and the table size
        // below would differ from 1.
        ASSERT_EQ(run.Run(c.file, Body(std::string(c.statement) + "    while ( 1 )\n    {\n    }\n")), 1) << c.file;
        auto found = run.ViolationsOf(rules::kCppConstructInCFile);
        ASSERT_EQ(found.size(), c.violation ? 1u : 0u) << c.statement;
        if (c.violation) {
            EXPECT_EQ(found[0].kind, 36) << c.statement;
            EXPECT_EQ(found[0].message, c.word) << c.statement;
            EXPECT_EQ(found[0].line, 3) << c.statement;
        }
        // The statement's own check ran and the walk went on after it.
        EXPECT_EQ(run.checker.GetWhileTable().size(), 1u) << c.statement;
    }
}

TEST(CheckerDispatch, ThrowInALoopOfACFile) {
    CheckerRun run;
    ASSERT_EQ(run.Run("t.c", Body("    while ( x )\n    {\n        throw 1 ;\n    }\n    throw 2 ;\n")), 1);
    struct Expected {
        rules::RuleId rule;
        int kind;
        const char* text;
    } expected[] = {{rules::kThrowStatement, 39, "throw"},
                    {rules::kCppConstructInCFile, 39, "throw"},
                    {rules::kThrowInLoop, 39, "throw"}};
    for (const Expected& e : expected) {
        auto found = run.ViolationsOf(e.rule);
        ASSERT_FALSE(found.empty()) << e.rule;
        EXPECT_EQ(found[0].line, 5) << e.rule;
        EXPECT_EQ(found[0].kind, e.kind) << e.rule;
        EXPECT_EQ(found[0].message, e.text) << e.rule;
    }
    // After the loop the in-loop flag is clear: the second throw has 1185 and 1110 only.
    EXPECT_EQ(run.ViolationsOf(rules::kThrowStatement).size(), 2u);
    EXPECT_EQ(run.ViolationsOf(rules::kCppConstructInCFile).size(), 2u);
    EXPECT_EQ(run.ViolationsOf(rules::kThrowInLoop).size(), 1u);
    // The flag belongs to the checker and outlives the run, so a loop that set it without clearing
    // it on the way out would show here.
    EXPECT_FALSE(run.checker.GetInLoopFlag());
}

TEST(CheckerDispatch, AsmStatements) {
    struct Case {
        const char* statement;
        int whileLine;  // where the loop after the _asm begins
    } cases[] = {{"    _asm\n    {\n        mov eax , 1\n    }\n", 7}, {"    _asm nop ;\n", 4}};
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("a.c", Body(std::string(c.statement) + "    while ( x )\n    {\n    }\n")), 1)
            << c.statement;
        // One _asm draws two separate findings, one for the assembly itself and one for its place
        // in a function body. The block form must not add more of them for its inner lines.
        ASSERT_EQ(run.ViolationsOf(rules::kInlineAssembly).size(), 1u) << c.statement;
        ASSERT_EQ(run.ViolationsOf(rules::kAssemblyInFunctionBody).size(), 1u) << c.statement;
        EXPECT_EQ(run.ViolationsOf(rules::kInlineAssembly)[0].message, "_asm");
        EXPECT_EQ(run.ViolationsOf(rules::kAssemblyInFunctionBody)[0].line, 3);
        ASSERT_EQ(run.checker.GetWhileTable().size(), 1u) << c.statement;
        EXPECT_EQ(run.checker.GetWhileTable()[0].beginLine, c.whileLine) << c.statement;
    }
}

TEST(CheckerDispatch, ControlKeywordsCountAsOperatorsInTheMainRun) {
    const std::string text = Body(
        "    if ( a )\n    {\n    }\n    if ( b )\n    {\n    }\n"
        "    for ( ; ; )\n    {\n        break ;\n    }\n    while ( c )\n    {\n        break ;\n    }\n");
    CheckerRun main;
    // The third argument selects the run: with 1 the control keywords are counted, with 2, as
    // further down, the same text leaves the count at 0.
    ASSERT_EQ(main.Run("o.c", text, 1, 0), 1);
    // if, if and while; for and break are not among the counted words. (The heads hold no
    // operator: the operators of an expression are counted by the expression checks.)
    EXPECT_EQ(main.checker.GetOperatorCount(), 3);
    // The count goes by occurrence and the set by distinct text: if, if and while give 3 in the
    // count but 2 entries in the set.
    const auto& texts = main.checker.GetDistinctOperatorSet();
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.count("if"), 1u);
    EXPECT_EQ(texts.count("while"), 1u);

    CheckerRun other;
    ASSERT_EQ(other.Run("o.c", text, 2, 0), 1);
    EXPECT_EQ(other.checker.GetOperatorCount(), 0);
}

TEST(CheckerDispatch, StorageWordsBeforeADeclarationAreConsumed) {
    struct Case {
        const char* statement;
        // Whether static appears among the leading words, in whatever position or number. The
        // first case repeats it around const and must still be read as one declaration.
        bool staticLocal;
    } cases[] = {{"    static const static int x = 1 ;\n", true},
                 {"    const int x = 1 ;\n", false},
                 {"    static int x ;\n", true},
                 {"    int x ;\n", false}};
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("s.c", Body(c.statement)), 1) << c.statement;
        // The flag is read after the run, so it shows what the one declaration left behind. A new
        // checker for each case keeps a static from the case before out of it.
        EXPECT_EQ(run.checker.GetStaticLocalFlag(), c.staticLocal) << c.statement;
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 4) << c.statement;
    }
}

TEST(CheckerDispatch, FirstStatementOfABlockMarksItsScope) {
    struct Case {
        const char* block;
        int firstLine;
    } cases[] = {{"    {\n        ;\n        x = 1 ;\n        y = 2 ;\n    }\n", 5},
                 {"    {\n        {\n        }\n        x = 1 ;\n    }\n", 6},
                 {"    {\n        x = 1 ;\n    }\n", 4},
                 {"    {\n        int a ;\n        int b ;\n        x = 1 ;\n    }\n", 6},
                 {"    {\n        int a ;\n    }\n", 0}};
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("f.c", Body(c.block)), 1) << c.block;
        // Scopes are filed under the line of their '{'. The entry is asserted first because at()
        // throws on a missing key.
        ASSERT_EQ(run.checker.GetScopeMap().count(3), 1u) << c.block;
        EXPECT_EQ(run.checker.GetScopeMap().at(3).pendingLine, c.firstLine) << c.block;
    }
}

TEST(CheckerDispatch, LabelsCasesAndExpressionStatementsKeepTheWalkInStep) {
    CheckerRun run;
    ASSERT_EQ(run.Run("k.c", Body("    again : x = 1 ;\n"
                                  "    case 3 : y = 2 ;\n"
                                  "    switch ( x )\n    {\n    case 1 :\n        while ( 0 )\n        {\n        }\n"
                                  "    default :\n        break ;\n    }\n"
                                  "    ( f ( x ) ) ;\n"
                                  "    while ( y )\n    {\n    }\n")),
              1);
    const auto& loops = run.checker.GetWhileTable();
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].beginLine, 8);
    EXPECT_EQ(loops[1].beginLine, 15);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 18);
}

TEST(CheckerDispatch, StatementTheParserCannotReadWholeIsPassedInStep) {
    struct Case {
        const char* statement;
        // How many lines the statement fills. It shifts the expectations below: the loop begins on
        // 3 + lines, and the loop's three lines plus y = 1 put the function's '}' on 7 + lines.
        // For the two-line printf that gives 5 and 9.
        int lines;
    } cases[] = {{"    ) ;\n", 1},
                 {"    printf ( \"%\" PRIx64 ,\n        x ) ;\n", 2},
                 {"    list_for_each ( p )\n    {\n        y = 1 ;\n    }\n", 4},
                 {"    ( ( void ) sizeof ( struct { int a : 1 ; } ) ) ;\n", 1}};
    for (const Case& c : cases) {
        const std::string statement = c.statement;
        const int lines = c.lines;
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", Body(std::string(statement) + "    while ( x )\n    {\n    }\n    y = 1 ;\n")), 1)
            << statement;
        EXPECT_FALSE(run.checker.GetParseFailed());
        // The walk stays in step: the loop after it keeps its lines.
        ASSERT_EQ(run.checker.GetWhileTable().size(), 1u) << statement;
        EXPECT_EQ(run.checker.GetWhileTable()[0].beginLine, 3 + lines) << statement;
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 7 + lines) << statement;
    }
}

// One checker over a text for the services that take tokens directly.
class TokenWalk {
public:
    // The members are initialised in the order they are declared, so the stream exists before its
    // begin() is used here. The current line is set to 1 before the first token is taken, and the
    // default-constructed iterator serves as the end of the text.
    explicit TokenWalk(const std::string& text) : stream{text} {
        checker.SetCurrentLine(1);
        first = checker.NextToken(stream.begin(), iterator(), 1);
    }
    BrenStream stream;
    CRuleChecker checker;
    TokenRange first;
};

TEST(CheckerDispatch, SkipBlockTellsEmptyBlocks) {
    struct Case {
        const char* text;
        // Semicolons and nested blocks leave a block empty, while one real statement at whatever
        // depth does not. What follows the matching '}' has no say, as in "{ ; } b ;", and a text
        // that ends before the '}' counts as empty if nothing else was met.
        bool empty;
    } cases[] = {{"{ }", true},          {"{ ; ; }", true},          {"{ { ; } ; }", true},
                 {"{\n{\n}\n}\n", true}, {"{ a ; }", false},         {"{ { a ; } }", false},
                 {"{ ; } b ;", true},    {"{ ; { ; } } ; x", true},  {"{ ;", true}};
    for (const Case& c : cases) {
        TokenWalk walk(c.text);
        EXPECT_EQ(walk.checker.Statements().SkipBlock(walk.first, iterator()), c.empty) << c.text;
        // A look-ahead only: the current line stays where it was.
        EXPECT_EQ(walk.checker.GetCurrentLine(), 1) << c.text;
    }
}

TEST(CheckerDispatch, HasBlankBeforeLooksAtTheFirstOccurrence) {
    struct Case {
        const char* text;
        // The character right before the first '(' decides, and a tab counts as a blank. In "a(b
        // (" the second '(' has a blank before it but the first has not, so the answer is false.
        // Without a '(' or with nothing before it the answer is false too.
        bool blank;
    } cases[] = {{"if (", true}, {"if(", false}, {"if", false}, {"(", false}, {"while\t(", true}, {"a(b (", false}};
    for (const Case& c : cases) EXPECT_EQ(StatementChecker::HasBlankBefore(c.text, '('), c.blank) << c.text;
}

TEST(CheckerDispatch, CommentAfterTheClosingBrace) {
    struct Case {
        const char* after;
        // The number picks the word in the message: 1 gives "if", 42 "else if" and 3 "while". With
        // 7 the missing comment draws no finding. A comment on the line of the '}' or on the next
        // one is accepted, but one after a blank line is too far away.
        int construct;
        const char* violation;  // empty: none
    } cases[] = {{"} // why\n", 1, ""},
                 {"}\n/* why */\n", 1, ""},
                 {"}\n\n// why\n", 1, "if"},
                 {"}\nx = 1 ;\n", 1, "if"},
                 {"}\nx = 1 ;\n", 42, "else if"},
                 {"}\nx = 1 ;\n", 3, "while"},
                 {"}\nx = 1 ;\n", 7, ""}};
    for (const Case& c : cases) {
        TokenWalk walk(c.after);
        walk.checker.Statements().CheckCommentAfter(walk.first, iterator(), c.construct, 1);
        const auto& found = walk.checker.GetViolationMap();
        if (std::string(c.violation).empty()) {
            EXPECT_TRUE(found.empty()) << c.after;
        } else {
            ASSERT_EQ(found.size(), 1u) << c.after;
            EXPECT_EQ(found.begin()->second.ruleId, 1314) << c.after;
            EXPECT_EQ(found.begin()->second.message, c.violation) << c.after;
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
