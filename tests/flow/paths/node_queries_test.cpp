// The node and path queries over an installed graph and its stored paths: the origin line,
// the successor list in memory, the successor file temp_data.txt and the path file
// fun_node.dat byte for byte (with the blank-split form of a number too wide for its
// columns), the path that lacks a return with the caller's capacity, and the line density.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/aux_path.h"
#include "flow/control_flow_access.h"
#include "flow/paths/path_enumerator.h"
#include "flow/flow_fixture.h"
#include "flow/paths/path_graphs.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace path_testing;
using Access = CControlFlowAccess;

// A temporary output folder, removed with the object.
class OutputFolder {
public:
    OutputFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo_paths_XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~OutputFolder() { std::filesystem::remove_all(root); }
    std::string Path() const { return root.string(); }
    std::string File(const std::string& relative) const { return (root / relative).string(); }

private:
    std::filesystem::path root;
};

// The flow object as an enumeration over `graph` from `start` leaves it, for a source
// src/a.c of the folder (a single file, no root).
void Install(CControlFlow& flow, const OutputFolder& out, const NodeMap& graph, int start, int limit = 3000) {
    pathwork::FlowState& s = Access::State(flow);
    s.sourcePath = out.File("src/a.c");
    s.outputFolder = out.Path();
    s.nodeMap = graph;
    s.paths = pathwork::EnumerateAndStore(Shared(graph, start), limit, [](int) {});
}

TEST(NodeQueries, OriginLineIsTheFirstLineAboveZero) {
    struct Case {
        NodeMap map;
        int expected;
    };
    const std::vector<Case> cases = {
        {Graph({{-3, 1}, {0, 1}, {12, 1}, {40, 1}}), 12},
        {Graph({{-3, 1}, {0, 1}}), 0},
        {NodeMap{}, -1},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        Access::State(flow).nodeMap = c.map;
        EXPECT_EQ(flow.GetFunFlowOriginLine(0), c.expected);
        EXPECT_EQ(flow.GetFunFlowOriginLine(1), -1);
        Access::State(flow).query.secondNodeMap = c.map;
        EXPECT_EQ(flow.GetFunFlowOriginLine(1), c.expected);
    }
}

TEST(NodeQueries, SuccessorFileBesideTheIntermediateFiles) {
    struct Case {
        const char* name;
        NodeMap graph;
        int line;
        int which;
        int count;
        std::string text;
    };
    const NodeMap two = Graph({{10, 15, 2}, {10, 40, 3}});
    const std::vector<Case> cases = {
        {"two successors", two, 10, 0, 2, "    15     2\n    40     3"},
        {"a line without entry", two, 11, 0, 0, ""},
        {"the second map is empty", two, 10, 1, 0, ""},
        {"a line too wide for six columns", Graph({{10, 1000000, 2}, {10, -100000, 3}}), 10, 0, 2,
         " 1000000 2\n -100000 3"},
    };
    for (const Case& c : cases) {
        OutputFolder out;
        CControlFlow flow;
        Install(flow, out, c.graph, 10);
        const std::string base = GetAuxFilePath("", out.File("src/a.c"), out.Path());
        std::filesystem::create_directories(std::filesystem::path(base).parent_path());
        EXPECT_EQ(flow.GetDstNodes(c.line, c.which), c.count) << c.name;
        EXPECT_EQ(flow_testing::ReadFile(out.File("auxfiles/temp_data.txt")), c.text) << c.name;
    }
}

// The in-memory successor list: the entries GetDstNodes writes, in their order (not sorted
// by line), from the map the selector names; nothing is written.
TEST(NodeQueries, SuccessorListInMemory) {
    struct Case {
        const char* name;
        int line;
        int which;
        std::vector<std::pair<int, int>> successors;  // line, link code
    };
    const NodeMap flowMap = Graph({{10, 40, 3, 5}, {10, 15, 2, 1}, {15, -1, 2}});
    const NodeMap secondMap = Graph({{10, 30, 3}});
    const std::vector<Case> cases = {
        {"list order kept", 10, 0, {{40, 3}, {15, 2}}},
        {"a virtual exit", 15, 0, {{-1, 2}}},
        {"a line without entry", 11, 0, {}},
        {"the second map", 10, 1, {{30, 3}}},
        {"a line the second map lacks", 15, 1, {}},
    };
    OutputFolder out;
    CControlFlow flow;
    Install(flow, out, flowMap, 10);
    Access::State(flow).query.secondNodeMap = secondMap;
    const std::string base = GetAuxFilePath("", out.File("src/a.c"), out.Path());
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> listed;
        for (const DstNode& dst : flow.GetDstNodeList(c.line, c.which)) listed.emplace_back(dst.line, dst.linkCode);
        EXPECT_EQ(listed, c.successors) << c.name;
        EXPECT_FALSE(std::filesystem::exists(out.File("auxfiles/temp_data.txt"))) << c.name;
    }
    // The node types travel with the entries.
    const std::vector<DstNode> first = flow.GetDstNodeList(10, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].nodeType, 5);
    EXPECT_EQ(first[1].nodeType, 1);
    // The file holds the same entries in the same order.
    EXPECT_EQ(flow.GetDstNodes(10, 0), 2);
    EXPECT_EQ(flow_testing::ReadFile(out.File("auxfiles/temp_data.txt")), "    40     3\n    15     2");
}

TEST(NodeQueries, SuccessorFileThatCannotBeMadeCountsNothing) {
    OutputFolder out;
    CControlFlow flow;
    Install(flow, out, Graph({{10, 15, 2}}), 10);  // no auxfiles folder
    EXPECT_EQ(flow.GetDstNodes(10, 0), 0);
}

TEST(NodeQueries, PathFileHoldsEveryStoredPathsNodeCount) {
    struct Case {
        const char* name;
        NodeMap graph;
        int start;
        int id;
        int count;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"paths of 4 and 6 nodes", Graph({{10, 11}, {11, 12}, {11, 13, 3}, {12, 20}, {13, 14}, {14, 15}, {15, 20}}), 10, 7, 2,
         "   000     7     1     4\n   000     7     2     6"},
        {"no stored path", Graph({{10, 11}, {11, 10, 3}}), 10, 3, 0, ""},
        {"a function id too wide for its columns", Graph({{10, 20}}), 10, 1234567, 1, " 000 1234567 1 2"},
    };
    for (const Case& c : cases) {
        OutputFolder out;
        CControlFlow flow;
        Install(flow, out, c.graph, c.start);
        // A file of an earlier run is replaced, also when this run stores nothing.
        std::filesystem::create_directories(out.File("auxfiles"));
        platform::WriteFile(out.File("auxfiles/fun_node.dat"), "   000     1     1     9");
        EXPECT_EQ(flow.GetPathNodeCount(c.id), c.count) << c.name;
        EXPECT_EQ(flow_testing::ReadFile(out.File("auxfiles/fun_node.dat")), c.text) << c.name;
    }
}

TEST(NodeQueries, PathFileMakesItsFolderAndLeavesNoTemporary) {
    OutputFolder out;
    CControlFlow flow;
    Install(flow, out, Graph({{10, 20}}), 10);
    EXPECT_EQ(flow.GetPathNodeCount(1), 1);
    EXPECT_EQ(flow_testing::ReadFile(out.File("auxfiles/fun_node.dat")), "   000     1     1     2");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out.File("auxfiles"))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"fun_node.dat"});
}

TEST(NodeQueries, LackReturnPathReportsPathsThatRunOffTheEnd) {
    struct Case {
        const char* name;
        NodeMap graph;
        int key;
        int capacity;
        bool lacks;
        int count;
        std::vector<int> lines;  // what the array holds afterwards (filled with 0 first)
    };
    const std::vector<Case> cases = {
        {"ends on a return", Graph({{10, 20}, {20, -25, 3, 27}}), 0, 8, false, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"ends on the end line", Graph({{10, 20}, {20, 30, 2, -1}}), 0, 8, true, 3, {10, 20, 30, 0, 0, 0, 0, 0}},
        {"ends on a node of type 4", Graph({{10, 20}, {20, 30, 2, 4}}), 0, 8, false, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"an unknown key", Graph({{10, 20}}), 1, 8, false, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a smaller array gets what fits", Graph({{10, 20}, {20, 30}, {30, 40}}), 0, 2, true, 4, {10, 20, 0, 0, 0, 0, 0, 0}},
        {"no room", Graph({{10, 20}}), 0, 0, true, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        OutputFolder out;
        CControlFlow flow;
        Install(flow, out, c.graph, 10);
        std::vector<int> lines(8, 0);
        int count = c.capacity;
        EXPECT_EQ(flow.GetLackReturnPath(c.key, count, lines.data()), c.lacks) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(NodeQueries, DensityAccumulatesTheRunningMaximum) {
    struct Case {
        const char* name;
        NodeMap graph;
        float average;
        int maximum;
    };
    const std::vector<Case> cases = {
        {"one path of three nodes", Graph({{10, 12, 2}, {12, 15, 3}}), 1.0f, 1},
        // Two paths: lines 10 and 11 counted twice, line 12 once; the running maximum
        // keeps 2 for line 12 (the plain average would be 5 / 3).
        {"counts 2, 2, 1", Graph({{10, 11, 2}, {11, 13, 3}, {11, 12, 3}, {12, 13, 2}}), 2.0f, 2},
    };
    for (const Case& c : cases) {
        OutputFolder out;
        CControlFlow flow;
        Install(flow, out, c.graph, 10);
        int maximum = -1;
        EXPECT_FLOAT_EQ(flow.GetFunLinePathAverageDensity(&maximum), c.average) << c.name;
        EXPECT_EQ(maximum, c.maximum) << c.name;
    }
}

TEST(NodeQueries, DensityWithoutAPathOfTwoNodesIsNotANumber) {
    for (const NodeMap& graph : {NodeMap{}, Graph({{10, 11}, {11, 10, 3}})}) {
        OutputFolder out;
        CControlFlow flow;
        Install(flow, out, graph, 10);
        int maximum = -1;
        EXPECT_TRUE(std::isnan(flow.GetFunLinePathAverageDensity(&maximum)));
        EXPECT_EQ(maximum, 0);
    }
}

TEST(LineDensity, WeightsAndRanges) {
    pathwork::LineDensity density;
    density.AddPair(10, 13, 2, 1);  // lines 10, 11, 12
    density.AddPair(11, 99, 3, 2);  // line 11 twice
    density.AddPair(20, 20, 2, 5);  // nothing: not below the next line
    density.AddPair(30, 40, 3, 0);  // nothing: no path
    const pathwork::DensityResult result = density.Result();
    EXPECT_FLOAT_EQ(result.average, 7.0f / 3.0f);
    EXPECT_EQ(result.maximum, 3);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
