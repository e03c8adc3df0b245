// Generated graphs, wide, deep and with many roots, drawn at several page widths: no two node
// boxes of a drawing may share any area, whatever the page's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/ui/shell/flow_page_model.h"
#include "flow_page_tables.h"

namespace KELVO_TEST_UNIT {

using namespace flow_page_test;

// The first pair of nodes whose boxes intersect, as text; empty when there is none.
std::string FirstOverlap(const ui::GraphDrawing& drawing) {
    std::map<int, std::vector<const ui::DrawnNode*>> rows;
    for (const ui::DrawnNode& node : drawing.Nodes()) rows[node.top].push_back(&node);
    for (const auto& [top, row] : rows) {
        std::vector<const ui::DrawnNode*> sorted = row;
        std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->left < b->left; });
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (sorted[i]->left < sorted[i - 1]->left + sorted[i - 1]->width) {
                return "nodes " + std::to_string(sorted[i - 1]->number) + " and " + std::to_string(sorted[i]->number) +
                       " at x " + std::to_string(sorted[i - 1]->left) + " and " + std::to_string(sorted[i]->left) +
                       ", y " + std::to_string(top);
            }
        }
    }
    // Rows lie 1000 apart and a box is 400 high, so boxes of two rows never meet; the same
    // holds for any top, checked here in case a drawing places nodes between rows.
    std::vector<int> tops;
    for (const auto& [top, row] : rows) tops.push_back(top);
    for (std::size_t i = 1; i < tops.size(); ++i) {
        if (tops[i] - tops[i - 1] < ui::drawing_codes::kNodeSize) return "rows at y " + std::to_string(tops[i]);
    }
    return "";
}

constexpr int kWidths[] = {60, 300, 1000, 2500};

// A file whose one function calls `fanOut` others, each calling `fanOut` more, `depth` deep,
// and `roots` entry functions in the call-relation tree.
ui::FlowPageModel CallGraph(int roots, int fanOut, int depth) {
    ui::FlowPageModel page;
    ui::FlowPageInputs& in = page.Inputs();
    in.selectedFile = "/src/calls.c";
    in.selectedNode = 20001;
    in.hasLoader = true;
    int next = 1;
    std::vector<reports::CallTreeNode> entries;
    std::vector<int> level;
    for (int r = 0; r < roots; ++r) {
        entries.push_back(Entry(reports::kCallTreeFunction, next));
        level.push_back(next++);
    }
    std::map<int, std::vector<int>> callees;
    for (int d = 0; d < depth && next < 9000; ++d) {
        std::vector<int> below;
        for (int caller : level) {
            for (int c = 0; c < fanOut && next < 9000; ++c) {
                callees[caller].push_back(next);
                below.push_back(next++);
            }
        }
        level = below;
    }
    for (int id = 1; id < next; ++id) {
        in.tables.functions.emplace(id, Function(id, "f" + std::to_string(id), id, callees[id]));
    }
    in.fileCallTrees[in.selectedFile] = Entries(entries);
    return page;
}

TEST(DrawingOverlap, CallGraphsWideDeepAndWithManyRootsKeepEveryBoxApart) {
    struct Shape {
        int roots, fanOut, depth;
    };
    const Shape shapes[] = {{1, 18, 1}, {1, 40, 2}, {67, 0, 0}, {67, 3, 2}, {5, 6, 3}, {1, 1, 200}, {12, 12, 2}};
    for (const Shape& shape : shapes) {
        for (int width : kWidths) {
            ui::FlowPageModel page = CallGraph(shape.roots, shape.fanOut, shape.depth);
            page.Refresh(width);
            ASSERT_FALSE(page.Drawing().Empty());
            EXPECT_EQ(FirstOverlap(page.Drawing()), "") << shape.roots << " roots, " << shape.fanOut << " wide, "
                                                        << shape.depth << " deep, page " << width;
            for (const ui::DrawnNode& node : page.Drawing().Nodes()) EXPECT_GE(node.left, 0);
            EXPECT_FALSE(page.TooComplex()) << "every row fits once the page scrolls";
        }
    }
}

TEST(DrawingOverlap, FileUseGraphsOfManyRootsAndFilesUsedByManyKeepEveryBoxApart) {
    std::mt19937 random(7);
    for (int files : {42, 76, 300}) {
        for (int width : kWidths) {
            ui::FlowPageModel page;
            ui::FlowPageInputs& in = page.Inputs();
            in.selectedNode = 40000;
            in.hasLoader = true;
            in.rootFolder = "/src";
            for (int index = 1; index <= files; ++index) {
                std::set<int> sons;
                // A few headers used by many, and a ring among the last files.
                for (int s = 0; s < 4; ++s) sons.insert(1 + static_cast<int>(random() % 6));
                if (index > files - 5) sons.insert(index == files ? files - 4 : index + 1);
                sons.erase(index);
                in.fileUseTree.emplace(index, FileUse(index, "/src/f" + std::to_string(index) + ".c", sons));
            }
            page.Refresh(width);
            ASSERT_FALSE(page.Drawing().Empty());
            EXPECT_EQ(FirstOverlap(page.Drawing()), "") << files << " files, page " << width;
        }
    }
}

TEST(DrawingOverlap, FlowGraphsWithWideBranchesKeepEveryBoxApart) {
    for (int branches : {2, 18, 64}) {
        for (int width : kWidths) {
            ui::FlowPageModel page;
            page.Inputs().selectedFile = "/src/flow.c";
            page.Inputs().selectedNode = 1;
            page.Inputs().hasLoader = true;
            ui::SuccessorTable& table = page.Inputs().floMaps["/src/flow.c"][1];
            // A switch of `branches` cases, each case an if of two arms, all meeting at one end.
            std::vector<int> cases;
            for (int b = 0; b < branches; ++b) cases.push_back(10 + 10 * b);
            table.emplace(1, Edges(1, {2}, {2}));
            table.emplace(2, Edges(2, cases, std::vector<int>(cases.size(), 3)));
            const int end = 10 + 10 * branches;
            for (int c : cases) {
                table.emplace(c, Edges(c, {c + 1, c + 2}, {3, 3}));
                table.emplace(c + 1, Edges(c + 1, {end}, {2}));
                table.emplace(c + 2, Edges(c + 2, {end}, {2}));
            }
            table.emplace(end, Edges(end, {-1}, {2}));
            page.Refresh(width);
            ASSERT_FALSE(page.Drawing().Empty());
            EXPECT_EQ(FirstOverlap(page.Drawing()), "") << branches << " branches, page " << width;
        }
    }
}

}  // namespace KELVO_TEST_UNIT
