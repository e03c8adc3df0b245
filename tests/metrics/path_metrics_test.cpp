// Path and graph figures of a function on graphs chosen for each case: the walk through
// the successor file, the per-path node counts of fun_node.dat, basic blocks, and the
// scratch files when they are missing, stale or damaged.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "flow_test_folder.h"
#include "metric_tables_builder.h"
#include "metrics/engine/scratch_files.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {
namespace {

using metrics_test::ChainGraph;
using metrics_test::FakeEdge;
using metrics_test::FakeGraph;
using metrics_test::FlowCall;
using metrics_test::FlowTestFolder;
using metrics_test::Function;
using metrics_test::FunctionTable;
using metrics_test::MakeEngineOnFlow;

// The id doubles as the key of the graph map given to MakeEngineOnFlow: the tests pair the default
// id 1 with a graph stored under 1, and a different id needs its graph under the same key.
MetricTables OneFunction(int id = 1) {
    MetricTables tables;
    tables.functions = FunctionTable({Function(id, 1, 2, 900)});
    return tables;
}

// 10 -> 12 and 14 (decisions), both -> 16, 16 -> exit: 16 is reached twice.
FakeGraph Diamond() {
    // In a FakeEdge the first number is the successor line and the second the kind of edge: 3 is a
    // decision and ends up in the walk's jumps, 2 is plain sequence and ends up in its blocks. The
    // exit is a negative line. The path counts and the density are set by hand, not derived from
    // the nodes, so a test can change one without the other.
    FakeGraph graph;
    graph.nodes[10] = {FakeEdge{12, 3}, FakeEdge{14, 3}};
    graph.nodes[12] = {FakeEdge{16, 2}};
    graph.nodes[14] = {FakeEdge{16, 3}};
    graph.nodes[16] = {FakeEdge{-1, 2}};
    graph.pathNodeCounts = {4, 4};
    graph.density = 1.5f;
    graph.densityCount = 2;
    return graph;
}

// With no node to start from, the walk must not ask for successors at all, hence the call count of
// 0 next to the empty tables.
TEST(PathInfo, AFunctionWithoutNodesHasOnlyZeros) {
    FlowTestFolder folder;
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, FakeGraph{}}});
    EXPECT_EQ(run->engine.GetPathInfo(1), FunPathInfo{});
    EXPECT_TRUE(run->engine.WalkTables().edges.empty());
    EXPECT_TRUE(run->engine.WalkTables().jumps.empty());
    EXPECT_EQ(run->flow->CallCount("GetDstNodes"), 0);
}

TEST(PathInfo, ADiamondGivesItsPathsBlocksAndEdges) {
    FlowTestFolder folder;
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, Diamond()}});
    const FunPathInfo info = run->engine.GetPathInfo(1);
    EXPECT_EQ(info.pathCount, 2);
    // The span is the mean of the per-path node counts, (4 + 4) / 2; the density and its count
    // come back as the graph states them.
    EXPECT_FLOAT_EQ(info.averagePathSpan, 4.0f);
    EXPECT_EQ(info.longestPath, 4);
    EXPECT_FLOAT_EQ(info.averagePathDensity, 1.5f);
    EXPECT_EQ(info.densityCount, 2);
    EXPECT_EQ(info.nodeCount, 4);
    // Blocks: 12 -> 16 (5 lines); 16 -> exit is none. 10 and 14 leave by decisions only.
    EXPECT_EQ(info.basicBlockCount, 1);
    // Both end lines belong to a block: 16 - 12 + 1 = 5. With a single block the average equals
    // the longest.
    EXPECT_EQ(info.longestBlock, 5);
    EXPECT_FLOAT_EQ(info.averageBlockLength, 5.0f);

    // The tables belong to the engine and describe the walk of the last GetPathInfo, so they are
    // read after it. The five edges are 10-12, 10-14, 12-16, 14-16 and 16 to the exit. The exit
    // line is queried like a node but not counted as one, which leaves 4 reached nodes.
    const PathWalkTables& walk = run->engine.WalkTables();
    EXPECT_EQ(walk.edges.size(), 5u);
    const std::multimap<int, int> jumps{{10, 12}, {10, 14}, {14, 16}};
    EXPECT_EQ(walk.jumps, jumps);
    EXPECT_EQ(run->flow->CallCount("GetDstNodes"), 5) << "16 expanded once, and the exit line once";
    EXPECT_EQ(walk.ReachedGraphNodes(), 4);
}

TEST(PathInfo, TheWalkAsksDepthFirstInAscendingSuccessorOrder) {
    FlowTestFolder folder;
    FakeGraph graph;
    graph.nodes[10] = {FakeEdge{30, 3}, FakeEdge{20, 2}};  // list order is not line order
    graph.nodes[20] = {FakeEdge{25, 2}};
    graph.nodes[25] = {FakeEdge{-1, 2}};
    graph.nodes[30] = {FakeEdge{-1, 2}};
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, graph}});
    run->engine.GetPathInfo(1);
    std::vector<int> order;
    // The fake flow records other operations too, so the list is filtered; the field a holds the
    // line whose successors were asked for.
    for (const FlowCall& call : run->flow->calls) {
        if (call.operation == "GetDstNodes") order.push_back(call.a);
    }
    // 20 is followed down to the exit before its sibling 30 is touched. 30 leads to the exit as
    // well, but -1 was expanded already and is not asked for again.
    EXPECT_EQ(order, (std::vector<int>{10, 20, 25, -1, 30}));
}

// The walk keeps no depth bound: every node of a long chain is expanded and counted.
TEST(PathInfo, AChainOf600NodesIsWalkedToItsEnd) {
    FlowTestFolder folder;
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, ChainGraph(1, 600)}});
    const FunPathInfo info = run->engine.GetPathInfo(1);
    // One edge leaves each node, the last one to the exit. That last edge forms no block, so 599
    // remain, each covering two neighbouring lines, and edges - nodes + 1 gives 600 - 600 + 1 = 1.
    EXPECT_EQ(run->engine.WalkTables().edges.size(), 600u);
    EXPECT_EQ(info.nodeCount, 600);
    EXPECT_EQ(info.basicBlockCount, 599);
    EXPECT_EQ(info.longestBlock, 2);
    EXPECT_EQ(run->engine.CyclomaticComplexity(0), 1);
}

// A path count that a bound cut is no complete count: the path limit (the enumeration
// reached it) and the enumeration's own bounds (a limit above the stored paths' cap, the
// step budget; the count stays below the limit) leave the path figures 0 alike, the
// graph's figures as they are.
TEST(PathInfo, AtThePathLimitThePathFiguresStayZero) {
    struct Case {
        const char* name;
        int limit;
        bool walkCut;
    };
    // Both cases store three paths. Three is past the limit of 2 in the first; in the second it is
    // far below the limit, so only the walkCut flag can tell the engine that the count is
    // incomplete.
    for (const Case& c : {Case{"the path limit", 2, false}, Case{"a bound of the walk's own", 2000000, true}}) {
        FlowTestFolder folder;
        FakeGraph graph = Diamond();
        graph.pathNodeCounts = {4, 4, 5};
        graph.walkCut = c.walkCut;
        auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, graph}}, c.limit);
        const FunPathInfo info = run->engine.GetPathInfo(1);
        EXPECT_EQ(run->flow->maxPathCount, c.limit) << c.name;
        EXPECT_EQ(info.pathCount, 0) << c.name;
        EXPECT_EQ(info.averagePathSpan, 0.0f) << c.name;
        EXPECT_EQ(info.averagePathDensity, 0.0f) << c.name;
        EXPECT_EQ(info.longestPath, 0) << c.name;
        EXPECT_EQ(info.densityCount, 0) << c.name;
        // Nodes and blocks come from the successor walk, not from the enumeration of paths, so a
        // cut enumeration must leave them alone.
        EXPECT_EQ(info.nodeCount, 4) << c.name;
        EXPECT_EQ(info.basicBlockCount, 1) << c.name;
    }
}

// The name becomes part of the gtest name, so it must be unique within the suite and hold only
// letters, digits and underscores.
struct PathCountCase {
    std::string name;
    std::vector<int> pathNodeCounts;
    float span;
    int longest;
};

class PathCounts : public ::testing::TestWithParam<PathCountCase> {};

TEST_P(PathCounts, SpanAndLongestPath) {
    const PathCountCase& c = GetParam();
    FlowTestFolder folder;
    FakeGraph graph = Diamond();
    graph.pathNodeCounts = c.pathNodeCounts;
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, graph}});
    const FunPathInfo info = run->engine.GetPathInfo(1);
    // The path count is the number of stored paths, including a -1 entry and those behind it; only
    // the span and the longest path stop at the -1.
    EXPECT_EQ(info.pathCount, static_cast<int>(c.pathNodeCounts.size()));
    EXPECT_FLOAT_EQ(info.averagePathSpan, c.span);
    EXPECT_EQ(info.longestPath, c.longest);
}

// Plain averages (3 + 4 + 8) / 3 = 5. In MinusOneEndsTheCount the sum 4 + 6 is divided by the 2
// paths before the -1, not by all 5, and the 8 and 10 behind it cannot become the longest. A
// leading -1 leaves nothing to divide by, and the span is 0.
INSTANTIATE_TEST_SUITE_P(Metrics, PathCounts,
                         ::testing::Values(PathCountCase{"Plain", {3, 4, 8}, 5.0f, 8},
                                           // -1 for path 3 of 5 ends the count before it.
                                           PathCountCase{"MinusOneEndsTheCount", {4, 6, -1, 8, 10}, 5.0f, 6},
                                           PathCountCase{"MinusOneFirst", {-1, 5}, 0.0f, 0},
                                           PathCountCase{"OnePath", {7}, 7.0f, 7}),
                         [](const auto& info) { return info.param.name; });

TEST(PathInfo, AMissingFunNodeFileCountsThePathsButAddsNothing) {
    FlowTestFolder folder;
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 50), Function(2, 60, 61, 90)});
    auto run = MakeEngineOnFlow(folder, tables, {{1, Diamond()}, {2, Diamond()}});
    // This query has to come first: it leaves a readable fun_node.dat behind, without which the
    // stale-file case below would not arise.
    EXPECT_FLOAT_EQ(run->engine.GetPathInfo(1).averagePathSpan, 4.0f);
    // Function 2's paths cannot be written: the file function 1 left must not count.
    run->flow->writeFunNode = false;
    const FunPathInfo info = run->engine.GetPathInfo(2);
    // The count reaches the engine apart from the file, so it survives while span and longest
    // path, which need the file, stay 0.
    EXPECT_EQ(info.pathCount, 2);
    EXPECT_EQ(info.averagePathSpan, 0.0f);
    EXPECT_EQ(info.longestPath, 0);
    EXPECT_FALSE(platform::IsRegularFile(folder.FunNodeFile()));
}

TEST(PathInfo, ADamagedFunNodeLineAddsNothing) {
    FlowTestFolder folder;
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, Diamond()}});
    // The last field is the node count of a path. "abc" is no number, so that line adds 0, yet its
    // path still counts in the divisor: 7 / 2 = 3.5. This differs from a -1, which ends the
    // reading.
    run->flow->funNodeText = "   000     1     1   abc\n   000     1     2     7";
    const FunPathInfo info = run->engine.GetPathInfo(1);
    EXPECT_EQ(info.pathCount, 2);
    EXPECT_FLOAT_EQ(info.averagePathSpan, 3.5f);
    EXPECT_EQ(info.longestPath, 7);
}

// A folder project keeps its files under the root's own folder; the output folder's
// auxfiles, where fun_node.dat lies, is made before the first path query.
TEST(PathInfo, AFolderProjectGetsTheFunNodeFolder) {
    FlowTestFolder folder("project");
    // Guards the premise: if the folder were there from the start, the figures below would not
    // show that the engine made it.
    ASSERT_FALSE(platform::IsDirectory(platform::JoinPath(folder.prog, "auxfiles")));
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, Diamond()}});
    const FunPathInfo info = run->engine.GetPathInfo(1);
    EXPECT_FLOAT_EQ(info.averagePathSpan, 4.0f);
    EXPECT_EQ(info.longestPath, 4);
    EXPECT_EQ(run->engine.WalkTables().edges.size(), 5u);
}

// Line numbers wider than the usual padded column must not be cut or run together, and a negative
// line other than -1 must pass through unchanged.
TEST(PathInfo, SevenDigitLinesReadWhole) {
    FlowTestFolder folder;
    FakeGraph graph;
    graph.nodes[1234567] = {FakeEdge{1234570, 2}, FakeEdge{1234600, 3}};
    graph.nodes[1234570] = {FakeEdge{-1234570, 2}};
    graph.nodes[1234600] = {FakeEdge{-1, 2}};
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, graph}});
    const FunPathInfo info = run->engine.GetPathInfo(1);
    // The blocks table keeps every plain edge, even those to negative lines; the figures leave
    // these out. Only 1234567 to 1234570 counts, with 1234570 - 1234567 + 1 = 4 lines.
    const std::map<int, int> blocks{{1234567, 1234570}, {1234570, -1234570}, {1234600, -1}};
    EXPECT_EQ(run->engine.WalkTables().blocks, blocks);
    EXPECT_EQ(info.basicBlockCount, 1);
    EXPECT_EQ(info.longestBlock, 4);
    EXPECT_EQ(run->engine.CyclomaticComplexity(0), 4 - 3 + 1);
}

TEST(PathInfo, DamagedSuccessorLinesAreSkippedAndTheFirstOfTwoWins) {
    FlowTestFolder folder;
    FakeGraph graph;
    graph.nodes[10] = {FakeEdge{12, 2}};
    graph.nodes[12] = {FakeEdge{-1, 2}};
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, graph}});
    // Of these lines only "12 3" is taken: "garbage" and "14" lack a valid pair, the second 12 is
    // a duplicate, and "15 2 x" has a trailing field. Had the later 12 won, 10 would start a block
    // instead of a jump, which the check on blocks rules out.
    run->flow->successorText[10] = "garbage\n    12     3\n    12     2\n    14\n    15     2 x";
    run->engine.GetPathInfo(1);
    const std::multimap<int, int> jumps{{10, 12}};
    EXPECT_EQ(run->engine.WalkTables().jumps, jumps);
    EXPECT_TRUE(run->engine.WalkTables().blocks.count(10) == 0);
    EXPECT_EQ(run->engine.WalkTables().edges.size(), 2u);
}

TEST(PathInfo, ADensityOfNoPathIsZero) {
    FlowTestFolder folder;
    FakeGraph graph = Diamond();
    // NaN compares unequal to everything, itself included, so one passed on to the caller would
    // fail the comparison with 0.
    graph.density = std::numeric_limits<float>::quiet_NaN();
    auto run = MakeEngineOnFlow(folder, OneFunction(), {{1, graph}});
    EXPECT_EQ(run->engine.GetPathInfo(1).averagePathDensity, 0.0f);
}

// The expected map goes from successor line to edge kind, the two numbers of a file line.
struct SuccessorFileCase {
    std::string name;
    std::string text;
    std::map<int, int> successors;
};

class SuccessorFile : public ::testing::TestWithParam<SuccessorFileCase> {};

TEST_P(SuccessorFile, Reads) {
    FlowTestFolder folder;
    const std::string path = folder.SuccessorFile();
    // An ASSERT, since a missing file also reads as an empty map: a failed write would let the
    // Empty case pass without reading anything.
    ASSERT_TRUE(platform::WriteFile(path, GetParam().text));
    EXPECT_EQ(ReadSuccessorFile(path), GetParam().successors);
}

// Fields are split by blanks, not by column, so "  7  3" is valid. A carriage return at the end of
// a line is dropped, also on a last line without a newline. A line with one field, three fields or
// a non-number is skipped without ending the reading.
INSTANTIATE_TEST_SUITE_P(
    Metrics, SuccessorFile,
    ::testing::Values(SuccessorFileCase{"TwoLines", "    15     2\n    40     3", {{15, 2}, {40, 3}}},
                      SuccessorFileCase{"Negative", "   -25     2", {{-25, 2}}},
                      SuccessorFileCase{"SevenDigits", "1234567     2\n12345678     3", {{1234567, 2}, {12345678, 3}}},
                      SuccessorFileCase{"CarriageReturns", "    15     2\r\n    16     3\r", {{15, 2}, {16, 3}}},
                      SuccessorFileCase{"Empty", "", {}},
                      SuccessorFileCase{"Damaged", "15\n  x   2\n 1 2 3\n\n  7  3", {{7, 3}}}),
    [](const auto& info) { return info.param.name; });

TEST(SuccessorFile, AMissingFileHasNoSuccessor) {
    FlowTestFolder folder;
    EXPECT_TRUE(ReadSuccessorFile(folder.SuccessorFile()).empty());
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
