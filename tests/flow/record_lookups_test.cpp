// CControlFlow's record lookups over the whole file, on hand-made tables: hits take the
// first record in table order, a miss gives a value-initialised record (never another
// record), functions are found by strictly inner lines, and token texts are read across
// the stream's blocks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

FunctionInfo Function(int id, int declStart, int bodyStart, int end, const char* name) {
    FunctionInfo f;
    f.id = id;
    f.declStartLine = declStart;
    f.bodyStartLine = bodyStart;
    f.endLine = end;
    f.name = name;
    return f;
}

// The tables of a file: two functions (1 to 60 and 60 to 200), an if with only an else (20),
// an if with an else-if and an else (40, 45, 50), an if with two else-ifs (58, 60, 62), two
// switches with their cases (listed out of line order), two fors, three whiles (two
// beginning on one line), two dos, gotos and breaks.
struct Sample {
    ElseData onlyElse{1, 30, 30, 32, 20, 22, 20, 1};
    ElseData elseAfterElseIf{2, 50, 50, 52, 40, 22, 45, 1};
    ElseIfData elseIfOf40{1, 45, 45, 47, 45, 22, 0, true, "b", 40, 1, 40};
    ElseIfData firstOf58{2, 60, 61, 61, 60, 22, 0, true, "c", 58, 2, 58};
    ElseIfData secondOf58{3, 62, 63, 64, 62, 22, 0, false, "d", 58, 2, 60};
    CaseData secondCase{2, 72, 72, 73, 74, false, 68, 69, 0, true, "2", 2};
    CaseData firstCase{1, 70, 70, 71, 71, false, 68, 69, 0, true, "1", 2};
    CaseData otherSwitchCase{3, 90, 90, 91, 92, true, 88, 89, 0, false, "", 2};
    SwitchData switch68{1, 68, 68, 69, 75, 61, "x", 2};
    SwitchData switch88{2, 88, 88, 89, 95, 61, "y", 2};
    ForData laterKey{1, 100, 100, 100, 120, 101, 130, "i=0", "i<n", "i++", 61, 0, 2};
    ForData earlierKey{2, 108, 108, 108, 110, 109, 130, "j=0", "j<n", "j++", 101, 0, 2};
    WhileData while140{1, 140, 140, 141, 145, "a", 61, 0, 2};
    WhileData firstOf150{2, 150, 150, 151, 155, "b", 61, 0, 2};
    WhileData secondOf150{3, 150, 150, 152, 156, "c", 61, 0, 2};
    DoData do160{1, 160, 165, 160, 165, 165, "x", 61, 0, 2};
    DoData do170{2, 170, 175, 170, 175, 175, "y", 61, 0, 2};
    GotoData goto180{61, 180, 0, "out"};
    GotoData goto182{61, 182, 1, "again"};
    BreakData break75{69, 69, 75, 9, 9, 5};
    BreakData break92{89, 89, 92, 9, 9, 5};
    FunctionInfo first = Function(1, 1, 2, 60, "first");
    FunctionInfo second = Function(2, 60, 61, 200, "second");

    pathwork::FileTables Tables() const {
        pathwork::FileTables t;
        t.functions = std::make_shared<const pathwork::FunctionTable>(
            pathwork::FunctionTable{{1, first}, {2, second}});
        t.elseList = {onlyElse, elseAfterElseIf};
        t.elseIfList = {elseIfOf40, firstOf58, secondOf58};
        t.caseList = {secondCase, firstCase, otherSwitchCase};
        t.switchList = {switch68, switch88};
        t.forMap = {{laterKey.incrLine, laterKey}, {earlierKey.incrLine, earlierKey}};
        t.whileList = {while140, firstOf150, secondOf150};
        t.doList = {do160, do170};
        t.gotoList = {goto180, goto182};
        t.breakList = {break75, break92};
        return t;
    }
};

CControlFlow Loaded(const pathwork::FileTables& tables) {
    CControlFlow flow;
    Access::InstallTables(flow, tables, "sample");
    return flow;
}

// One single-record lookup: what a hit returns, and that a miss returns the empty record.
struct SingleCase {
    const char* name;
    std::function<::testing::AssertionResult(CControlFlow&)> check;
};

template <class Record, class Lookup>
SingleCase Single(const char* name, Lookup lookup, int hitLine, Record expected, int missLine) {
    return {name, [=](CControlFlow& flow) -> ::testing::AssertionResult {
                if (!(lookup(flow, hitLine) == expected)) return ::testing::AssertionFailure() << "hit " << hitLine;
                if (!(lookup(flow, missLine) == Record{})) return ::testing::AssertionFailure() << "miss " << missLine;
                return ::testing::AssertionSuccess();
            }};
}

#define LOOKUP(name) [](CControlFlow& f, int line) { return Access::name(f, line); }

TEST(FileLookups, SingleRecordsHitTheFirstMatchAndMissWithAnEmptyRecord) {
    const Sample s;
    CControlFlow flow = Loaded(s.Tables());
    const SingleCase cases[] = {
        // An if without else-ifs in a file that has else-ifs elsewhere: the empty record,
        // not the file's last else-if.
        Single("GetFirstElseIfByIfBeginLine", LOOKUP(GetFirstElseIfByIfBeginLine), 58, s.firstOf58, 20),
        // The last else-if of a chain has no next one.
        Single("GetNextElseIf", LOOKUP(GetNextElseIf), 60, s.secondOf58, 62),
        Single("GetElseIfByStartLine", LOOKUP(GetElseIfByStartLine), 63, s.secondOf58, 62),
        Single("GetCaseByStartLine", LOOKUP(GetCaseByStartLine), 73, s.secondCase, 72),
        Single("GetSwitchByBeginLine", LOOKUP(GetSwitchByBeginLine), 88, s.switch88, 89),
        Single("GetSwitchByStartLine", LOOKUP(GetSwitchByStartLine), 69, s.switch68, 68),
        Single("GetForByBeginLine", LOOKUP(GetForByBeginLine), 108, s.earlierKey, 109),
        Single("GetForByStartLine", LOOKUP(GetForByStartLine), 101, s.laterKey, 100),
        // Two fors end on one line: the lower incrLine key comes first.
        Single("GetForByEndLine", LOOKUP(GetForByEndLine), 130, s.earlierKey, 120),
        // Two whiles begin on one line: the first in file order; a line that no while begins
        // at gives the empty record, not the third while.
        Single("GetWhileByBeginLine", LOOKUP(GetWhileByBeginLine), 150, s.firstOf150, 151),
        Single("GetWhileByStartLine", LOOKUP(GetWhileByStartLine), 152, s.secondOf150, 150),
        Single("GetDoByBeginLine", LOOKUP(GetDoByBeginLine), 170, s.do170, 175),
        Single("GetDoByStartLine", LOOKUP(GetDoByStartLine), 160, s.do160, 165),
        Single("GetGotoByBeginLine", LOOKUP(GetGotoByBeginLine), 182, s.goto182, 181),
        Single("GetBreakByBeginLine", LOOKUP(GetBreakByBeginLine), 92, s.break92, 69),
        Single("GetFunInfoBySeq", LOOKUP(GetFunInfoBySeq), 2, s.second, 3),
    };
    for (const SingleCase& c : cases) EXPECT_TRUE(c.check(flow)) << c.name;
    // On empty tables every lookup misses the same way.
    CControlFlow empty = Loaded(pathwork::FileTables{});
    EXPECT_EQ(Access::GetWhileByBeginLine(empty, 150), WhileData{});
    EXPECT_EQ(Access::GetForByEndLine(empty, 130), ForData{});
    EXPECT_EQ(Access::GetFunInfoBySeq(empty, 1), FunctionInfo{});
}

TEST(FileLookups, CollectionsKeepTableOrder) {
    const Sample s;
    CControlFlow flow = Loaded(s.Tables());
    // An if with only an else; an if whose else follows an else-if has none (the else's
    // prevBeginLine is the else-if's); the else-if finds it.
    EXPECT_EQ(Access::GetElseByIfBeginLine(flow, 20), std::vector<ElseData>{s.onlyElse});
    EXPECT_TRUE(Access::GetElseByIfBeginLine(flow, 40).empty());
    EXPECT_EQ(Access::GetElseByIfBeginLine(flow, 45), std::vector<ElseData>{s.elseAfterElseIf});
    // Cases in file order, not line order.
    EXPECT_EQ(Access::GetCaseBySwitchBeginLine(flow, 68), (std::vector<CaseData>{s.secondCase, s.firstCase}));
    EXPECT_TRUE(Access::GetCaseBySwitchBeginLine(flow, 69).empty());
}

TEST(FileLookups, FunctionsAreFoundByStrictlyInnerLines) {
    const Sample s;
    CControlFlow flow = Loaded(s.Tables());
    struct Case {
        int line;
        int id;  // 0: no function
    };
    // Line 60 ends the first function and starts the second: neither holds it. A line after
    // every function finds none, not the function with the highest id.
    const Case cases[] = {{1, 0}, {2, 1}, {59, 1}, {60, 0}, {61, 2}, {199, 2}, {200, 0}, {500, 0}, {-5, 0}};
    for (const Case& c : cases) {
        const FunctionInfo found = Access::GetFunInfoByLine(flow, c.line);
        if (c.id == 0) {
            EXPECT_EQ(found, FunctionInfo{}) << c.line;
        } else {
            EXPECT_EQ(found.id, c.id) << c.line;
            EXPECT_EQ(found, c.id == 1 ? s.first : s.second) << c.line;
        }
    }
}

TEST(FileLookups, LastCatchEndLineFollowsTheTryOfTheCatch) {
    const Sample s;
    CControlFlow loaded = Loaded(s.Tables());
    // As loaded, the catch table is empty: always 0.
    EXPECT_EQ(Access::GetLastCatchEndLine(loaded, 300), 0);
    EXPECT_TRUE(Access::GetCatchByTryBeginLine(loaded, 290).empty());

    pathwork::FileTables tables = s.Tables();
    const CatchData first{1, 300, 300, 302, 290, 61, "int"};
    const CatchData second{2, 305, 305, 307, 290, 61, "..."};
    const CatchData otherTry{3, 310, 310, 312, 308, 61, "..."};
    tables.catchMap = {{300, first}, {305, second}, {310, otherTry}};
    CControlFlow flow = Loaded(tables);
    struct Case {
        int line;
        int endLine;
    };
    const Case cases[] = {{300, 307}, {305, 307}, {310, 312}, {301, 0}, {290, 0}};
    for (const Case& c : cases) EXPECT_EQ(Access::GetLastCatchEndLine(flow, c.line), c.endLine) << c.line;
    EXPECT_EQ(Access::GetCatchByTryBeginLine(flow, 290), (std::vector<CatchData>{first, second}));
}

TEST(SourceTokens, TokenTextsCrossBlocksWhole) {
    // One token across the end of the first block, and one longer than a scanner's text cut,
    // itself across the second block boundary.
    const std::string boundary(BrenStream::kBlockSize - 3, ' ');
    const std::string longName(BrenStream::kBlockSize + 100, 'q');
    const BrenStream stream(boundary + "abcdef " + longName + " ;");
    CControlFlow flow;
    TokenRange token = Access::get_token(flow, stream.begin(), stream.end(), false);
    EXPECT_NE(token.first.block, token.second.block);
    EXPECT_EQ(Access::GetFirstTokenString(flow, token), "abcdef");
    token = Access::get_token(flow, token.second, stream.end(), false);
    EXPECT_EQ(Access::GetFirstTokenString(flow, token), longName);
    token = Access::get_token(flow, token.second, stream.end(), false);
    EXPECT_EQ(Access::GetFirstTokenString(flow, token), ";");
    // No token left: the range begins at the end.
    token = Access::get_token(flow, token.second, stream.end(), false);
    EXPECT_TRUE(token.first == stream.end());
    EXPECT_EQ(Access::GetFirstTokenString(flow, token), "");
}

}  // namespace

#undef LOOKUP

}  // namespace KELVO_TEST_UNIT
