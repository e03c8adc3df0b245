// Cyclomatic and essential complexity and knots: the operators of conditions, the
// crossing test of jumps, and the formulas on graphs chosen for each case.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "flow_test_folder.h"
#include "metric_tables_builder.h"

namespace KELVO_TEST_UNIT {
namespace {

using metrics_test::ChainGraph;
using metrics_test::FakeEdge;
using metrics_test::FakeGraph;
using metrics_test::FakeNodeMap;
using metrics_test::FlowCall;
using metrics_test::FlowTestFolder;
using metrics_test::Function;
using metrics_test::FunctionTable;
using metrics_test::MakeEngineOnFlow;

struct LogicalOpsCase {
    std::string text;
    int count;
};

class LogicalOps : public ::testing::TestWithParam<LogicalOpsCase> {};

TEST_P(LogicalOps, Counts) { EXPECT_EQ(CFunMetricEngine::CountLogicalOps(GetParam().text), GetParam().count); }

INSTANTIATE_TEST_SUITE_P(Metrics, LogicalOps,
                         ::testing::Values(LogicalOpsCase{"", 0}, LogicalOpsCase{"a & b | c", 0},
                                           LogicalOpsCase{"a && b", 1}, LogicalOpsCase{"a || b && c", 2},
                                           LogicalOpsCase{"&&&&", 2}, LogicalOpsCase{"&&&", 1},
                                           LogicalOpsCase{"|||", 1}, LogicalOpsCase{"a&&b||c&&d||e", 4}));

IfData If(int line, const std::string& condition) {
    IfData record;
    record.beginLine = line;
    record.condText = condition;
    return record;
}

// Conditions of a function declared on line 1 and ending on line 30.
MetricTables WithConditions() {
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 30)});
    tables.ifs = {If(1, "a && b"), If(5, "a && b || c"), If(30, "x || y")};
    WhileData loop;
    loop.beginLine = 8;
    loop.condText = "i < n || done";
    tables.whiles = {loop};
    DoData doLoop;
    doLoop.beginLine = 12;
    doLoop.condText = "p && q";
    tables.dos = {doLoop};
    ForData forLoop;
    forLoop.beginLine = 20;
    forLoop.initText = "i = a && b";
    forLoop.condText = "i < n && ok";
    forLoop.incrText = "i++, j = k || l";
    tables.fors.emplace(20, forLoop);
    return tables;
}

TEST(ConditionOps, CountsTheConditionsOfEachStatementKindInsideTheFunction) {
    CFunMetricEngine engine;
    engine.SetTables(WithConditions());
    // if on 5: 2, while on 8: 1, do on 12: 1, for's condition on 20: 1. The statements
    // on the bounding lines 1 and 30 and the for's other clauses do not count.
    EXPECT_EQ(engine.CountConditionOps(1, 30), 5);
    EXPECT_EQ(engine.CountConditionOps(0, 31), 5 + 1 + 1);
    EXPECT_EQ(engine.CountConditionOps(4, 9), 3);
}

TEST(ConditionOps, TheExampleOfIfAndFor) {
    MetricTables tables;
    tables.ifs = {If(5, "a && b || c")};
    ForData forLoop;
    forLoop.beginLine = 9;
    forLoop.condText = "i < n && ok";
    tables.fors.emplace(9, forLoop);
    CFunMetricEngine engine;
    engine.SetTables(tables);
    EXPECT_EQ(engine.CountConditionOps(1, 20), 3);
}

// The statements in file order, unsorted and sharing lines (a macro's expansion puts
// several on one line), against a pass over every statement that counts those beginning
// strictly between the two lines, for every pair of lines around them.
TEST(ConditionOps, TheIndexCountsAsAPassOverEveryStatement) {
    MetricTables tables;
    std::mt19937 random(7);
    const std::vector<std::string> conditions = {"a", "a && b", "a || b && c", "&&&&", "x || y || z"};
    auto condition = [&] { return conditions[random() % conditions.size()]; };
    for (int k = 0; k < 40; ++k) tables.ifs.push_back(If(1 + static_cast<int>(random() % 60), condition()));
    for (int k = 0; k < 10; ++k) {
        WhileData loop;
        loop.beginLine = 1 + static_cast<int>(random() % 60);
        loop.condText = condition();
        tables.whiles.push_back(loop);
        DoData doLoop;
        doLoop.beginLine = loop.beginLine;  // a do on a while's line
        doLoop.condText = condition();
        tables.dos.push_back(doLoop);
        ForData forLoop;
        forLoop.beginLine = 1 + static_cast<int>(random() % 60);
        forLoop.condText = condition();
        forLoop.initText = "i = a && b";
        tables.fors.emplace(100 + k, forLoop);  // keyed apart from its begin line
    }
    auto linear = [&](int low, int high) {
        int count = 0;
        auto add = [&](int line, const std::string& text) {
            if (line > low && line < high) count += CFunMetricEngine::CountLogicalOps(text);
        };
        for (const IfData& r : tables.ifs) add(r.beginLine, r.condText);
        for (const WhileData& r : tables.whiles) add(r.beginLine, r.condText);
        for (const DoData& r : tables.dos) add(r.beginLine, r.condText);
        for (const auto& [key, r] : tables.fors) add(r.beginLine, r.condText);
        return count;
    };
    CFunMetricEngine engine;
    engine.SetTables(tables);
    for (int low = -1; low <= 62; ++low) {
        for (int high = -1; high <= 62; ++high) {
            ASSERT_EQ(engine.CountConditionOps(low, high), linear(low, high)) << low << ".." << high;
        }
    }
    // A copy of the engine answers from its own copy of the index.
    CFunMetricEngine copy(engine);
    engine.SetTables(MetricTables{});
    EXPECT_EQ(copy.CountConditionOps(0, 61), linear(0, 61));
    EXPECT_EQ(engine.CountConditionOps(0, 61), 0);
}

struct KnotCase {
    std::string name;
    std::vector<std::pair<int, int>> jumps;
    int knots;
};

class Knots : public ::testing::TestWithParam<KnotCase> {};

TEST_P(Knots, Counts) {
    const std::multimap<int, int> jumps(GetParam().jumps.begin(), GetParam().jumps.end());
    EXPECT_EQ(CFunMetricEngine::CountKnots(jumps), GetParam().knots);
}

INSTANTIATE_TEST_SUITE_P(
    Metrics, Knots,
    ::testing::Values(KnotCase{"Crossing", {{10, 20}, {15, 30}}, 1}, KnotCase{"Nested", {{10, 20}, {12, 18}}, 0},
                      KnotCase{"SharedEnd", {{10, 20}, {20, 30}}, 0}, KnotCase{"SameStart", {{10, 20}, {10, 30}}, 0},
                      // The product of the four differences exceeds 32 bits.
                      KnotCase{"FarApart", {{1, 5000}, {2500, 9000}}, 1},
                      KnotCase{"HugeLines", {{1, 1500000}, {700000, 3000000}}, 1},
                      KnotCase{"Backward", {{20, 10}, {15, 30}}, 1},
                      KnotCase{"Chain", {{10, 20}, {15, 30}, {25, 40}}, 2}, KnotCase{"Empty", {}, 0},
                      KnotCase{"Repeated", {{10, 20}, {10, 20}, {15, 30}}, 2},
                      KnotCase{"OneLine", {{15, 15}, {10, 20}, {12, 30}}, 1},
                      KnotCase{"EqualLows", {{10, 20}, {10, 25}, {5, 15}}, 2}),
    [](const auto& info) { return info.param.name; });

// Every pair of jumps tested as the definition says, against the count: random jump sets
// with shared lines, repeated jumps, backward jumps and jumps of one line.
TEST(Knots, CountAsEveryPairTested) {
    auto sign = [](long long value) { return (value > 0) - (value < 0); };
    auto crosses = [&](int b, int c, int d, int e) {
        return sign(d - b) * sign(d - c) * sign(e - b) * sign(e - c) < 0;
    };
    std::mt19937 random(91);
    for (int round = 0; round < 200; ++round) {
        const int lines = 2 + static_cast<int>(random() % 40);
        const int count = static_cast<int>(random() % 30);
        std::multimap<int, int> jumps;
        for (int i = 0; i < count; ++i) {
            jumps.emplace(static_cast<int>(random() % lines), static_cast<int>(random() % lines));
        }
        long long pairs = 0;
        for (const auto& [b, c] : jumps) {
            for (const auto& [d, e] : jumps) pairs += crosses(b, c, d, e) ? 1 : 0;
        }
        EXPECT_EQ(CFunMetricEngine::CountKnots(jumps), pairs / 2) << "round " << round;
    }
}

// 5 edges, 5 nodes and one "&&" in an if: 5 - 5 + 1 + 1.
TEST(Cyclomatic, EdgesMinusNodesPlusOperatorsPlusOne) {
    FlowTestFolder folder;
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 9, 10, 20)});
    tables.ifs = {If(12, "a && b")};
    auto run = MakeEngineOnFlow(folder, tables, {{1, ChainGraph(10, 5)}});
    run->engine.GetPathInfo(1);
    EXPECT_EQ(run->engine.WalkTables().edges.size(), 5u);
    EXPECT_EQ(run->engine.CyclomaticComplexity(run->engine.CountConditionOps(9, 20)), 2);
}

// int f(int a) { return a; if (a) a = 2; return a; }: the graph holds nodes for the
// statements after the return, which no edge reaches.
TEST(Cyclomatic, UnreachedCodeKeepsTheFigureAtLeastOne) {
    FlowTestFolder folder;
    FakeGraph graph;
    graph.nodes[2] = {FakeEdge{3, 2}};
    graph.nodes[3] = {FakeEdge{-1, 2}};
    graph.nodes[4] = {FakeEdge{5, 3}, FakeEdge{6, 3}};
    graph.nodes[5] = {FakeEdge{6, 2}};
    graph.nodes[6] = {FakeEdge{-6, 2}};
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 7)});
    tables.ifs = {If(4, "a")};
    auto run = MakeEngineOnFlow(folder, tables, {{1, graph}});
    EXPECT_EQ(run->engine.GetPathInfo(1).nodeCount, 5);
    EXPECT_EQ(run->engine.CyclomaticComplexity(run->engine.CountConditionOps(1, 7)), 1);
}

TEST(Cyclomatic, ALoopAddsOne) {
    FlowTestFolder folder;
    FakeGraph graph;  // while on 3: body 4, back to 3; exit to 6
    graph.nodes[2] = {FakeEdge{3, 2}};
    graph.nodes[3] = {FakeEdge{4, 3}, FakeEdge{6, 3}};
    graph.nodes[4] = {FakeEdge{3, 3}};
    graph.nodes[6] = {FakeEdge{-1, 2}};
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 7)});
    auto run = MakeEngineOnFlow(folder, tables, {{1, graph}});
    run->engine.GetPathInfo(1);
    EXPECT_EQ(run->engine.CyclomaticComplexity(0), 2);
}

TEST(Essential, BuildsTheEssentialGraphAndWalksItFromItsOwnOrigin) {
    FlowTestFolder folder;
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 40)});
    FakeGraph graph = ChainGraph(2, 30);
    graph.essentialNodes[5] = {FakeEdge{9, 2}};
    graph.essentialNodes[9] = {FakeEdge{-1, 2}};
    auto run = MakeEngineOnFlow(folder, tables, {{1, graph}});
    run->engine.GetPathInfo(1);
    run->flow->calls.clear();
    EXPECT_EQ(run->engine.GetEssentialComplexity(1), 1);
    const std::vector<FlowCall> expected{{"BuildBlockTree", 1, 1}, {"GetFunPathGraph", 1, 1},
                                         {"GetDstNodes", 5, 1},    {"GetDstNodes", 9, 1},
                                         {"GetDstNodes", -1, 1}};
    EXPECT_EQ(run->flow->calls, expected) << "the walk starts at the essential graph's origin, not line 2";
}

// The essential graph's cyclomatic number: edges the walk met, less the nodes it reached,
// plus 1; its knots are the crossings of its jumps (link code 3).
TEST(Essential, CyclomaticNumberAndKnotsOfTheReducedGraph) {
    struct Case {
        const char* name;
        FakeNodeMap essential;
        int complexity;
        std::multimap<int, int> jumps;
        int knots;
    };
    const Case cases[] = {
        {"no essential graph", {}, 1, {}, 0},
        {"straight", {{2, {FakeEdge{8, 2}}}, {8, {FakeEdge{-1, 2}}}}, 1, {}, 0},
        // 2 -> 10; 10 jumps to 20, falls to 12 -> 15, which jumps to 30: the two jumps cross.
        {"two crossing jumps",
         {{2, {FakeEdge{10, 2}}},
          {10, {FakeEdge{20, 3}, FakeEdge{12, 2}}},
          {12, {FakeEdge{15, 2}}},
          {15, {FakeEdge{30, 3}}},
          {20, {FakeEdge{-1, 2}}},
          {30, {FakeEdge{-1, 2}}}},
         7 - 6 + 1,
         {{10, 20}, {15, 30}},
         1},
        // A goto out of a loop into another loop: 2 -> 4 -> (6 | 12), 6 -> 4 back, 12 -> 8
        // into the loop 8 -> 10 -> 8, 10 -> exit. Its jumps nest or share an end: no knot.
        {"jump into a loop",
         {{2, {FakeEdge{4, 2}}},
          {4, {FakeEdge{6, 2}, FakeEdge{12, 3}}},
          {6, {FakeEdge{4, 3}}},
          {8, {FakeEdge{10, 2}}},
          {10, {FakeEdge{8, 3}, FakeEdge{-1, 2}}},
          {12, {FakeEdge{8, 3}}}},
         8 - 6 + 1,
         {{4, 12}, {6, 4}, {10, 8}, {12, 8}},
         0},
        // Nodes of the map that the walk does not reach count for nothing.
        {"unreached nodes", {{2, {FakeEdge{-1, 2}}}, {7, {FakeEdge{9, 3}}}, {9, {FakeEdge{-1, 2}}}}, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowTestFolder folder;
        MetricTables tables;
        tables.functions = FunctionTable({Function(1, 1, 2, 40)});
        FakeGraph graph = ChainGraph(2, 30);
        graph.essentialNodes = c.essential;
        auto run = MakeEngineOnFlow(folder, tables, {{1, graph}});
        run->engine.GetPathInfo(1);
        EXPECT_EQ(run->engine.GetEssentialComplexity(1), c.complexity);
        EXPECT_EQ(run->engine.WalkTables().essentialJumps, c.jumps);
        EXPECT_EQ(CFunMetricEngine::CountKnots(run->engine.WalkTables().essentialJumps), c.knots);
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
