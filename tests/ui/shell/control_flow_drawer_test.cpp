/*
 * Checks the control-flow drawing of one function, from its successor table to node numbers,
 * positions, shapes and links. Draw stores a table in the page's inputs, refreshes the page and
 * returns its drawing, which Node then reads by number. The page lives as long as the test, so
 * inputs left by one Draw are still there for the next step.
 */
#include "app/ui/shell/control_flow_drawer.h"

#include <gtest/gtest.h>

#include "app/ui/shell/flow_page_model.h"
#include "flow_page_tables.h"

namespace KELVO_TEST_UNIT {

using namespace flow_page_test;
using ui::DrawnLink;

const std::string kFile = "/src/f.c";
constexpr int kSequential = 2;
constexpr int kBranch = 3;
// Half of the drawing's width, which is kWidth times 20; the start node sits here.
constexpr int kStartX = kWidth * 20 / 2;

class ControlFlowTest : public testing::Test {
protected:
    const ui::GraphDrawing& Draw(ui::SuccessorTable successors, int function = 4) {
        ui::FlowPageInputs& in = page.Inputs();
        in.selectedFile = kFile;
        in.selectedNode = function;
        in.hasLoader = true;
        // Stored under function 4 whatever the argument says, so passing another number selects a
        // function that has no table.
        in.floMaps[kFile][4] = std::move(successors);
        page.Refresh(kWidth);
        return page.Drawing();
    }
    // Numbers start at 1. The node must exist, which is why the tests assert the node count first.
    const ui::DrawnNode& Node(int number) { return *page.Drawing().NodeByNumber(number); }

    ui::FlowPageModel page;
};

TEST_F(ControlFlowTest, AStartWhoseOnlySuccessorIsTheExitIsOneEndNode) {
    const ui::GraphDrawing& drawing = Draw({{0, Edges(0, {10}, {1})}, {10, Edges(10, {-1}, {kSequential})}});
    ASSERT_EQ(drawing.Nodes().size(), 1u) << Text(drawing);
    EXPECT_EQ(Node(1).text, "1");
    EXPECT_EQ(Node(1).shape, 1);
    EXPECT_EQ(Node(1).description, "终止节点");
    EXPECT_EQ(Node(1).lineText, "10");
    EXPECT_EQ(Node(1).left, kStartX);
    EXPECT_EQ(Node(1).top, 0);
    EXPECT_TRUE(drawing.Links().empty());
}

TEST_F(ControlFlowTest, ATwoWayBranchPlacesItsSuccessorsAtPlusMinus800WithTheirStyles) {
    const ui::GraphDrawing& drawing = Draw({{10, Edges(10, {11, 13}, {kBranch, kSequential})},
                                            {11, Edges(11, {15}, {kSequential})},
                                            {13, Edges(13, {15}, {kSequential})},
                                            {15, Edges(15, {-1}, {kSequential})}});
    ASSERT_EQ(drawing.Nodes().size(), 4u) << Text(drawing);
    EXPECT_EQ(Node(1).description, "起始节点");
    EXPECT_EQ(Node(1).shape, 3);
    EXPECT_EQ(Node(2).left, kStartX - 800);
    EXPECT_EQ(Node(2).top, 1000);
    EXPECT_EQ(Node(2).description, "中间节点");
    EXPECT_EQ(Node(2).lineText, "11");
    EXPECT_EQ(Node(3).left, kStartX + 800);
    EXPECT_EQ(Node(3).lineText, "13");
    // The join is drawn by the first branch, one row below it, and ends the graph.
    EXPECT_EQ(Node(4).lineText, "15");
    EXPECT_EQ(Node(4).top, 2000);
    EXPECT_EQ(Node(4).shape, 1);
    EXPECT_EQ(Node(4).description, "终止节点");
    // Each link reads from, to, style, shape. Style 3 comes from kBranch and 0 from kSequential.
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{1, 2, 3, 0}, {1, 3, 0, 0}, {2, 4, 0, 0}, {3, 4, 0, 0}}));
}

TEST_F(ControlFlowTest, ALoopLinksBackToTheDrawnNodeAndAnExitAmongSeveralIsItsOwnEndNode) {
    const ui::GraphDrawing& drawing = Draw({{10, Edges(10, {11}, {kSequential})},
                                            {11, Edges(11, {12, -1}, {kBranch, kBranch})},
                                            {12, Edges(12, {11}, {kBranch})}});
    ASSERT_EQ(drawing.Nodes().size(), 4u) << Text(drawing);
    EXPECT_EQ(Node(4).lineText, "-1");
    EXPECT_EQ(Node(4).shape, 1);
    EXPECT_EQ(Node(4).description, "终止节点");
    EXPECT_EQ(Node(3).shape, 0);
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{1, 2, 0, 0}, {2, 3, 3, 0}, {2, 4, 3, 0}, {3, 2, 3, 0}}));
    // A line without successors is an end node too.
    Draw({{10, Edges(10, {11}, {kSequential})}, {11, Edges(11, {}, {})}});
    EXPECT_EQ(Node(2).shape, 1);
}

TEST_F(ControlFlowTest, NoGraphNoFunctionOrNoLineAboveZeroDrawsNothing) {
    EXPECT_TRUE(Draw({{10, Edges(10, {-1}, {kSequential})}}, 5).Empty());
    // Neither 0 nor -3 can be a start line.
    EXPECT_TRUE(Draw({{0, Edges(0, {-1}, {kSequential})}, {-3, Edges(-3, {0}, {kSequential})}}).Empty());
    page.Inputs().selectedFile = "/src/other.c";
    page.Refresh(kWidth);
    EXPECT_TRUE(page.Drawing().Empty());
    // Without a loader the page draws nothing.
    page.Inputs().selectedFile = kFile;
    // A table that would draw, leaving the missing loader as the sole reason for an empty page.
    page.Inputs().floMaps[kFile][4] = {{10, Edges(10, {-1}, {kSequential})}};
    page.Inputs().hasLoader = false;
    page.Refresh(kWidth);
    EXPECT_TRUE(page.Drawing().Empty());
}

}  // namespace KELVO_TEST_UNIT
