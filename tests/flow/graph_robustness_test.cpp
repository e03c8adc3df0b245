// Records no parser writes but a corrupt or hand-made file can hold: blocks that own
// themselves or each other, many records on one start line, nesting far deeper than any
// source, lines at the int limits. Every builder gives a graph or stops cleanly with a
// note: no hang, no crash, no overflow, memory in proportion to the records.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "graph_fixture.h"

namespace KELVO_TEST_UNIT {
namespace {

using flow_testing::HandTables;
using Access = CControlFlowAccess;

struct Outcome {
    std::size_t treeNodes = 0;
    std::size_t mapSize = 0;
    std::vector<std::string> notes;
};

// The function's tree and graph under the analysis builder and the exported one in both
// modes.
std::vector<Outcome> BuildAll(const HandTables& hand) {
    std::vector<Outcome> outcomes;
    {
        const auto build = flow_testing::BuildAnalysis(hand);
        outcomes.push_back({build->graph.Tree().NodeCount(), build->graph.GetNodeMap().size(), build->graph.Notes()});
    }
    for (int mode : {0, 1}) {
        CControlFlow flow;
        const flow_testing::Built built = flow_testing::ExportGraph(flow, hand, mode);
        const pathwork::FlowState& state = Access::State(flow);
        const pathwork::BlockTree& tree = mode == 0 ? state.query.blockTree : state.query.secondBlockTree;
        outcomes.push_back({tree.NodeCount(), built.map.size(), built.notes});
    }
    return outcomes;
}

bool Mentions(const std::vector<std::string>& notes, const std::string& text) {
    for (const std::string& note : notes) {
        if (note.find(text) != std::string::npos) return true;
    }
    return false;
}

struct RobustCase {
    const char* name;
    std::function<void(HandTables&)> records;
    // A note every builder gives ("" none asked for).
    const char* note;
    std::size_t maxTreeNodes;
};

TEST(GraphRobustness, BrokenNestingStopsCleanly) {
    const std::vector<RobustCase> cases = {
        {"a record that owns itself",
         [](HandTables& h) {
             h.Function(1, 1, 2, 40);
             h.If(3, 4, 10, 2);
             h.While(5, 4, 8, 4);
             h.If(11, 2, 12, 2);
         },
         "encloses it", 10},
        {"records that enclose each other",
         [](HandTables& h) {
             h.Function(1, 1, 2, 40);
             h.If(3, 10, 20, 2);
             h.While(11, 20, 25, 10);
             h.For(21, 21, 22, 10, 22, 20);
             h.Return(23, 20);
         },
         "encloses it", 10},
        // Six levels of ten records each on one start line would unfold into a million
        // nodes; each start line's sons are built once and shared.
        {"ten records on one start line, six levels deep",
         [](HandTables& h) {
             h.Function(1, 1, 2, 1000);
             for (int level = 0; level < 6; ++level) {
                 const int owner = level == 0 ? 2 : 100 * level;
                 for (int i = 0; i < 10; ++i) h.If(100 * level + 10 + i, 100 * (level + 1), 900 - level, owner);
             }
             h.Return(650, 600);
         },
         "", 200},
        {"records nested 10,000 deep",
         [](HandTables& h) {
             h.Function(1, 1, 2, 100000);
             for (int k = 1; k <= 10000; ++k) h.If(2 * k + 1, 2 * k + 2, 100000 - k, 2 * k);
             h.Return(20003, 20002);
         },
         "left out", 1000},
    };
    for (const RobustCase& c : cases) {
        HandTables hand;
        c.records(hand);
        const std::vector<Outcome> outcomes = BuildAll(hand);
        for (std::size_t b = 0; b < outcomes.size(); ++b) {
            const Outcome& o = outcomes[b];
            EXPECT_GT(o.mapSize, 0u) << c.name << " builder " << b;
            EXPECT_LE(o.treeNodes, c.maxTreeNodes) << c.name << " builder " << b;
            if (*c.note && b < 2) {
                EXPECT_TRUE(Mentions(o.notes, c.note)) << c.name << " builder " << b;
            }
        }
    }
}

TEST(GraphRobustness, LinesAtTheIntLimits) {
    HandTables high;
    const int top = INT_MAX;
    high.Function(1, top - 20, top - 19, top);
    high.If(top - 18, top - 17, top - 1, top - 19);
    high.For(top - 16, top - 16, top - 15, top - 14, top, top - 17);
    high.Switch(top - 13, top - 12, top, top - 14);
    high.Case(top - 11, top - 10, top, top - 12, top - 13);
    high.Break(top - 9, top - 10, top - 10, 5);
    high.Do(top - 8, top - 7, top, top - 19);
    high.Continue(top - 6, top - 7, top - 7, 6);
    high.Return(top - 1, top - 19);
    HandTables low;
    low.Function(1, -20, -19, -1);
    low.If(-15, -14, -10, -19);
    low.While(-13, -12, -11, -14);
    low.Return(-12, -12);
    low.Exit(INT_MIN, -19);
    low.Return(INT_MIN + 1, -19);
    for (const HandTables* hand : {&high, &low}) {
        for (const Outcome& o : BuildAll(*hand)) EXPECT_GT(o.mapSize, 0u);
    }
    // Past the top line a block's successors saturate instead of wrapping round.
    for (const auto& [line, node] : flow_testing::AnalysisGraph(high).map) {
        for (const DstNode& d : node.dstNodes) EXPECT_GT(d.line, 0) << line;
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
