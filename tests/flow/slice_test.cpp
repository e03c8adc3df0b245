// The per-function slice on hand-made tables: which records a function's slice holds (by
// funSeq or strictly inside its lines), which of equal keys wins, the not-found markers, and
// the if-chain and try-family lookups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/slice/base_data.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

FunctionInfo Function(int id, int declStart, int end) {
    FunctionInfo f;
    f.id = id;
    f.declStartLine = declStart;
    f.bodyStartLine = declStart + 1;
    f.endLine = end;
    return f;
}

IfData If(int begin, int start, int funSeq, const char* cond = "c") {
    return IfData{1, begin, start, start + 2, begin, start - 1, 0, funSeq, false, cond};
}

std::unique_ptr<CBaseData> SliceOf(const pathwork::FileTables& tables, int id) {
    CControlFlow flow;
    Access::InstallTables(flow, tables);
    return Access::AddOneDataObject(flow, id);
}

pathwork::FileTables WithFunctions(std::initializer_list<FunctionInfo> functions) {
    pathwork::FileTables t;
    auto table = std::make_shared<pathwork::FunctionTable>();
    for (const FunctionInfo& f : functions) table->emplace(f.id, f);
    t.functions = table;
    return t;
}

// Every table selected by line: records on the function's first and last lines stay out,
// those on the lines just inside are in.
TEST(Slice, RangeTablesHoldOnlyLinesStrictlyInside) {
    pathwork::FileTables t = WithFunctions({Function(1, 10, 20)});
    for (int line : {10, 11, 19, 20}) {
        t.breakList.push_back(BreakData{11, 11, line, 3, 3, 0});
        t.exitCallMap.emplace(1, ExitData{line, 1, 1, 11, "exit"});
        t.gotoList.push_back(GotoData{11, line, 0, "l"});
        t.labelMap.emplace("l" + std::to_string(line), LabelData{line, 11, "l" + std::to_string(line)});
        t.continueMap.emplace(line, ContinueData{11, 11, line, 3});
        t.tryMap.emplace(line, TryData{1, line, line, line, 11, 0});
        t.catchMap.emplace(line, CatchData{1, line, line, line, 5, 11, ""});
        t.throwMap.emplace(line, ThrowData{0, 0, line, 0, 11, 0, ""});
        t.finallyMap.emplace(line, FinallyData{1, line, line, line, 5, 0, 11});
        t.syncMap.emplace(line, SyncData{line, line, 0, line, line, "", 11});
    }
    const auto slice = SliceOf(t, 1);
    const pathwork::SliceTables& s = slice->InspectTables();
    struct Case {
        const char* table;
        std::vector<int> lines;
    };
    auto keys = [](const auto& map) {
        std::vector<int> lines;
        for (const auto& entry : map) lines.push_back(entry.first);
        return lines;
    };
    std::vector<int> labelLines;
    for (const auto& [name, label] : s.labels) labelLines.push_back(label.labelLine);
    const Case cases[] = {
        {"break", keys(s.breaks)},     {"exit", keys(s.exits)},       {"goto", keys(s.gotos)},
        {"label", labelLines},         {"continue", keys(s.continues)}, {"try", keys(s.tries)},
        {"catch", keys(s.catches)},    {"throw", keys(s.throws)},     {"finally", keys(s.finallies)},
        {"sync", keys(s.syncs)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, (std::vector<int>{11, 19})) << c.table;
}

// Statements go by the function that holds them, the other records by their line: an if of
// another function on a line inside this one's range stays out, a break on that line is in.
TEST(Slice, StatementsGoByFunSeqJumpsByLine) {
    pathwork::FileTables t = WithFunctions({Function(1, 10, 40), Function(2, 20, 30)});
    t.ifList = {If(22, 23, 2), If(12, 13, 1)};
    t.whileList = {WhileData{1, 24, 24, 25, 26, "w", 23, 0, 2}};
    t.breakList = {BreakData{25, 25, 25, 3, 3, 0}};
    const auto outer = SliceOf(t, 1);
    EXPECT_EQ(outer->InspectTables().ifs.size(), 1u);
    EXPECT_EQ(outer->GetIfByBeginLine(12).funSeq, 1);
    EXPECT_EQ(outer->GetIfByBeginLine(22).beginLine, 0);
    EXPECT_TRUE(outer->InspectTables().whiles.empty());
    EXPECT_EQ(outer->GetBreakByBeginLine(25).breakLine, 25);
    const auto inner = SliceOf(t, 2);
    EXPECT_EQ(inner->GetIfByBeginLine(22).funSeq, 2);
    EXPECT_EQ(inner->GetWhileByStartLine(25).beginLine, 24);
    EXPECT_EQ(inner->GetBreakByBeginLine(25).breakLine, 25);
}

// Of two records with one key the first in the file-wide table's order stays, also where
// the key is not the line the share is found by (labels: by name, chosen by line).
TEST(Slice, FirstRecordOfAKeyWins) {
    pathwork::FileTables t = WithFunctions({Function(1, 10, 40)});
    t.ifList = {If(12, 13, 1, "first"), If(14, 13, 1, "second")};
    t.breakList = {BreakData{13, 13, 15, 3, 3, 1}, BreakData{13, 13, 15, 3, 3, 2}};
    // The multimap keeps equal names in file order: the label on the later line comes first.
    t.labelMap.emplace("again", LabelData{30, 11, "again"});
    t.labelMap.emplace("again", LabelData{20, 11, "again"});
    const auto slice = SliceOf(t, 1);
    EXPECT_EQ(slice->InspectTables().ifs.size(), 1u);
    EXPECT_EQ(slice->GetIfByBeginLine(12).condText, "first");
    EXPECT_EQ(slice->GetIfByBeginLine(14).beginLine, 0);
    EXPECT_EQ(slice->GetBreakByBeginLine(15).breakArg, 1);
    EXPECT_EQ(slice->GetLabelByName("again").labelLine, 30);
}

TEST(Slice, ReturnsTakeTheFunctionIdExceptForIdZero) {
    FunctionInfo f = Function(1, 10, 40);
    f.returns = {RetData{1, 0, 7, 15, 1, 11, 0, 15, "return 1;"}, RetData{2, 0, 7, 30, 1, 11, 0, 30, "return 2;"}};
    pathwork::FileTables t = WithFunctions({f});
    const auto slice = SliceOf(t, 1);
    ASSERT_EQ(slice->InspectTables().returns.size(), 2u);
    EXPECT_EQ(slice->InspectTables().returns.at(30).funId, 1);
    EXPECT_EQ(slice->GetSonReturnList(11).size(), 2u);
    CBaseData direct;
    direct.SetReturnList(0, f.returns);
    EXPECT_TRUE(direct.InspectTables().returns.empty());
}

// An id that no function has: the function record is the empty one and nothing is taken by
// line; statements that carry the id are still taken.
TEST(Slice, UnknownIdTakesNothingByLine) {
    pathwork::FileTables t = WithFunctions({Function(1, 10, 40)});
    t.breakList = {BreakData{11, 11, 12, 3, 3, 0}};
    t.gotoList = {GotoData{11, 1, 0, "x"}};
    t.ifList = {If(12, 13, 9)};
    for (int id : {0, 9, -1}) {
        const auto slice = SliceOf(t, id);
        const pathwork::SliceTables& s = slice->InspectTables();
        EXPECT_EQ(slice->GetFunInfoBySeq(id), FunctionInfo{}) << id;
        EXPECT_TRUE(s.breaks.empty() && s.gotos.empty() && s.returns.empty()) << id;
        EXPECT_EQ(s.ifs.size(), id == 9 ? 1u : 0u) << id;
    }
}

// What each single-record lookup returns when nothing matches: the marker of the table.
TEST(Slice, MissesCarryTheirMarkers) {
    const CBaseData empty;
    struct Case {
        const char* name;
        int marker;
        int expected;
    };
    const Case cases[] = {
        {"GetIfByBeginLine", empty.GetIfByBeginLine(5).beginLine, 0},
        {"GetElseByBeginLine", empty.GetElseByBeginLine(5).beginLine, 0},
        {"GetElseIfByStartLine", empty.GetElseIfByStartLine(5).beginLine, 0},
        {"GetElseIfByBeginLine", empty.GetElseIfByBeginLine(5).beginLine, 0},
        {"GetNextElseIf", empty.GetNextElseIf(5).beginLine, 0},
        {"GetSwitchByBeginLine", empty.GetSwitchByBeginLine(5).beginLine, 0},
        {"GetCaseByBeginLine", empty.GetCaseByBeginLine(5).beginLine, 0},
        {"GetCaseByStartLine", empty.GetCaseByStartLine(5).beginLine, 0},
        {"GetForByStartLine", empty.GetForByStartLine(5).beginLine, 0},
        {"GetForByBeginLine", empty.GetForByBeginLine(5).beginLine, 0},
        {"GetWhileByStartLine", empty.GetWhileByStartLine(5).beginLine, 0},
        {"GetWhileByBeginLine", empty.GetWhileByBeginLine(5).beginLine, 0},
        {"GetDoByStartLine", empty.GetDoByStartLine(5).beginLine, 0},
        {"GetDoByBeginLine", empty.GetDoByBeginLine(5).beginLine, 0},
        {"GetGotoByBeginLine", empty.GetGotoByBeginLine(5).gotoLine, 0},
        {"GetLabelByName", empty.GetLabelByName("x").labelLine, 0},
        {"GetTryByBeginLine", empty.GetTryByBeginLine(5).beginLine, -1},
        {"GetCatchByBeginLine", empty.GetCatchByBeginLine(5).beginLine, -1},
        {"GetThrowByBeginLine", empty.GetThrowByBeginLine(5).throwLine, -1},
        {"GetFinallyByBeginLine", empty.GetFinallyByBeginLine(5).beginLine, -1},
        {"GetSyncByBeginLine", empty.GetSyncByBeginLine(5).beginLine, -1},
        {"GetChainElseIf", empty.GetChainElseIf(5).ordinal, -1},
        {"GetChainElse", empty.GetChainElse(5).beginLine, 0},
        {"GetLastCatchEndLine", empty.GetLastCatchEndLine(5), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.marker, c.expected) << c.name;
    // Every other field of a miss is zero or empty.
    EXPECT_EQ(empty.GetSwitchByStartLine(5), SwitchData{});
    EXPECT_EQ(empty.GetBreakByBeginLine(5), BreakData{});
    EXPECT_EQ(empty.GetContinueByBeginLine(5), ContinueData{});
    EXPECT_EQ(empty.GetTryByBeginLine(5), (TryData{0, -1, 0, 0, 0, 0}));
    EXPECT_EQ(empty.GetFinallyByBeginLine(5), (FinallyData{0, -1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(empty.GetFunInfoBySeq(1), FunctionInfo{});
}

// if (A) ... else if (E1) ... else if (E2) ... else ...; and an if with only an else.
TEST(Slice, IfChainsFindTheirElseIfsAndElse) {
    pathwork::FileTables t = WithFunctions({Function(1, 1, 100)});
    t.ifList = {If(10, 11, 1), If(50, 51, 1)};
    const ElseIfData e1{1, 14, 15, 17, 14, 2, 0, true, "e1", 10, 1, 10};
    const ElseIfData e2{2, 18, 19, 21, 18, 2, 0, true, "e2", 10, 1, 14};
    const ElseData closing{1, 22, 23, 25, 10, 2, 18, 1};
    const ElseData onlyElse{2, 54, 55, 57, 50, 2, 50, 1};
    t.elseIfList = {e1, e2};
    t.elseList = {closing, onlyElse};
    const auto slice = SliceOf(t, 1);
    EXPECT_EQ(slice->GetChainElseIf(10), e2);
    EXPECT_EQ(slice->GetChainElseIf(14), e2);
    EXPECT_EQ(slice->GetChainElseIf(18).ordinal, -1);
    EXPECT_EQ(slice->GetChainElse(10), closing);
    EXPECT_EQ(slice->GetChainElse(14), closing);
    EXPECT_EQ(slice->GetChainElseIf(50).ordinal, -1);
    EXPECT_EQ(slice->GetChainElse(50), onlyElse);
    EXPECT_EQ(slice->GetElseIfListByIfBeginLine(10, 0), (std::vector<ElseIfData>{e1, e2}));
    EXPECT_EQ(slice->GetElseIfListByIfBeginLine(10, 19), std::vector<ElseIfData>{e1});
    EXPECT_EQ(slice->GetNextElseIf(14), e2);
    EXPECT_EQ(slice->GetElseIfByBeginLine(18), e2);
}

TEST(Slice, CollectionsAscendByKey) {
    pathwork::FileTables t = WithFunctions({Function(1, 1, 100)});
    // Cases listed out of line order.
    t.caseList = {CaseData{3, 40, 40, 41, 42, false, 30, 31, 0, true, "3", 1},
                  CaseData{1, 32, 32, 33, 34, false, 30, 31, 0, true, "1", 1},
                  CaseData{2, 36, 36, 37, 38, true, 30, 31, 0, false, "", 1},
                  CaseData{4, 62, 62, 63, 64, false, 60, 61, 0, true, "9", 1}};
    t.finallyMap = {{70, FinallyData{1, 70, 71, 72, 65, 0, 2}}, {80, FinallyData{2, 80, 81, 82, 65, 0, 2}}};
    const auto slice = SliceOf(t, 1);
    std::vector<int> begins;
    for (const CaseData& c : slice->GetCaseListBySwitchBeginLine(30)) begins.push_back(c.beginLine);
    EXPECT_EQ(begins, (std::vector<int>{32, 36, 40}));
    EXPECT_EQ(slice->GetSonCaseList(31).size(), 3u);
    // Two finally records of one try: the one with the higher key.
    EXPECT_EQ(slice->GetFinallyByTryBeginLine(65).beginLine, 80);
    EXPECT_EQ(slice->GetFinallyByTryBeginLine(66), FinallyData{});
    // Nothing fills the conditional-expression and call tables.
    for (int line : {0, 1, 2, 31, 61, 100}) {
        EXPECT_TRUE(slice->GetSonCondExpList(line).empty()) << line;
        EXPECT_TRUE(slice->GetSonCallList(line).empty()) << line;
    }
}

// The lookups by a field that is not a table's key, against a walk of the slice's tables:
// records that share the field (two switches' cases, ifs of one begin line, sons of one
// block) come in key order and the first in key order wins; a setter that replaces a
// table is seen by the next lookup.
TEST(Slice, FieldLookupsAnswerAsAWalkOfTheTable) {
    pathwork::FileTables t = WithFunctions({Function(1, 1, 200)});
    // Cases of two switches interleaved and out of line order; two share a start line.
    t.caseList = {CaseData{1, 50, 50, 51, 52, false, 30, 31, 0, true, "5", 1},
                  CaseData{2, 34, 34, 35, 36, false, 30, 31, 0, true, "1", 1},
                  CaseData{3, 70, 70, 71, 72, false, 60, 61, 0, true, "7", 1},
                  CaseData{4, 42, 42, 35, 44, true, 30, 31, 0, false, "", 1},
                  CaseData{5, 66, 66, 67, 68, false, 60, 61, 0, true, "6", 1}};
    // Ifs that share a begin line and an owner.
    t.ifList = {If(20, 90, 1), If(20, 80, 1), If(25, 100, 1), If(12, 110, 1)};
    const auto slice = SliceOf(t, 1);
    const pathwork::SliceTables& tables = slice->InspectTables();
    auto beginsOf = [](const auto& records) {
        std::vector<int> begins;
        for (const auto& record : records) begins.push_back(record.beginLine);
        return begins;
    };
    for (int line : {0, 30, 31, 35, 51, 60, 61, 67, 99}) {
        std::vector<CaseData> ofSwitch, sons;
        CaseData firstStarting{};
        for (const auto& [key, record] : tables.cases) {
            if (record.switchBeginLine == line) ofSwitch.push_back(record);
            if (record.ownerLine == line) sons.push_back(record);
            if (record.startLine == line && firstStarting.beginLine == 0) firstStarting = record;
        }
        EXPECT_EQ(slice->GetCaseListBySwitchBeginLine(line), ofSwitch) << line;
        EXPECT_EQ(slice->GetSonCaseList(line), sons) << line;
        EXPECT_EQ(slice->GetCaseByStartLine(line), firstStarting) << line;
    }
    EXPECT_EQ(beginsOf(slice->GetCaseListBySwitchBeginLine(30)), (std::vector<int>{34, 42, 50}));
    EXPECT_EQ(slice->GetCaseByStartLine(35).beginLine, 34);
    for (int line : {12, 19, 20, 25, 99}) {
        IfData first{};
        for (const auto& [key, record] : tables.ifs) {
            if (record.beginLine == line) {
                first = record;
                break;
            }
        }
        EXPECT_EQ(slice->GetIfByBeginLine(line), first) << line;
    }
    EXPECT_EQ(slice->GetIfByBeginLine(20).startLine, 80);
    // A table replaced after a lookup: the next lookup reads the new one.
    slice->SetCaseList(1, {CaseData{9, 90, 90, 91, 92, false, 30, 31, 0, true, "9", 1}});
    EXPECT_EQ(beginsOf(slice->GetCaseListBySwitchBeginLine(30)), (std::vector<int>{90}));
    EXPECT_EQ(slice->GetCaseByStartLine(35), CaseData{});
}

TEST(Slice, LastCatchEndLineIsTheTrysLastCatch) {
    pathwork::FileTables t = WithFunctions({Function(1, 1, 100)});
    t.catchMap = {{20, CatchData{1, 20, 20, 22, 10, 2, "a"}},
                  {24, CatchData{2, 24, 24, 26, 10, 2, "b"}},
                  {30, CatchData{3, 30, 30, 33, 28, 2, "c"}}};
    const auto slice = SliceOf(t, 1);
    EXPECT_EQ(slice->GetLastCatchEndLine(20), 26);
    EXPECT_EQ(slice->GetLastCatchEndLine(24), 26);
    EXPECT_EQ(slice->GetLastCatchEndLine(30), 33);
    EXPECT_EQ(slice->GetLastCatchEndLine(21), 0);
    EXPECT_EQ(slice->GetCatchListByTryBeginLine(10).size(), 2u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
