// A function whose last block closes on the function's own last line: the formatted text
// writes the function's "}" after the block's, so the block's way out, the line after its
// end, is the next function's first line. Under both builders the graph must keep to the
// function's lines, reach an end from every node, and count the function's decisions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "graph_fixture.h"

namespace KELVO_TEST_UNIT {
namespace {

using Access = CControlFlowAccess;

struct FunctionCase {
    int id;  // in the fixture's order
    const char* name;
    int decisions;  // counted by hand on the source
};

// tests/fixtures/flow/shared_closing_line.c
const std::vector<FunctionCase> kFunctions = {
    {1, "if_then", 1},      {2, "loop_in_if", 2},       {3, "while_last", 1}, {4, "switch_last", 1},
    {5, "return_in_if", 1}, {6, "loop_in_if_apart", 2}, {7, "after", 0},
};

NodeMap AnalysisOf(CControlFlow& flow, int id) { return flow_testing::AnalysisGraphOfLoaded(flow, id); }
NodeMap ExportOf(CControlFlow& flow, int id) { return flow_testing::ExportGraphOfLoaded(flow, id, 0); }

// The lines reached from the start line, exits (negative lines) included.
std::set<int> Reached(const NodeMap& map, int start) {
    std::set<int> reached{start};
    std::vector<int> pending{start};
    while (!pending.empty()) {
        auto found = map.find(pending.back());
        pending.pop_back();
        if (found == map.end()) continue;
        for (const DstNode& next : found->second.dstNodes) {
            if (reached.insert(next.line).second) pending.push_back(next.line);
        }
    }
    return reached;
}

// 1 + the sum of (successors - 1) over the reached nodes with successors: the number of
// decisions plus one when the graph is sound.
int Cyclomatic(const NodeMap& map, const std::set<int>& reached) {
    int figure = 1;
    for (int line : reached) {
        auto found = map.find(line);
        if (found != map.end() && !found->second.dstNodes.empty()) {
            figure += static_cast<int>(found->second.dstNodes.size()) - 1;
        }
    }
    return figure;
}

// The reached lines from which no end (a line without successors, or an exit) is reached.
std::vector<int> WithoutEnd(const NodeMap& map, const std::set<int>& reached) {
    std::set<int> ending;
    for (int line : reached) {
        auto found = map.find(line);
        if (line < 0 || found == map.end() || found->second.dstNodes.empty()) ending.insert(line);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (int line : reached) {
            if (ending.contains(line)) continue;
            for (const DstNode& next : map.at(line).dstNodes) {
                if (ending.contains(next.line)) {
                    ending.insert(line);
                    grew = true;
                    break;
                }
            }
        }
    }
    std::vector<int> stuck;
    for (int line : reached) {
        if (!ending.contains(line)) stuck.push_back(line);
    }
    return stuck;
}

TEST(GraphFunctionEnd, BlocksClosingOnTheFunctionsLastLine) {
    flow_testing::ParsedSources sources;
    const std::string text = flow_testing::ReadFile(std::string(KELVO_FIXTURES_DIR) + "/flow/shared_closing_line.c");
    ASSERT_FALSE(text.empty());
    const std::string base = sources.Parse("shared_closing_line.c", text);
    ASSERT_FALSE(base.empty());
    CControlFlow flow;
    Access::LoadStatementTables(flow, base);
    for (const FunctionCase& c : kFunctions) {
        const FunctionInfo function = Access::GetFunInfoBySeq(flow, c.id);
        ASSERT_EQ(function.name, c.name);
        for (const auto& [builder, map] : {std::pair{"analysis", AnalysisOf(flow, c.id)},
                                           std::pair{"exported", ExportOf(flow, c.id)}}) {
            const std::string label = std::string(c.name) + " (" + builder + ")";
            for (const auto& [line, node] : map) {
                EXPECT_LE(line, function.endLine) << label << ": a node past the function's end";
                for (const DstNode& next : node.dstNodes) {
                    EXPECT_LE(next.line, function.endLine) << label << ": " << line << " leads past the function's end";
                }
            }
            const std::set<int> reached = Reached(map, function.bodyStartLine);
            EXPECT_EQ(WithoutEnd(map, reached), std::vector<int>{}) << label << ": lines that never reach an end";
            EXPECT_EQ(Cyclomatic(map, reached), c.decisions + 1) << label;
        }
    }
}

// The same function with its last brace on a line of its own and on the block's line: the
// one graph but for where it ends (the closing line there, the exit node past it here).
TEST(GraphFunctionEnd, SharedLastLineGivesTheGraphOfSeparateLines) {
    flow_testing::ParsedSources sources;
    const std::string apart = sources.Parse("apart.c", "void f(int on)\n{\n    if (on) {\n        on++;\n    }\n}\n"
                                                      "void g(void)\n{\n}\n");
    const std::string shared = sources.Parse("shared.c", "void f(int on)\n{\n    if (on) {\n        on++;\n    } }\n"
                                                         "void g(void)\n{\n}\n");
    ASSERT_FALSE(apart.empty());
    ASSERT_FALSE(shared.empty());
    CControlFlow apartFlow, sharedFlow;
    Access::LoadStatementTables(apartFlow, apart);
    Access::LoadStatementTables(sharedFlow, shared);
    // apart: 2 {, 3 if, 4 {, 5 on++, 6 }, 7 } (the end); shared: ... 6 "} }", 7 g's head.
    EXPECT_EQ(flow_testing::EdgeList(AnalysisOf(apartFlow, 1)),
              (std::vector<std::string>{"2>4:2:1", "4>5:3:-1", "4>7:3:-1", "5>6:2:-1", "6>7:2:-1"}));
    EXPECT_EQ(flow_testing::EdgeList(AnalysisOf(sharedFlow, 1)),
              (std::vector<std::string>{"2>4:2:1", "4>5:3:-1", "4>-6:3:-1", "5>6:2:-1", "6>-6:2:-1"}));
}

// The paths that run off the function without a return, as GetLackReturnPath gives them:
// with the last brace on the block's line the graph's way out is the exit node, yet control
// runs off the function there all the same, so the same paths lack a return, ending on the
// function's last line; a return on that line ends its path with a value.
TEST(GraphFunctionEnd, PathsRunningOffASharedLastLineLackAReturn) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::vector<int>> lacking;  // formatted lines of each such path
    };
    const std::vector<Case> cases = {
        {"the brace on a line of its own", "int f(int on)\n{\n    if (on) {\n        on++;\n    }\n}\n",
         {{2, 4, 5, 6, 7}, {2, 4, 7}}},
        {"the brace on the block's line", "int f(int on)\n{\n    if (on) {\n        on++;\n    } }\n",
         {{2, 4, 5, 6, 6}, {2, 4, 6}}},
        {"a return inside the block", "int f(int on)\n{\n    if (on) {\n        return 1;\n    } }\n",
         {{2, 4, 6}}},
        {"a switch without default", "int f(int e)\n{\n    switch (e) { case 0: return 1; } }\n", {{2, 4, 10}}},
        {"a return on the last line", "int f(int on)\n{\n    if (on) {\n        on++;\n    } return on; }\n", {}},
    };
    for (const Case& c : cases) {
        flow_testing::ParsedSources sources;
        const std::string base = sources.Parse("a.c", std::string(c.text) + "int g(void)\n{\n    return 0;\n}\n");
        ASSERT_FALSE(base.empty()) << c.name;
        CControlFlow flow;
        const int count = flow.GetAllFunPath(nullptr, sources.Source("a.c").c_str(), sources.Prog().c_str(), 1, 0);
        std::vector<std::vector<int>> lacking;
        for (int key = 0; key < count; ++key) {
            std::vector<int> lines(64);
            int room = static_cast<int>(lines.size());
            if (!flow.GetLackReturnPath(key, room, lines.data())) continue;
            lines.resize(static_cast<std::size_t>(room));
            lacking.push_back(lines);
        }
        EXPECT_EQ(lacking, c.lacking) << c.name;
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
