// Block statements with their scopes, delete and __leave statements, the closing of a
// scope, and line numbers that stay exact after the statement skip's look-ahead.
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using iterator = BrenStream::iterator;

// These tests work in two ways. Some run a whole file through CheckerRun and then read the scope
// map and function tables; others set up a checker by hand, read the first token and call one
// handler, then compare the token it resumes at and the current line. In the hand-made runs the
// current line, and for blocks an enclosing scope, must be set before the handler is called. Text
// makes a resume position comparable and yields "<end>" when the range has no pointer, without
// asking the scanner.
std::string Text(const TokenRange& t) { return t.first.ptr == nullptr ? "<end>" : CTokenScanner::TokenText(t); }

TEST(CheckerBlock, BlockOnItsOwnLineOpensAScope) {
    CheckerRun run;
    ASSERT_EQ(run.Run("b.c", "int x ;\n\nvoid f ( )\n{\n    {\n        int a ;\n    }\n}\nint y ;\n"), 1);
    const auto& scopes = run.checker.GetScopeMap();
    // Checked first because at() throws when the key is absent.
    ASSERT_EQ(scopes.count(5), 1u);
    const ScopeRecord& block = scopes.at(5);
    EXPECT_EQ(block.kind, 51);
    EXPECT_EQ(block.key, 5);
    EXPECT_EQ(block.parentKey, 3);   // the function's scope
    EXPECT_EQ(block.spareInt1, 7);   // the line of its '}'
    EXPECT_EQ(block.ownerId, 1);     // copied from the function's record
    EXPECT_EQ(block.startLine, 3);
    EXPECT_EQ(block.pendingLine, 0);
    EXPECT_EQ(run.checker.GetScopeNameTable().count(5), 1u);
    // The walk went on after the block: the function ends on line 8.
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 8);
    // Only the file's own level is left once the function and its block are closed.
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
}

TEST(CheckerBlock, BlockOnTheLineOfItsScopeOpensNone) {
    CheckerRun run;
    ASSERT_EQ(run.Run("b.c", "void f ( ) { { int a ; } }\n"), 1);
    const auto& scopes = run.checker.GetScopeMap();
    EXPECT_EQ(scopes.size(), 2u);  // the file's and the function's
    EXPECT_EQ(scopes.at(1).kind, 8);
}

TEST(CheckerBlock, EmptyBlockEndsOnItsOwnLineAndNestedBlocksNest) {
    CheckerRun run;
    ASSERT_EQ(run.Run("b.c", "void f ( )\n{\n    {}\n    {\n        {\n        }\n    }\n}\n"), 1);
    const auto& scopes = run.checker.GetScopeMap();
    ASSERT_EQ(scopes.count(3), 1u);
    EXPECT_EQ(scopes.at(3).spareInt1, 3);
    ASSERT_EQ(scopes.count(5), 1u);
    EXPECT_EQ(scopes.at(5).parentKey, 4);
    EXPECT_EQ(scopes.at(4).parentKey, 1);
    EXPECT_EQ(scopes.at(4).spareInt1, 7);
    // Deepest nesting: file, function and two blocks.
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).intCol42, 4);
}

TEST(CheckerBlock, StatementKindDecidesWhetherTheClosingBraceIsConsumed) {
    struct Case {
        int statementKind;
        const char* resumeAt;
    } cases[] = {{15, "next"}, {1, "}"}};
    for (const Case& c : cases) {
        BrenStream stream{std::string("{\n  a ;\n}\nnext")};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        ScopeRecord function;
        function.kind = 8;
        function.key = 0;
        checker.PushScope(function);
        TokenRange brace = checker.NextToken(stream.begin(), iterator(), 1);
        TokenRange resume = checker.Statements().CheckBlockStatement(brace, iterator(), 1, c.statementKind, 1);
        EXPECT_EQ(Text(resume), c.resumeAt) << c.statementKind;
        // Only the scope pushed by hand may remain, so the block has popped its own.
        EXPECT_EQ(checker.GetScopeStack().size(), 1u);
        EXPECT_EQ(checker.GetScopeMap().at(1).spareInt1, 3);
    }
}

TEST(CheckerBlock, TextEndingInsideABlockClosesIt) {
    BrenStream stream{std::string("{\n  a ;\n")};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    checker.PushScope(ScopeRecord{});
    TokenRange brace = checker.NextToken(stream.begin(), iterator(), 1);
    EXPECT_EQ(Text(checker.Statements().CheckBlockStatement(brace, iterator(), 1, 15, 1)), "<end>");
    EXPECT_EQ(checker.GetScopeStack().size(), 1u);
    EXPECT_EQ(checker.GetScopeMap().at(1).spareInt1, 3);
}

// The braces are balanced, so depth alone makes this file fail: Run returns 0, the failure flag is
// set and nothing is handed over.
TEST(CheckerBlock, DeeplyNestedBlocksFailTheFileCleanly) {
    std::string text = "void f ( )\n{\n";
    // Each brace gets its own line because a block on the line of its enclosing scope would open
    // no scope.
    for (int i = 0; i < 400; ++i) text += "{\n";
    for (int i = 0; i < 400; ++i) text += "}\n";
    text += "}\n";
    CheckerRun run;
    EXPECT_EQ(run.Run("deep.c", text), 0);
    EXPECT_TRUE(run.checker.GetParseFailed());
    EXPECT_FALSE(run.checker.GetHandedOver());
    // A nesting within the bound is walked.
    std::string moderate = "void f ( )\n{\n";
    for (int i = 0; i < 40; ++i) moderate += "{\n";
    for (int i = 0; i < 40; ++i) moderate += "}\n";
    moderate += "}\n";
    CheckerRun within;
    EXPECT_EQ(within.Run("deep.c", moderate), 1);
    EXPECT_EQ(within.checker.GetFunctionTable().at(1).intCol42, 42);  // file, function, 40 blocks
}

TEST(CheckerBlock, DeleteAndLeaveReturnTheTokenAfterTheirStatement) {
    struct Case {
        const char* text;
        const char* resumeAt;
        int line;
    } cases[] = {
        {"delete p ;\nnext", "next", 2},
        {"delete [ ] p ;\n\nnext", "next", 3},
        {"delete ( p ) ; next", "next", 1},
        {"delete [ p", "<end>", 1},
        {"__leave ;\nnext", "next", 2},
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string(c.text)};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
        // The first word selects the handler, so a row that does not start with "delete" goes to
        // CheckLeave.
        TokenRange resume = CTokenScanner::IsWordAt(first, "delete") ? checker.Statements().CheckDelete(first, iterator())
                                                                      : checker.Statements().CheckLeave(first, iterator());
        EXPECT_EQ(Text(resume), c.resumeAt) << c.text;
        EXPECT_EQ(checker.GetCurrentLine(), c.line) << c.text;
    }
}

TEST(CheckerBlock, DeleteInAFunctionBody) {
    for (const char* source : {"d.c", "d.cpp"}) {
        CheckerRun run;
        ASSERT_EQ(run.Run(source, "void f ( int * p )\n{\n    delete p ;\n    __leave ;\n}\n"), 1);
        EXPECT_EQ(run.ViolationsOf(rules::kCppConstructInCFile).size(), std::string(source) == "d.c" ? 2u : 0u)
            << source;
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 5);
    }
}

TEST(CheckerScopeClosing, VariablesAndLocalDeclarationsGetTheirEndLine) {
    CheckerRun run;
    ASSERT_EQ(run.Run("s.c", "int g ( int ) ;\nint g ( int ) ;\nint h ( void ) ;\n"), 1);
    // Both entries of g reach its first record of scope 0: it gets the last line, the
    // second keeps -1.
    const auto& decls = run.checker.GetFunctionDeclTable();
    auto [first, last] = decls.equal_range("g");
    ASSERT_EQ(std::distance(first, last), 2);
    EXPECT_EQ(first->second.spareInt2, 4);
    EXPECT_EQ(std::next(first)->second.spareInt2, -1);
    EXPECT_EQ(decls.find("h")->second.spareInt2, 4);
}

// The records are stored in the order 10, 3, 10, 14, and closing scope 10 reaches only index 2.
// The call returns 0 even though that record received its end line.
TEST(CheckerScopeClosing, CountAndUsingRecords) {
    CRuleChecker checker;
    checker.SetCurrentLine(40);
    auto use = [](int scopeKey) {
        ScopeNameRecord record;
        record.scopeKey = scopeKey;
        record.endLine = -1;
        return record;
    };
    // From the end backwards: scope 14, scope 10, scope 3, then an older record of 10.
    checker.AddScopeNameRecord(use(10));
    checker.AddScopeNameRecord(use(3));
    checker.AddScopeNameRecord(use(10));
    checker.AddScopeNameRecord(use(14));
    EXPECT_EQ(checker.CloseScope(10, 33), 0);
    auto records = checker.GetScopeNameRecords();
    EXPECT_EQ(records[3].endLine, -1);  // a later scope's record is passed over
    EXPECT_EQ(records[2].endLine, 33);
    EXPECT_EQ(records[1].endLine, -1);  // the walk ends at the smaller scope number
    EXPECT_EQ(records[0].endLine, -1);
}

// In the first row the skip looks past '}' over two breaks to find ';', and one more break
// follows: 1 + 2 + 1 = 4. Counting the look-ahead a second time would give 6. In the second row
// the '}' belongs to an outer block, so the skip stops on it and the line stays 1.
TEST(CheckerLines, StatementSkipCountsEachLineBreakOnce) {
    struct Case {
        const char* text;
        const char* resumeAt;
        int line;
    } cases[] = {
        {"x = { 1 , 2 }\n\n;\ny", "y", 4},
        {"a b }\n\nc", "}", 1},
        {"s = { { 1 }\n, { 2 }\n}\n; t", "t", 4},
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string(c.text)};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
        TokenRange resume = checker.SkipStatement(first, iterator());
        EXPECT_EQ(Text(resume), c.resumeAt) << c.text;
        EXPECT_EQ(checker.GetCurrentLine(), c.line) << c.text;
    }
}

TEST(CheckerLines, InitialiserAcrossLinesKeepsTheFollowingFunctionsLines) {
    CheckerRun run;
    ASSERT_EQ(run.Run("l.c", "int a [ ] = { 1 ,\n 2 }\n;\nvoid f ( )\n{\n}\n"), 1);
    const FunctionInfo& info = run.checker.GetFunctionTable().at(1);
    EXPECT_EQ(info.declStartLine, 4);
    EXPECT_EQ(info.endLine, 6);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
