// GetAllFunPath end to end on sources parsed by the pipeline: the result and the stored
// paths, a second request on the object, the .flo file of every function read back by the
// loader, paths through every case of a switch, GetFunAllNode, and fun_node.dat for a
// folder project, whose output folder has no auxfiles folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/paths/aux_path.h"
#include "flow/control_flow_access.h"
#include "flow/flow_fixture.h"
#include "flow/paths/path_graphs.h"
#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/pipeline.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

// The tests address these functions by their position in the source: walk is 1, pick is 2 and none
// is 3. Changing their order or adding branches changes the ids and path counts expected below.
const char* const kSource =
    "int walk(int x)\n"
    "{\n"
    "    int y = 0;\n"
    "    if (x > 0)\n"
    "    {\n"
    "        y = 1;\n"
    "    }\n"
    "    while (y < 10)\n"
    "    {\n"
    "        y++;\n"
    "    }\n"
    "    return y;\n"
    "}\n"
    "int pick(int x)\n"
    "{\n"
    "    int y = 0;\n"
    "    switch (x)\n"
    "    {\n"
    "    case 1:\n"
    "        y = 3;\n"
    "        break;\n"
    "    case 2:\n"
    "        y = 5;\n"
    "        break;\n"
    "    default:\n"
    "        y = 4;\n"
    "        break;\n"
    "    }\n"
    "    for (x = 0; x < y; x++)\n"
    "    {\n"
    "        if (x == 3)\n"
    "            goto done;\n"
    "    }\n"
    "done:\n"
    "    return y;\n"
    "}\n"
    "void none(void)\n"
    "{\n"
    "}\n";

// Parses the source anew for every test, so a test can append to or clear the generated files
// without affecting another.
class FunPaths : public ::testing::Test {
protected:
    void SetUp() override {
        auxBase = sources.Parse("src/a.c", kSource);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a source
        // that did not parse.
        ASSERT_FALSE(auxBase.empty());
        source = sources.Source("src/a.c");
    }
    // Passes no project root, which is the single-source form; the folder project test below
    // passes one.
    int Paths(CControlFlow& flow, int id) {
        return flow.GetAllFunPath(nullptr, source.c_str(), sources.Prog().c_str(), id, 0);
    }
    // The distinct lines on one stored path. Order and repeated visits are lost, which is enough
    // for asking whether a line is covered.
    std::set<int> PathLines(CControlFlow& flow, int key) {
        std::set<int> lines;
        for (const DstNode& node : Access::State(flow).paths.Path(key)) lines.insert(node.line);
        return lines;
    }

    flow_testing::ParsedSources sources;
    std::string auxBase;
    std::string source;
};

TEST_F(FunPaths, EveryFunctionsGraphReadsBackFromTheFlowFile) {
    // The writer appends, so records left from before would be read back together with those of
    // this test.
    CFlowDataLoader().ClearFloFile(auxBase);
    CControlFlow flow;
    std::map<int, NodeMap> graphs;
    for (int id = 1; id <= 3; ++id) {
        EXPECT_GT(Paths(flow, id), 0) << id;
        // The graph is copied after each request because the same object serves all three
        // functions and the next request replaces it.
        graphs[id] = Access::State(flow).nodeMap;
        EXPECT_EQ(flow.GetFunNodeCount(), static_cast<int>(graphs[id].size())) << id;
    }
    CFlowDataLoader loader;
    loader.LoadFloFile(auxBase);
    const auto read = loader.GetFloMap();
    for (const auto& [id, graph] : graphs) {
        const auto found = read.find(id);
        const std::map<int, FlowNodeEdges> expected = path_testing::Reachable(graph);
        // A graph with nothing reachable gets no record in the file, so looking for its id would
        // fail without a fault in the reader.
        if (expected.empty()) continue;
        ASSERT_NE(found, read.end()) << id;
        EXPECT_EQ(found->second, expected) << id;
    }
}

TEST_F(FunPaths, ResultIsTheStoredPathCountAndKeysRestart) {
    CControlFlow flow;
    const int walkPaths = Paths(flow, 1);
    EXPECT_EQ(walkPaths, Access::State(flow).paths.PathCount());
    // if without else (2) times the while (body once, or skipped).
    EXPECT_EQ(walkPaths, 4);
    // The same object is used again on purpose: the stored count must be that of pick alone, not
    // the 4 paths of walk added to it.
    const int pickPaths = Paths(flow, 2);
    EXPECT_EQ(Access::State(flow).paths.PathCount(), pickPaths);
    EXPECT_EQ(flow.GetPathNodeCount(2), pickPaths);
    const std::string text = flow_testing::ReadFile(sources.Prog() + "/auxfiles/fun_node.dat");
    // Three columns of six: the path key, starting again at 000, then the function id 2, then 1.
    // Finding them at the very start shows that the records of walk are no longer in the file.
    EXPECT_EQ(text.substr(0, 18), "   000     2     1");
    // One line per path with breaks only between them, hence one break fewer than paths.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), pickPaths - 1);
}

TEST_F(FunPaths, EveryCaseOfASwitchHasAPath) {
    CControlFlow flow;
    const int count = Paths(flow, 2);
    std::set<int> covered;
    // Keys run from 0 to count - 1 without gaps, so this visits every stored path.
    for (int key = 0; key < count; ++key) {
        const std::set<int> lines = PathLines(flow, key);
        covered.insert(lines.begin(), lines.end());
    }
    // The case labels' statements (y = 3, y = 5, y = 4) as formatted lines: each is the
    // first node after its label, so each label's line or the next one is on some path.
    std::vector<int> caseLines;
    for (const CaseData& c : Access::Tables(flow).caseList) caseLines.push_back(c.beginLine);
    // The default label counts as a case here. The check is fatal because the loop below would
    // pass without testing anything on an empty list.
    ASSERT_EQ(caseLines.size(), 3u);
    for (int line : caseLines) EXPECT_TRUE(covered.count(line) || covered.count(line + 1)) << line;
}

TEST_F(FunPaths, GraphOnlyRequestLeavesPathsAndFileAlone) {
    CControlFlow flow;
    Paths(flow, 2);
    // Taken while function 2 is stored. The graph-only request then asks for function 1, so
    // overwriting the stored state would show in these values.
    const int nodes = flow.GetFunNodeCount();
    const int paths = Access::State(flow).paths.PathCount();
    const std::string flo = flow_testing::ReadFile(auxBase + ".flo");
    EXPECT_EQ(flow.GetFunAllNode(nullptr, source.c_str(), sources.Prog().c_str(), 1, 0), 0);
    EXPECT_EQ(flow.GetFunNodeCount(), nodes);
    EXPECT_EQ(Access::State(flow).paths.PathCount(), paths);
    EXPECT_EQ(flow_testing::ReadFile(auxBase + ".flo"), flo);
    // A full request for the same function must afterwards leave the node map and the node count
    // describing one graph.
    Paths(flow, 1);
    EXPECT_EQ(Access::State(flow).nodeMap.size(), static_cast<std::size_t>(flow.GetFunNodeCount()));
}

TEST(FunPathsFolderProject, PathFileIsWrittenBelowTheOutputFolder) {
    flow_testing::ParsedSources sources;
    const std::string source = sources.Write("proj/src/a.c", kSource);
    const std::string root = sources.Source("proj");
    Pipeline pipeline;
    pipeline.SetMissingIncludePolicy(1);
    // The root, source and output folder given here are repeated in the path request, which finds
    // the parsed files through them.
    ASSERT_GT(pipeline.Run(source.c_str(), root.c_str(), sources.Prog().c_str(), 1, 0), 0);
    // Makes sure the folder is absent beforehand, so that reading fun_node.dat below shows that
    // the path request created it.
    ASSERT_FALSE(std::filesystem::exists(sources.Prog() + "/auxfiles"));
    CControlFlow flow;
    const int count = flow.GetAllFunPath(root.c_str(), source.c_str(), sources.Prog().c_str(), 1, 0);
    // The same 4 paths as for walk parsed as a single source.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(flow.GetPathNodeCount(1), count);
    const std::string text = flow_testing::ReadFile(sources.Prog() + "/auxfiles/fun_node.dat");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), count - 1);
    EXPECT_EQ(text.substr(0, 18), "   000     1     1");
    // The successors of the origin land beside the project's intermediate files.
    EXPECT_GT(flow.GetDstNodes(flow.GetFunFlowOriginLine(0), 0), 0);
    // The base names one source's files, while temp_data.txt lies directly in their folder, hence
    // the parent path.
    const std::string base = GetAuxFilePath(root, source, sources.Prog());
    EXPECT_FALSE(flow_testing::ReadFile(std::filesystem::path(base).parent_path().string() + "/temp_data.txt").empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
