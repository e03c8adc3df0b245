// The flow page over a file the analysis run analysed: the drawn control-flow graphs agree
// with the .flo pathwork wrote, a second run draws the same whether it reads the first's
// graphs or runs pathwork again, and the call graph of the file marks its declared-only
// callee.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/reports/analysis_run.h"
#include "app/ui/shell/flow_page_model.h"
#include "app/ui/shell/node_properties.h"
#include "metrics/parsed_sources.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

const std::string kFixtures = std::string(KELVO_FIXTURES_DIR) + "/ui/flow";

std::string Fixture(const std::string& name) { return platform::ReadFile(kFixtures + "/" + name).value_or(""); }

using Link = std::tuple<int, int, int>;  // from line, to line, style

// What the designed expansion must draw for a successor table: the lines reached from the
// start line, and per expanded line its links in stored order (an only successor that is the
// exit draws none).
struct Expected {
    std::set<int> lines;
    std::vector<Link> links;
    long long cyclomatic = 1;  // 1 + over the expanded lines, successors - 1
};

Expected Reachable(const ui::SuccessorTable& table) {
    Expected expected;
    auto start = table.upper_bound(0);
    if (start == table.end()) return expected;
    std::vector<int> todo{start->first};
    std::set<int> expanded;
    expected.lines.insert(start->first);
    while (!todo.empty()) {
        const int line = todo.back();
        todo.pop_back();
        auto found = table.find(line);
        if (found == table.end() || !expanded.insert(line).second) continue;
        const FlowNodeEdges& edges = found->second;
        const std::size_t n = edges.toLines.size();
        if (n > 0) expected.cyclomatic += static_cast<long long>(n) - 1;
        if (n == 1 && edges.toLines[0] < 0) continue;
        for (std::size_t i = 0; i < n; ++i) {
            expected.links.emplace_back(line, edges.toLines[i], edges.toCodes[i] == 2 ? 0 : 3);
            expected.lines.insert(edges.toLines[i]);
            if (n > 1 || edges.toLines[i] > 0) todo.push_back(edges.toLines[i]);
        }
    }
    return expected;
}

class FlowPageFixtureTest : public testing::Test {
protected:
    FlowPageFixtureTest() {
        sources.Write("branches.h", Fixture("branches.h"));
        source = sources.Parse("branches.c", Fixture("branches.c"));
        folders.outputFolder = sources.Prog();
        folders.programFolder = sources.Prog();
    }
    // A quiet file run (mode 3: every result, no report); its flow map.
    ui::FlowGraphMap Run() {
        reports::AnalysisRun run;
        run.SetSourceFile(source);
        run.SetOutputFolder(sources.Prog());
        run.SetProgramFolder(sources.Prog());
        run.SetFileKind(reports::GetFileKind(source));
        run.SetMode(3);
        run.SetStepSwitches({});
        run.Start();
        run.Wait();
        EXPECT_TRUE(run.PostedDone());
        return run.GetFloMap();
    }
    // The page's drawing of every function, as lines.
    std::map<int, ui::GraphDrawing> DrawAll(ui::FlowPageModel& page) {
        page.Inputs() = ui::FlowInputsOfFile(folders, source);
        std::map<int, ui::GraphDrawing> drawings;
        for (const auto& [id, table] : page.Inputs().floMaps[source]) {
            page.Inputs().selectedNode = id;
            page.Refresh(1000);
            drawings.emplace(id, page.Drawing());
        }
        return drawings;
    }

    metrics_test::ParsedSources sources;
    std::string source;
    reports::RunFolders folders;
};

TEST_F(FlowPageFixtureTest, EachFunctionsDrawingIsItsFloGraphFromTheStartLine) {
    ASSERT_FALSE(source.empty());
    const ui::FlowGraphMap first = Run();
    ASSERT_EQ(first.size(), 4u);
    ui::FlowPageModel page;
    const std::map<int, ui::GraphDrawing> drawings = DrawAll(page);
    EXPECT_EQ(page.Inputs().floMaps[source], first);
    for (const auto& [id, drawing] : drawings) {
        const Expected expected = Reachable(first.at(id));
        std::set<int> lines;
        std::map<int, int> lineOf;
        int endNodes = 0;
        for (const ui::DrawnNode& node : drawing.Nodes()) {
            lineOf[node.number] = std::stoi(node.lineText);
            EXPECT_TRUE(lines.insert(lineOf[node.number]).second) << "function " << id << " line drawn twice";
            endNodes += node.shape == 1;
        }
        EXPECT_EQ(lines, expected.lines) << "function " << id;
        std::vector<Link> links;
        for (const ui::DrawnLink& link : drawing.Links()) links.emplace_back(lineOf[link.from], lineOf[link.to], link.style);
        // Expanded depth first, the links of a line come in the line's stored order.
        std::multiset<Link> drawnSet(links.begin(), links.end());
        std::multiset<Link> expectedSet(expected.links.begin(), expected.links.end());
        EXPECT_EQ(drawnSet, expectedSet) << "function " << id;
        for (std::size_t i = 0; i + 1 < links.size(); ++i) {
            if (std::get<0>(links[i]) != std::get<0>(links[i + 1])) continue;
            const FlowNodeEdges& edges = first.at(id).at(std::get<0>(links[i]));
            auto at = [&](int to) { return std::find(edges.toLines.begin(), edges.toLines.end(), to) - edges.toLines.begin(); };
            EXPECT_LE(at(std::get<1>(links[i])), at(std::get<1>(links[i + 1]))) << "function " << id;
        }
        // links - nodes + 2 with the end nodes taken as one.
        const long long merged = static_cast<long long>(drawing.Nodes().size()) - (endNodes > 0 ? endNodes - 1 : 0);
        EXPECT_EQ(static_cast<long long>(drawing.Links().size()) - merged + 2, expected.cyclomatic) << "function " << id;
    }
}

// A second run of the file draws the same graphs. With the function metrics current it
// reads what the first run left: pathwork does not run, _fun.met and the .flo stay as they
// are. With _fun.met removed pathwork runs again and appends each graph to the .flo, which
// it must empty first: a .flo holding its graphs twice (as appending to the old one would
// leave it) comes back as the first run wrote it, and no drawing has a link twice.
TEST_F(FlowPageFixtureTest, ASecondRunDrawsTheSameWhetherItReadsTheFirstRunsGraphsOrRunsPathworkAgain) {
    ASSERT_FALSE(source.empty());
    const std::string auxBase = sources.AuxBase(source);
    const std::string metrics = auxBase + "_fun.met";
    const std::string flo = auxBase + ".flo";
    const ui::FlowGraphMap first = Run();
    const std::string firstFlo = platform::ReadFile(flo).value_or("");
    ASSERT_FALSE(firstFlo.empty());
    ui::FlowPageModel page;
    std::map<int, ui::GraphDrawing> drawings = DrawAll(page);
    page.Inputs().selectedNode = 20001;
    page.Refresh(1000);
    drawings.emplace(20001, page.Drawing());

    struct Case {
        const char* what;
        bool pathworkAgain;
    };
    for (const Case& c : {Case{"the second run reads the first's graphs", false},
                          Case{"_fun.met removed: pathwork runs again", true}}) {
        const auto metricsWritten = std::filesystem::last_write_time(metrics);
        if (c.pathworkAgain) {
            ASSERT_TRUE(platform::RemoveFile(metrics));
            ASSERT_TRUE(platform::WriteFile(flo, firstFlo + firstFlo));
        }
        EXPECT_EQ(Run(), first) << c.what;
        ASSERT_TRUE(platform::IsRegularFile(metrics)) << c.what;
        if (!c.pathworkAgain) {
            EXPECT_EQ(std::filesystem::last_write_time(metrics), metricsWritten) << c.what;
        }
        EXPECT_EQ(platform::ReadFile(flo).value_or(""), firstFlo) << c.what;
        ui::FlowPageModel again;
        std::map<int, ui::GraphDrawing> redrawn = DrawAll(again);
        again.Inputs().selectedNode = 20001;
        again.Refresh(1000);
        redrawn.emplace(20001, again.Drawing());
        EXPECT_EQ(redrawn, drawings) << c.what;
        for (const auto& [id, table] : first) {
            EXPECT_EQ(redrawn.at(id).Links().size(), Reachable(table).links.size()) << c.what << ", function " << id;
        }
    }
}

TEST_F(FlowPageFixtureTest, FlowNodesNameTheirSourceLineAndTheFileGraphMarksTheDeclaredCallee) {
    ASSERT_FALSE(source.empty());
    Run();
    ui::FlowPageModel page;
    page.Inputs() = ui::FlowInputsOfFile(folders, source);
    const auto& functions = page.Inputs().tables.functions;
    auto weight = std::find_if(functions.begin(), functions.end(), [](const auto& f) { return f.second.name == "weight"; });
    ASSERT_NE(weight, functions.end());
    page.Inputs().selectedNode = weight->first;
    page.Refresh(1000);
    ASSERT_GT(page.Drawing().Nodes().size(), 10u);
    // The source lines of weight's body are 6 to 38 of branches.c; the label and the dialog
    // show them, the node keeps the formatted line.
    for (const ui::DrawnNode& node : page.Drawing().Nodes()) {
        const int formatted = std::stoi(node.lineText);
        if (formatted <= 0) continue;
        const ui::SourceLine shown = ui::FlowNodeSourceLine(page.Inputs(), formatted);
        EXPECT_TRUE(shown.fileName.empty()) << node.number;
        EXPECT_GE(shown.line, 6) << node.number;
        EXPECT_LE(shown.line, 38) << node.number;
        EXPECT_EQ(ui::NodeLabel(page, node), std::to_string(shown.line));
        const ui::NodeProperties properties = ui::PropertiesOfNode(page, node.number);
        EXPECT_EQ(properties.lineLabel, "行号：");
        EXPECT_EQ(properties.lineText, std::to_string(shown.line));
    }

    page.Inputs().selectedNode = 20001;
    page.Refresh(1000);
    std::map<std::string, const ui::DrawnNode*> byName;
    for (const ui::DrawnNode& node : page.Drawing().Nodes()) {
        EXPECT_TRUE(byName.emplace(node.description, &node).second) << node.description << " drawn twice";
    }
    ASSERT_TRUE(byName.contains("函数:log_value")) << page.Drawing().Nodes().size();
    EXPECT_EQ(byName["函数:log_value"]->external, 1);
    EXPECT_EQ(byName["函数:log_value"]->lineText, "-1");
    ASSERT_TRUE(byName.contains("函数:summary"));
    EXPECT_EQ(byName["函数:summary"]->top, 1000);
    EXPECT_EQ(byName["函数:summary"]->shape, 3);
    // count_down calls itself: a link from its node to its node.
    const int countDown = byName.at("函数:count_down")->number;
    bool selfLink = false;
    for (const ui::DrawnLink& link : page.Drawing().Links()) selfLink = selfLink || (link.from == countDown && link.to == countDown);
    EXPECT_TRUE(selfLink);
}

}  // namespace KELVO_TEST_UNIT
