// The designed differences between the analysis builder and the exported builder on small
// sources through the pipeline: each fixture's graph under both builders, as the edges
// "FROM>TO:LINKCODE:KIND" in map order. The two faults mended in both (the switch's decision
// node on its start line, a case's statements ending on the next label's line; a continue
// of a for loop whose condition spans lines) have fixtures here too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_fixture.h"
#include "graph_fixture.h"

namespace KELVO_TEST_UNIT {
namespace {

using Access = CControlFlowAccess;
using Edges = std::vector<std::string>;

struct DifferenceCase {
    const char* name;
    const char* source;
    Edges analysis;
    Edges exported;      // mode 0
    Edges essential{};   // mode 1, when the case shows it
};

NodeMap AnalysisOf(CControlFlow& flow) {
    const std::unique_ptr<CBaseData> slice = Access::AddOneDataObject(flow, 1);
    CFunFlowGraph graph;
    graph.SetFunctionInfo(Access::GetFunInfoBySeq(flow, 1));
    graph.SetNameMap(Access::Tables(flow).functions);
    graph.SetBaseData(slice.get());
    graph.BuildBlockTree(1);
    graph.GetFunPathGraph(1);
    return graph.GetNodeMap();
}

NodeMap ExportOf(CControlFlow& flow, int mode) {
    pathwork::FlowState& state = Access::State(flow);
    state.currentFunction = Access::GetFunInfoBySeq(flow, 1);
    Access::BuildBlockTree(flow, 1, mode);
    Access::GetFunPathGraph(flow, 1, mode);
    return mode == 0 ? state.nodeMap : state.query.secondNodeMap;
}

const std::vector<DifferenceCase> kCases = {
    // Edge kinds (typed among the target's siblings, or fixed: 48 into a then-branch, 2 into
    // an else, 3 and 6 into loops), the else after an if, empty blocks (-1 or 6 for a do;
    // the block's type), a do's tail, and essential mode: nothing but the return is listed.
    {"kinds, else, empty blocks",
     "int f(int a)\n{\n    int r;\n    if (a > 1) {\n        r = 1;\n    } else {\n        r = 2;\n    }\n"
     "    while (a) {\n    }\n    do {\n    } while (r);\n    return r;\n}\n",
     {"2>5:2:1", "5>6:3:-1", "5>10:3:-1", "6>7:2:-1", "7>12:3:-1", "10>11:2:-1", "11>12:3:-1", "12>13:2:3",
      "13>14:3:-1", "13>15:3:-1", "14>13:3:3", "15>16:2:-1", "16>18:2:6", "18>16:3:-1", "18>19:3:27", "19>-1:2:27"},
     {"2>5:2:1", "5>6:3:48", "5>10:3:2", "6>7:2:1", "7>12:3:-1", "10>11:2:2", "11>12:3:-1", "12>13:2:3",
      "13>14:3:3", "13>15:3:-1", "14>13:3:3", "15>16:2:6", "16>18:2:6", "18>16:3:6", "18>19:3:6", "19>-1:2:27"},
     {"2>19:2:27", "19>-1:2:27"}},
    // The condition node (condLine 5 / incrLine - 1 = 6), the tail (through incrLine 7 /
    // startLine - 2 = 6) and the continue (through the loop's end line / the increment);
    // both increments lead to their builder's condition node.
    {"for loop over a two-line condition with a continue",
     "int f(int n, int s)\n{\n    int i;\n    for (i = 0; i < n && s > 0; i++) {\n        if (i == 3) {\n"
     "            continue;\n        }\n        s++;\n    }\n    return s;\n}\n",
     {"2>5:2:4", "5>8:3:-1", "5>15:3:27", "7>5:3:4", "8>10:2:1", "10>11:3:31", "10>13:3:-1", "11>14:3:-1",
      "12>13:2:-1", "13>14:2:-1", "14>7:3:-1", "15>-1:2:27"},
     {"2>6:2:4", "6>8:3:4", "6>15:3:-1", "7>6:3:4", "8>10:2:1", "10>11:3:48", "10>13:3:-1", "11>7:3:-1",
      "13>6:3:-1", "15>-1:2:27"},
     {"2>6:2:4", "6>8:3:4", "6>15:3:-1", "7>6:3:4", "8>10:2:1", "10>11:3:48", "10>13:3:-1", "11>7:3:-1",
      "13>6:3:-1", "15>-1:2:27"}},
    // After a return the analysis walk goes on (the label at 6 links on) and a top-level
    // goto gets its node; the exported walk ends at the return and the top-level goto gets
    // none (the label's entry edge stands in for it), and its goto edges carry kind 6.
    {"jumps in a block and at the top level",
     "int f(int a)\n{\n    if (a) {\n        return 1;\n    again:\n        a--;\n    }\n    if (a > 5) {\n"
     "        goto again;\n    }\n    goto done;\n    a++;\ndone:\n    return a;\n}\n",
     {"2>4:2:1", "4>5:3:27", "4>9:3:-1", "5>-5:3:-1", "6>8:2:-1", "8>9:2:-1", "9>10:2:1", "10>11:3:29",
      "10>13:3:29", "11>6:3:32", "12>13:2:29", "13>15:3:32", "15>16:2:27", "16>-1:2:27"},
     {"2>4:2:1", "4>5:3:48", "4>9:3:-1", "5>-5:3:-1", "9>10:2:1", "10>11:3:48", "10>13:3:-1", "11>6:3:6",
      "13>15:2:32", "15>16:2:27", "16>-1:2:27"}},
    // A top-level exit ends the analysis walk; the exported walk goes on to the return.
    {"top-level exit",
     "#include <stdlib.h>\nint f(int a)\n{\n    if (a) {\n        a++;\n    }\n    exit(1);\n    a--;\n"
     "    return a;\n}\n",
     {"3>5:2:1", "5>6:3:-1", "5>8:3:30", "6>7:2:-1", "7>8:2:30", "8>-100:2:30"},
     {"3>5:2:1", "5>6:3:48", "5>8:3:-1", "6>7:2:1", "7>8:3:-1", "8>-100:2:30", "11>-1:2:27"}},
    // Every return of a block gets its node in the analysis graph; the exported tree lists a
    // block's first return only, so the label and the second return get no node.
    {"two returns in one block",
     "int f(int a)\n{\n    if (a) {\n        if (a > 2) {\n            goto second;\n        }\n"
     "        return 1;\n    second:\n        return 2;\n    }\n    return 0;\n}\n",
     {"2>4:2:1", "4>5:3:-1", "4>13:3:27", "5>6:2:1", "6>7:3:29", "6>9:3:27", "7>10:3:32", "8>9:2:27",
      "9>-9:3:-1", "10>11:2:27", "11>-11:3:-1", "12>13:2:27", "13>-1:2:27"},
     {"2>4:2:1", "4>5:3:48", "4>13:3:-1", "5>6:2:1", "6>7:3:48", "6>9:3:-1", "7>10:3:6", "9>-9:3:-1",
      "13>-1:2:27"}},
    // The switch's decision node on its start line (5, where the entry leads), one successor
    // per label; the second label's statements end on the default's line, which stays the
    // default's own node; paths reach the return after the switch.
    {"switch with a fall-through",
     "int f(int op)\n{\n    int s = 0;\n    switch (op) {\n    case 1:\n        s = 1;\n        break;\n"
     "    case 2:\n        s = 2;\n    default:\n        s = 3;\n    }\n    return s;\n}\n",
     {"2>5:2:9", "5>6:2:5", "5>11:3:5", "5>15:3:5", "6>7:3:-1", "7>9:2:28", "9>20:3:27", "11>12:3:-1",
      "12>15:2:-1", "15>16:3:-1", "16>19:2:-1", "19>20:3:-1", "20>-1:2:27"},
     {"2>5:2:9", "5>6:2:5", "5>11:3:5", "5>15:3:5", "6>7:3:5", "7>9:2:1", "9>20:3:-1", "11>12:3:5",
      "12>15:2:5", "15>16:3:5", "16>19:2:5", "19>20:3:-1", "20>-1:2:27"}},
};

TEST(GraphDifferences, EachFixtureUnderBothBuilders) {
    flow_testing::ParsedSources sources;
    int n = 0;
    for (const DifferenceCase& c : kCases) {
        const std::string base = sources.Parse("d" + std::to_string(++n) + ".c", c.source);
        ASSERT_FALSE(base.empty()) << c.name;
        CControlFlow flow;
        Access::LoadStatementTables(flow, base);
        EXPECT_EQ(flow_testing::EdgeList(AnalysisOf(flow)), c.analysis) << c.name;
        EXPECT_EQ(flow_testing::EdgeList(ExportOf(flow, 0)), c.exported) << c.name;
        if (!c.essential.empty()) {
            EXPECT_EQ(flow_testing::EdgeList(ExportOf(flow, 1)), c.essential) << c.name;
        }
        // The essential build leaves the full graph alone.
        EXPECT_EQ(flow_testing::EdgeList(Access::State(flow).nodeMap), c.exported) << c.name;
    }
}

// The switch's decision node: with its begin and start lines apart, every path that enters
// the switch reaches its labels and the code after it.
TEST(GraphDifferences, SwitchPathsReachTheCodeAfterIt) {
    flow_testing::ParsedSources sources;
    const std::string base = sources.Parse("s.c", kCases[5].source);
    ASSERT_FALSE(base.empty());
    CControlFlow flow;
    Access::LoadStatementTables(flow, base);
    for (const NodeMap& map : {AnalysisOf(flow), ExportOf(flow, 0)}) {
        std::set<int> reached{2};
        std::vector<int> pending{2};
        while (!pending.empty()) {
            const int line = pending.back();
            pending.pop_back();
            auto found = map.find(line);
            if (found == map.end()) continue;
            for (const DstNode& d : found->second.dstNodes) {
                if (reached.insert(d.line).second) pending.push_back(d.line);
            }
        }
        for (int line : {6, 11, 15, 20, -1}) EXPECT_TRUE(reached.count(line)) << line;
        EXPECT_FALSE(flow_testing::Links(map, 15, 15)) << "a label leading to itself";
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
