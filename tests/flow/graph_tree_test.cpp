// Block trees of both builders on hand-made records: the analysis builder's tree (every
// record of the slice, sons grouped by kind, ordered lists by begin line) and the exported
// builder's trees in full and essential mode (overlapping records, one line node of a kind
// per block, the essential mode's omissions).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flow/graph/file_lookups.h"
#include "flow/table_search.h"
#include "graph_fixture.h"

namespace KELVO_TEST_UNIT {
namespace {

using flow_testing::HandTables;
using Access = CControlFlowAccess;
using TypesByBegin = std::vector<std::pair<int, int>>;

// Types of the sons of the first node starting at the line, in son-list order.
std::vector<int> SonTypes(const pathwork::BlockTree& tree, int startLine) {
    std::vector<int> types;
    const int node = tree.FindByStartLine(startLine);
    if (node < 0) return types;
    for (int son : tree.Sons(node)) types.push_back(tree.Node(son).type);
    return types;
}

TypesByBegin Ordered(const pathwork::BlockTree& tree, int startLine) {
    TypesByBegin ordered;
    for (const auto& [begin, node] : tree.OrderedSons(startLine)) ordered.emplace_back(begin, tree.Node(node).type);
    return ordered;
}

// ---- The analysis builder's tree -----------------------------------------------------------

TEST(AnalysisTree, EveryFunctionInAscendingIdWithIdZero) {
    HandTables hand;
    hand.Function(2, 11, 12, 20);
    hand.Function(1, 1, 2, 10);
    hand.If(3, 4, 6, 2);
    const auto build = flow_testing::BuildAnalysis(hand, 1, 0);
    const BlockNode root = build->graph.GetBlockNodeByStartLine(0);
    ASSERT_EQ(root.sons.size(), 2u);
    EXPECT_EQ(root.startLine, 0);
    EXPECT_EQ(root.sons[0].beginLine, 1);
    EXPECT_EQ(root.sons[0].startLine, 2);
    EXPECT_EQ(root.sons[0].endLine, 10);
    EXPECT_EQ(root.sons[1].beginLine, 11);
    EXPECT_EQ(root.sons[1].startLine, 12);
    EXPECT_EQ(root.sons[0].sons.size(), 1u);
}

// Sons are grouped by kind (blocks before line statements, else-ifs near the end), the
// ordered list puts them in line order.
TEST(AnalysisTree, SonsGroupedByKindOrderedByBeginLine) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.If(3, 4, 10, 2);
    hand.While(6, 7, 9, 4);
    hand.Return(5, 4);
    hand.If(11, 12, 14, 2);
    hand.ElseIf(15, 16, 18, 2, 11, 11);
    hand.Else(19, 20, 22, 2, 15, 11);
    hand.For(23, 23, 23, 24, 26, 2);
    const auto build = flow_testing::BuildAnalysis(hand);
    const pathwork::BlockTree& tree = build->graph.Tree();
    EXPECT_EQ(SonTypes(tree, 4), (std::vector<int>{3, 27}));
    EXPECT_EQ(Ordered(tree, 4), (TypesByBegin{{5, 27}, {6, 3}}));
    EXPECT_EQ(SonTypes(tree, 2), (std::vector<int>{1, 1, 2, 4, 42}));
    EXPECT_EQ(Ordered(tree, 2), (TypesByBegin{{3, 1}, {11, 1}, {15, 42}, {19, 2}, {23, 4}}));
    const std::map<int, BlockNode> ordered = build->graph.GetOrderedBlockList(4);
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered.at(6).type, 3);
    EXPECT_TRUE(build->graph.GetOrderedBlockList(5).empty()) << "a line that opens no block";
}

// The analysis builds run with every kind: a build mode set before the build changes
// nothing (it is read by no build).
TEST(AnalysisTree, BuildModeTwoLeavesElseAndCaseIn) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.If(3, 4, 6, 2);
    hand.Else(7, 8, 10, 2, 3, 3);
    hand.Switch(11, 12, 20, 2);
    hand.Case(13, 14, 20, 12, 11);
    CControlFlow flow;
    Access::InstallTables(flow, hand.Tables());
    const std::unique_ptr<CBaseData> slice = Access::AddOneDataObject(flow, 1);
    CFunFlowGraph graph;
    graph.SetNameMap(Access::Tables(flow).functions);
    graph.SetBaseData(slice.get());
    graph.SetBuildMode(2);
    graph.BuildBlockTree(1);
    EXPECT_EQ(SonTypes(graph.Tree(), 2), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(SonTypes(graph.Tree(), 12), (std::vector<int>{5}));
}

TEST(AnalysisTree, SearchByStartLineFindsNestedBlocksWithTheirSubtrees) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.If(3, 4, 20, 2);
    hand.While(5, 6, 19, 4);
    hand.For(7, 7, 8, 9, 18, 6);
    hand.If(10, 11, 17, 9);
    hand.Return(12, 11, 1, 13);
    hand.Goto(14, 11, "out");
    hand.Label(21, 2, "out");
    const auto build = flow_testing::BuildAnalysis(hand);
    const BlockNode loop = build->graph.GetBlockNodeByStartLine(6);
    EXPECT_EQ(loop.type, 3);
    ASSERT_EQ(loop.sons.size(), 1u);
    ASSERT_EQ(loop.sons[0].sons.size(), 1u);
    const BlockNode& inner = loop.sons[0].sons[0];
    EXPECT_EQ(inner.beginLine, 10);
    ASSERT_EQ(inner.sons.size(), 2u);
    // Line statements repeat their line; a return's end line is its record's.
    const BlockNode& ret = inner.sons[0];
    EXPECT_EQ((std::vector<int>{ret.type, ret.startLine, ret.beginLine, ret.endLine}), (std::vector<int>{27, 12, 12, 13}));
    const BlockNode& jump = inner.sons[1];
    EXPECT_EQ((std::vector<int>{jump.type, jump.startLine, jump.beginLine, jump.endLine}), (std::vector<int>{29, 14, 14, 14}));
    EXPECT_TRUE(ret.sons.empty());
    EXPECT_EQ(build->graph.GetBlockNodeByStartLine(0).startLine, 0) << "the root answers line 0";
    EXPECT_EQ(build->graph.GetBlockNodeByStartLine(30).beginLine, 0) << "no node starts at 30";
}

TEST(AnalysisTree, OfTwoSonsOnOneBeginLineTheFirstListedStays) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.If(5, 6, 8, 2);
    hand.Label(5, 2, "here");
    const auto build = flow_testing::BuildAnalysis(hand);
    EXPECT_EQ(SonTypes(build->graph.Tree(), 2), (std::vector<int>{1, 32}));
    EXPECT_EQ(Ordered(build->graph.Tree(), 2), (TypesByBegin{{5, 1}}));
}

// ---- The exported builder's trees -------------------------------------------------------

const pathwork::BlockTree& ExportTree(CControlFlow& flow, const HandTables& hand, int mode) {
    flow_testing::ExportGraph(flow, hand, mode);
    const pathwork::FlowState& state = Access::State(flow);
    return mode == 0 ? state.query.blockTree : state.query.secondBlockTree;
}

TEST(ExportTree, FunctionWithoutRecordsAndUnknownFunction) {
    HandTables hand;
    hand.Function(1, 1, 2, 10);
    CControlFlow flow;
    const pathwork::BlockTree& tree = ExportTree(flow, hand, 0);
    ASSERT_EQ(tree.Sons(0).size(), 1u);
    EXPECT_TRUE(tree.Sons(tree.Sons(0)[0]).empty());
    Access::BuildBlockTree(flow, 7, 0);
    EXPECT_TRUE(Access::State(flow).query.blockTree.Sons(0).empty()) << "an id without a function record";
}

// A later record of a kind that ends within the last one listed is skipped; cases are not.
TEST(ExportTree, OverlappingRecordsOfAKindExceptCases) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.If(3, 4, 10, 2);
    hand.If(5, 6, 8, 2);
    hand.Switch(11, 12, 20, 2);
    hand.Case(13, 14, 19, 12, 11);
    hand.Case(15, 16, 17, 12, 11);
    CControlFlow flow;
    const pathwork::BlockTree& tree = ExportTree(flow, hand, 0);
    EXPECT_EQ(Ordered(tree, 2), (TypesByBegin{{3, 1}, {11, 9}}));
    EXPECT_EQ(Ordered(tree, 12), (TypesByBegin{{13, 5}, {15, 5}}));
    // The analysis builder lists both ifs.
    EXPECT_EQ(SonTypes(flow_testing::BuildAnalysis(hand)->graph.Tree(), 2), (std::vector<int>{1, 1, 9}));
}

TEST(ExportTree, OneLineNodeOfAKindPerBlockButEveryLabel) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.Return(5, 2);
    hand.Return(7, 2);
    hand.Label(8, 2, "a");
    hand.Label(9, 2, "b");
    hand.Label(10, 2, "c");
    CControlFlow flow;
    EXPECT_EQ(Ordered(ExportTree(flow, hand, 0), 2), (TypesByBegin{{5, 27}, {8, 32}, {9, 32}, {10, 32}}));
    EXPECT_EQ(Ordered(flow_testing::BuildAnalysis(hand)->graph.Tree(), 2),
              (TypesByBegin{{5, 27}, {7, 27}, {8, 32}, {9, 32}, {10, 32}}));
}

TEST(ExportTree, EssentialModeListsOnlyStructure) {
    HandTables hand;
    hand.Function(1, 1, 2, 60);
    // An if without nested blocks whose else holds a loop: listed, followed by the else.
    hand.If(3, 4, 6, 2);
    hand.Else(7, 8, 12, 2, 3, 3);
    hand.While(9, 10, 11, 8);
    hand.Return(10, 10);
    // An if without nested blocks and without an else: left out.
    hand.If(13, 14, 16, 2);
    // A for loop without nested blocks: left out, as a while loop is.
    hand.For(17, 17, 18, 19, 21, 2);
    // In a loop: a continue directly in its body and a break that leaves a case are left
    // out, a continue inside an if is listed (and so is that if).
    hand.While(22, 23, 30, 2);
    hand.Continue(24, 23, 23, 3);
    hand.Break(25, 23, 23, 5);
    hand.If(26, 27, 29, 23);
    hand.Continue(28, 27, 23, 3);
    // A loop whose only son is a break that leaves it: listed.
    hand.While(31, 32, 34, 2);
    hand.Break(33, 32, 32, 3);
    CControlFlow flow;
    const pathwork::BlockTree& tree = ExportTree(flow, hand, 1);
    EXPECT_EQ(Ordered(tree, 2), (TypesByBegin{{3, 1}, {7, 2}, {22, 3}, {31, 3}}));
    EXPECT_EQ(Ordered(tree, 23), (TypesByBegin{{26, 1}}));
    EXPECT_EQ(Ordered(tree, 27), (TypesByBegin{{28, 31}}));
    EXPECT_EQ(Ordered(tree, 32), (TypesByBegin{{33, 28}}));
    // Full mode lists everything; the mode-0 tree is left alone by a mode-1 build.
    const pathwork::BlockTree& full = ExportTree(flow, hand, 0);
    EXPECT_EQ(Ordered(full, 2), (TypesByBegin{{3, 1}, {7, 2}, {13, 1}, {17, 4}, {22, 3}, {31, 3}}));
    Access::BuildBlockTree(flow, 1, 1);
    EXPECT_EQ(Ordered(Access::State(flow).query.blockTree, 2).size(), 6u);
}

// An essential goto is listed only when its label lies outside its own block.
TEST(ExportTree, EssentialGotoOnlyOutOfItsBlock) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.While(3, 4, 10, 2);
    hand.If(5, 6, 9, 4);
    hand.Goto(7, 6, "inside");
    hand.Label(8, 6, "inside");
    hand.If(11, 12, 14, 2);
    hand.Goto(13, 12, "outside");
    hand.Label(20, 2, "outside");
    CControlFlow flow;
    const pathwork::BlockTree& tree = ExportTree(flow, hand, 1);
    EXPECT_EQ(Ordered(tree, 12), (TypesByBegin{{13, 29}}));
    EXPECT_EQ(Ordered(tree, 6), (TypesByBegin{{8, 32}}));
}

// The slice selects a function's records by their function id and keeps the first of each
// key (start line) in key order; the file-wide tables select by the enclosing start line
// alone and keep table order, so of two records on one begin line the first in the table
// stays.
TEST(ExportTree, RecordSelectionAndOrderAgainstTheSlice) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.Function(2, 41, 42, 60);
    hand.If(3, 10, 12, 2, 2);  // carries function 2's id inside function 1's body
    hand.While(5, 8, 9, 2);
    hand.If(5, 6, 7, 2);       // table order: the while, then this if
    CControlFlow flow;
    EXPECT_EQ(Ordered(ExportTree(flow, hand, 0), 2), (TypesByBegin{{3, 1}, {5, 3}}));
    EXPECT_EQ(Ordered(flow_testing::BuildAnalysis(hand)->graph.Tree(), 2), (TypesByBegin{{5, 1}}));
}

TEST(ExportTree, BlockLookupsByLine) {
    HandTables hand;
    hand.Function(1, 1, 2, 40);
    hand.If(3, 4, 6, 2);
    hand.Else(7, 8, 10, 2, 3, 3);
    const pathwork::FileTables tables = hand.Tables();
    const FunctionInfo current = tables.Functions().at(1);
    const pathwork::BlockBeginIndex blockBegins(tables);
    const pathwork::RecordLineIndex recordLines(tables);
    const pathwork::FileLookups lookups(tables, blockBegins, recordLines, current);
    EXPECT_EQ(lookups.BlockInfoByBeginLine(5, 0, true).startLine, -1);
    const BlockData found = lookups.BlockInfoByBeginLine(7, 0, true);
    EXPECT_EQ((std::vector<int>{found.startLine, found.endLine, found.type}), (std::vector<int>{8, 10, 2}));
    EXPECT_EQ(lookups.BlockInfoByStartLine(2).startLine, -1) << "the function body is no block record";
    EXPECT_EQ(lookups.BlockInfoByStartLine(4).type, 1);
    CControlFlow flow;
    EXPECT_EQ(Ordered(ExportTree(flow, hand, 0), 2), (TypesByBegin{{3, 1}, {7, 2}}));
}

// The block of a begin line as a pass over the tables finds it: the first record of each
// kind in table or key order, the kinds in the lookup's order of search (else-ifs last).
BlockData BlockByPassOver(const pathwork::FileTables& t, int line, int type, bool anyKind) {
    namespace kind = pathwork::kind;
    BlockData found;
    auto consider = [&](int kindOfBlock, const auto& record) {
        if (found.type != 0 || record.beginLine != line || (!anyKind && type != kindOfBlock)) return;
        found.startLine = record.startLine;
        found.endLine = record.endLine;
        found.type = kindOfBlock;
    };
    for (const auto& r : t.ifList) consider(kind::kIf, r);
    for (const auto& r : t.elseList) consider(kind::kElse, r);
    for (const auto& r : t.whileList) consider(kind::kWhile, r);
    for (const auto& r : t.doList) consider(kind::kDo, r);
    for (const auto& r : t.switchList) consider(kind::kSwitch, r);
    for (const auto& r : t.caseList) consider(kind::kCase, r);
    for (const auto& [key, r] : t.forMap) consider(kind::kFor, r);
    for (const auto& [key, r] : t.tryMap) consider(kind::kTry, r);
    for (const auto& [key, r] : t.catchMap) consider(kind::kCatch, r);
    for (const auto& [key, r] : t.finallyMap) consider(kind::kFinally, r);
    for (const auto& [key, r] : t.syncMap) consider(kind::kSync, r);
    for (const auto& r : t.elseIfList) consider(kind::kElseIf, r);
    if (found.type == 0 && anyKind) found.startLine = -1;
    return found;
}

template <class Record>
Record Block(int begin, int start, int end) {
    Record record{};
    record.beginLine = begin;
    record.startLine = start;
    record.endLine = end;
    return record;
}

TEST(ExportTree, BlockByBeginLineIndexedAsAPassOverTheTables) {
    // Namesakes of one line within a kind (the first in table or key order wins, a for's key
    // differs from its begin line) and across kinds (if before else-if, case before for).
    pathwork::FileTables t;
    t.ifList = {Block<IfData>(3, 4, 6), Block<IfData>(3, 7, 9), Block<IfData>(12, 12, 14)};
    t.elseIfList = {Block<ElseIfData>(3, 40, 41), Block<ElseIfData>(15, 15, 16), Block<ElseIfData>(15, 17, 18)};
    t.elseList = {Block<ElseData>(19, 19, 20)};
    t.whileList = {Block<WhileData>(21, 22, 23), Block<WhileData>(21, 24, 25)};
    t.doList = {Block<DoData>(26, 26, 27)};
    t.switchList = {Block<SwitchData>(28, 29, 35)};
    t.caseList = {Block<CaseData>(30, 30, 31), Block<CaseData>(30, 32, 33), Block<CaseData>(36, 36, 37)};
    t.forMap = {{50, Block<ForData>(36, 38, 39)}, {44, Block<ForData>(42, 43, 44)}, {45, Block<ForData>(42, 45, 46)}};
    t.tryMap = {{47, Block<TryData>(47, 47, 48)}};
    t.catchMap = {{49, Block<CatchData>(49, 49, 50)}, {48, Block<CatchData>(49, 51, 52)}};
    t.finallyMap = {{53, Block<FinallyData>(53, 53, 54)}};
    t.syncMap = {{55, Block<SyncData>(55, 55, 56)}};
    const pathwork::BlockBeginIndex blockBegins(t);
    const pathwork::RecordLineIndex recordLines(t);
    const FunctionInfo current;
    const pathwork::FileLookups lookups(t, blockBegins, recordLines, current);
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 34, 42, 46, 7};
    for (int line = 0; line <= 58; ++line) {
        for (int type : types) {
            for (bool anyKind : {false, true}) {
                EXPECT_EQ(lookups.BlockInfoByBeginLine(line, type, anyKind), BlockByPassOver(t, line, type, anyKind))
                    << "line " << line << " type " << type << (anyKind ? " any kind" : "");
            }
        }
    }
    EXPECT_EQ(lookups.BlockInfoByBeginLine(42, 4, false).startLine, 43) << "the for of the lower key";
    EXPECT_EQ(lookups.BlockInfoByBeginLine(3, 0, true).type, 1) << "the if, not the else-if";
}

ElseIfData ElseIfAfter(int begin, int ifBegin, int prevBegin) {
    ElseIfData record = Block<ElseIfData>(begin, begin + 1, begin + 2);
    record.ifBeginLine = ifBegin;
    record.prevBeginLine = prevBegin;
    return record;
}

CaseData CaseOf(int begin, int switchBegin) {
    CaseData record = Block<CaseData>(begin, begin, begin + 1);
    record.switchBeginLine = switchBegin;
    return record;
}

ForData ForAt(int begin, int start, int end) { return Block<ForData>(begin, start, end); }

TEST(ExportTree, RecordsByOneLineIndexedAsAPassOverTheTables) {
    // Namesakes: two fors beginning on one line (the lower key first, though listed later),
    // cases of one switch out of line order with another switch's between them, two chains
    // of else-ifs of one if line, two else-ifs following one line, and a case and an
    // else-if whose owner line is another record's begin line.
    pathwork::FileTables t;
    t.forMap = {{50, ForAt(10, 11, 20)}, {14, ForAt(10, 12, 13)}, {30, ForAt(25, 26, 30)}, {31, ForAt(40, 41, 45)}};
    t.caseList = {CaseOf(8, 5), CaseOf(6, 5), CaseOf(32, 30), CaseOf(7, 5), CaseOf(10, 40), CaseOf(33, 30)};
    t.elseIfList = {ElseIfAfter(12, 10, 10), ElseIfAfter(14, 10, 12), ElseIfAfter(16, 10, 12),
                    ElseIfAfter(22, 20, 20), ElseIfAfter(25, 10, 14),  ElseIfAfter(40, 25, 41)};
    t.elseList = {Block<ElseData>(18, 18, 19), Block<ElseData>(27, 27, 28)};
    t.elseList[0].prevBeginLine = 14;
    t.elseList[1].prevBeginLine = 25;
    const pathwork::BlockBeginIndex blockBegins(t);
    const pathwork::RecordLineIndex recordLines(t);
    const FunctionInfo current;
    const pathwork::FileLookups lookups(t, blockBegins, recordLines, current);
    for (int line = -1; line <= 52; ++line) {
        EXPECT_EQ(lookups.ForByBeginLine(line), pathwork::FirstInMap(t.forMap, &ForData::beginLine, line)) << line;
        EXPECT_EQ(lookups.CasesOfSwitch(line), pathwork::AllInList(t.caseList, &CaseData::switchBeginLine, line))
            << line;
        EXPECT_EQ(lookups.ElseIfsOfIf(line), pathwork::AllInList(t.elseIfList, &ElseIfData::ifBeginLine, line))
            << line;
        EXPECT_EQ(lookups.NextElseIf(line), pathwork::FirstInList(t.elseIfList, &ElseIfData::prevBeginLine, line))
            << line;
    }
    EXPECT_EQ(lookups.ForByBeginLine(10).startLine, 12) << "the for of the lower key";
    EXPECT_EQ(lookups.CasesOfSwitch(5).size(), 3u);
    // The chain of line 10 runs 12, 14 (the first after 12), 25: its else follows 25.
    EXPECT_EQ(lookups.ChainElse(10).startLine, 27);
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
