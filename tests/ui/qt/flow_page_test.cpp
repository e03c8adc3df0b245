/*
 * Fills the flow page's model with made-up files, functions, classes and flow graphs, then
 * compares the items in the Qt scene with the drawing the model made of them. A fixture test sets
 * the inputs first and calls Select() next, because that is where the page refreshes; the drawing
 * and the scene are read only after it. Two tests go on to send wheel, key and mouse events to the
 * view and check the scale or the dialog that follows. The room a label gets is also checked on
 * plain node lists, without a page.
 */
#include "app/ui/qt/flow_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "app/ui/qt/flow_label_item.h"
#include "app/ui/qt/flow_link_item.h"
#include "app/ui/qt/flow_node_item.h"
#include "app/ui/qt/flow_scene.h"
#include "app/ui/qt/flow_view.h"
#include "app/ui/qt/node_prop_dlg.h"
#include "app/ui/shell/node_properties.h"
#include "ui/modal_catcher.h"
#include "ui/recording_frame.h"
#include "ui/shell/flow_page_tables.h"

namespace KELVO_TEST_UNIT {

using namespace flow_page_test;
using ui_testing::RecordingFrame;

// Googletest builds a new fixture for each test, so inputs, scale and scene never carry over from
// one test to another. Within a test they do, which matters where several cases run in a loop.
class FlowPageTest : public testing::Test {
protected:
    // The page is shown and its events are processed before a test starts, so that the viewport
    // has its laid-out size. Expected positions are computed from that width.
    FlowPageTest() : page(frame) {
        page.resize(1000, 700);
        page.show();
        QCoreApplication::processEvents();
        page.Model().Inputs().hasLoader = true;
    }
    // The path is fixed, so a test that supplies per-file data must key it by "/src/proj/a.c".
    // Call this after changing the inputs; the events processed at the end let pending layout and
    // painting finish before the checks.
    void Select(int node) {
        page.Select("/src/proj/a.c", node);
        page.Refresh();
        QCoreApplication::processEvents();
    }
    // The centre of a node in the view's coordinates.
    QPoint CentreOf(int number) {
        // The result is dereferenced unchecked, so the number must belong to a node of the current
        // drawing. These are the drawing's own numbers, such as 1 and 2, not file numbers such as
        // 20002.
        const ui::DrawnNode& node = *page.Model().Drawing().NodeByNumber(number);
        return page.View().mapFromScene(QPointF(node.left + 200, node.top + 200));
    }

    // Declared before the page, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the frame outlives the page.
    RecordingFrame frame;
    ui::CFlowPage page;
};

TEST_F(FlowPageTest, TheDrawingIsShownAtTwentyUnitsAPixelForTheViewsWidthAndTheSceneHoldsEveryNode) {
    ui::FlowPageInputs& in = page.Model().Inputs();
    in.rootFolder = "/src/proj";
    // File 20001 uses 20002 and 20005, while 20003 and 20004 use only each other. That pair is
    // what gives the drawing nodes that cannot be reached from the root.
    in.fileUseTree = {{20001, FileUse(20001, "/src/proj/main.c", {20002, 20005})},
                      {20002, FileUse(20002, "/src/proj/util/a_rather_long_file_name_for_a_label.c", {})},
                      {20003, FileUse(20003, "/src/proj/x.c", {20004})},
                      {20004, FileUse(20004, "/src/proj/y.c", {20003})},
                      {20005, FileUse(20005, "/src/proj/z.c", {})}};
    Select(40000);
    const ui::GraphDrawing& drawing = page.Model().Drawing();
    ASSERT_EQ(drawing.Nodes().size(), 5u) << Text(drawing);
    EXPECT_DOUBLE_EQ(page.View().Scale(), 1.0 / 20);
    // The root stands at the middle of the view: W is the view's width.
    EXPECT_EQ(drawing.Nodes()[0].left, page.View().viewport()->width() * 20 / 2);
    // The root's left edge is at the middle and its centre half a box further: 200 units at 20
    // units a pixel are 10 pixels. With a viewport 800 pixels wide, left is 8000, the centre 8200
    // and the expected x 410.
    EXPECT_NEAR(CentreOf(1).x(), page.View().viewport()->width() / 2 + 10, 1);
    // x.c, which no root reaches, stands right of the page; the scene still holds it.
    EXPECT_GE(drawing.Nodes()[3].left, page.View().viewport()->width() * 20);
    for (const ui::DrawnNode& node : drawing.Nodes()) {
        EXPECT_TRUE(page.View().Scene().sceneRect().contains(QRectF(node.left, node.top, 400, 400))) << node.number;
    }
    // isVisible() is false for a child of a hidden window whatever its own state, so this check
    // has a meaning only because the fixture shows the page.
    EXPECT_FALSE(page.Notice().isVisible());
    EXPECT_FALSE(page.Legend().text().isEmpty());

    // Labels keep their screen size and are cut to the room before the next node on their row
    // (z.c), the whole text in the tooltip; zoomed in, the room grows. z.c's label, with no
    // node to its right, is whole.
    const auto& labels = page.View().Scene().Labels();
    // Labels come in the order of the drawn nodes, not of the file numbers: z.c, file 20005, is at
    // index 2, ahead of x.c.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[2]->FullText().toStdString(), "z.c");
    EXPECT_EQ(labels[2]->ShownText(), labels[2]->FullText());
    const ui::FlowLabelItem& label = *labels[1];
    EXPECT_TRUE(label.flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(label.FullText().toStdString(), "util/a_rather_long_file_name_for_a_label.c");
    EXPECT_EQ(label.toolTip(), label.FullText());
    EXPECT_LT(label.ShownText().size(), label.FullText().size());
    // A label's text keeps its pixel size while the distance between nodes scales. A distance of
    // 1000 units is 50 pixels at 1/20 and 500 at 1/2, so the long name now fits.
    page.View().SetScale(1.0 / 2);
    EXPECT_EQ(label.ShownText(), label.FullText());
}

// The scene holds one item per node with its number and label, one per link, and nothing
// else: each node's box where the drawing places it, its number at the box's centre, its
// label beside it; each link, in the drawing's order, leaving its source's box and pointing
// at its target's, dashed exactly when it is a jump.
TEST_F(FlowPageTest, TheSceneHoldsAnItemPerNodeAndLinkWhereTheDrawingPlacesThem) {
    // One graph to draw: set fills freshly cleared inputs, node is what is then selected, and what
    // names the case in failure messages.
    struct Case {
        const char* what;
        int node;
        std::function<void(ui::FlowPageInputs&)> set;
    };
    const Case cases[] = {
        {"a function's flow: branches, a link to itself, a loop back", 3,
         [](ui::FlowPageInputs& in) {
             in.floMaps["/src/proj/a.c"][3] = {{10, Edges(10, {11, 12}, {3, 2})},
                                              {11, Edges(11, {11, 12}, {3, 2})},
                                              {12, Edges(12, {10, 13}, {3, 2})}};
         }},
        {"a file's calls: a declared-only callee, a call back up", 20001,
         [](ui::FlowPageInputs& in) {
             // The callee -7 stands for the declaration whose id is 7, a function without an entry
             // in the functions table. Function 2 lists 1 as its callee, which makes the call back
             // up.
             in.tables.functions = {{1, Function(1, "user", 5, {-7, 2})}, {2, Function(2, "helper", 9, {1})}};
             FunDeclData declaration;
             declaration.id = 7;
             in.tables.declarations = {{"puts_like", declaration}};
             in.fileCallTrees["/src/proj/a.c"] = Entries({Entry(reports::kCallTreeFunction, 1)});
         }},
        {"classes: inheritance links to the base", 20001,
         [](ui::FlowPageInputs& in) {
             in.tables.classes = {{1, Class(1, "Base", 3, 0, {}, {2})},
                                  {2, Class(2, "Derived", 9, 0, {"Base"})},
                                  {3, Class(3, "Again", 12, 0, {"Base", "Derived"})}};
             in.fileCallTrees["/src/proj/a.c"] = Entries({Entry(reports::kCallTreeClass, 1)});
         }},
        {"the file-use graph", 40000,
         [](ui::FlowPageInputs& in) {
             in.rootFolder = "/src/proj";
             in.fileUseTree = {{20001, FileUse(20001, "/src/proj/main.c", {20002, 20003})},
                               {20002, FileUse(20002, "/src/proj/lib/b.c", {20003})},
                               {20003, FileUse(20003, "/src/proj/lib/c.c", {20001})}};
         }},
    };
    for (const Case& c : cases) {
        // Clearing the inputs keeps one case's tables out of the next. It also clears the flag the
        // fixture set, so hasLoader has to be set again before the case fills in its data.
        page.Model().Inputs() = {};
        page.Model().Inputs().hasLoader = true;
        c.set(page.Model().Inputs());
        Select(c.node);
        const ui::GraphDrawing& drawing = page.Model().Drawing();
        ASSERT_GT(drawing.Links().size(), 1u) << c.what << ": " << Text(drawing);
        std::vector<const ui::FlowNodeItem*> nodes;
        std::vector<const ui::FlowLinkItem*> links;
        // Ascending order is needed because the items are matched by index with the drawing's
        // nodes and links below; the default, descending order would reverse both lists.
        const QList<QGraphicsItem*> items = page.View().Scene().items(Qt::AscendingOrder);
        for (const QGraphicsItem* item : items) {
            // The cast yields null for an item of another type, so number and label items enter
            // neither list. They are accounted for by the total further down.
            if (const auto* node = qgraphicsitem_cast<const ui::FlowNodeItem*>(item)) nodes.push_back(node);
            if (const auto* link = qgraphicsitem_cast<const ui::FlowLinkItem*>(item)) links.push_back(link);
        }
        ASSERT_EQ(nodes.size(), drawing.Nodes().size()) << c.what;
        ASSERT_EQ(links.size(), drawing.Links().size()) << c.what;
        // items() includes child items, so each node counts three times: itself, its number and
        // its label. Four nodes and six links make 18 items, and one stray item breaks the
        // equality.
        EXPECT_EQ(items.size(), static_cast<qsizetype>(3 * nodes.size() + links.size())) << c.what;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ui::DrawnNode& drawn = drawing.Nodes()[i];
            const QRectF box(drawn.left, drawn.top, drawn.width, drawn.height);
            EXPECT_EQ(nodes[i]->Number(), drawn.number) << c.what;
            EXPECT_EQ(nodes[i]->Box(), box) << c.what << " node " << drawn.number;
            // The children are told apart by position alone: the number must come first and the
            // label second.
            const QList<QGraphicsItem*> texts = nodes[i]->childItems();
            ASSERT_EQ(texts.size(), 2) << c.what << " node " << drawn.number;
            const auto* number = qgraphicsitem_cast<const ui::FlowLabelItem*>(texts[0]);
            const auto* label = qgraphicsitem_cast<const ui::FlowLabelItem*>(texts[1]);
            ASSERT_TRUE(number && label) << c.what;
            EXPECT_EQ(number->FullText().toStdString(), drawn.text) << c.what;
            EXPECT_EQ(number->pos(), box.center()) << c.what << " node " << drawn.number;
            EXPECT_EQ(label->FullText().toStdString(), ui::NodeLabel(page.Model(), drawn)) << c.what;
            // A lower bound rather than an equality, because the first case has a node linked to
            // itself, whose label is moved further right.
            EXPECT_GE(label->pos().x(), box.right() + ui::kFlowLabelGap) << c.what << " node " << drawn.number;
            EXPECT_EQ(label->pos().y(), box.center().y()) << c.what << " node " << drawn.number;
        }
        // True for a point on an edge of the box, corners included. For a box from (0, 0) to (400,
        // 400), (400, 150) passes; (200, 200) lies inside and fails, and (500, 0) fails although
        // its y equals the top, because it is beyond the right edge.
        const auto onBorder = [](const ui::DrawnNode& node, QPointF point) {
            const QRectF box(node.left, node.top, node.width, node.height);
            const bool across = point.x() >= box.left() && point.x() <= box.right();
            const bool down = point.y() >= box.top() && point.y() <= box.bottom();
            return across && down && (point.x() == box.left() || point.x() == box.right() || point.y() == box.top() ||
                                      point.y() == box.bottom());
        };
        for (std::size_t i = 0; i < links.size(); ++i) {
            const ui::DrawnLink& drawn = drawing.Links()[i];
            const std::string which = std::string(c.what) + " link " + std::to_string(drawn.from) + ">" + std::to_string(drawn.to);
            // A link's path has to begin on the source's border, and the first point of its head
            // has to touch the target's.
            EXPECT_TRUE(onBorder(*drawing.NodeByNumber(drawn.from), links[i]->Line().elementAt(0))) << which;
            EXPECT_TRUE(onBorder(*drawing.NodeByNumber(drawn.to), links[i]->Head().front())) << which;
            // Comparing two truth values checks both directions: a jump drawn solid fails, and so
            // does another link drawn dashed.
            EXPECT_EQ(links[i]->Pen().style() == Qt::DashLine, drawn.style == ui::drawing_codes::kStyleJump) << which;
        }
    }
}

// A label may run up to the gap before the nearest node to its right on its row; with no node
// there it is whole. Nodes of another row or to its left leave it whole.
TEST(FlowLabelRoomTest, ALabelReachesTheNearestNodeToItsRightOnItsRow) {
    const auto node = [](int left, int top, int width = ui::drawing_codes::kNodeSize) {
        ui::DrawnNode drawn;
        drawn.left = left;
        drawn.top = top;
        drawn.width = width;
        return drawn;
    };
    const double whole = ui::kUnlimitedLabelRoom;
    // One gap separates the label from its own node and another from the next node, so both come
    // off the free distance.
    const double gaps = 2 * ui::kFlowLabelGap;
    struct Case {
        const char* what;
        std::vector<ui::DrawnNode> nodes;
        std::vector<double> rooms;
    };
    // Rooms are expected in the order of the nodes given, not from left to right. In the third
    // case the node at 0 ends at 400 and has 1200 - 400 less the gaps; the one at 3200 has nothing
    // to its right; the one at 1200 ends at 1600 and has 3200 - 1600 less the gaps. In the last
    // case the 50 units between the nodes do not cover the gaps, and the room stops at 0 instead
    // of going negative.
    const Case cases[] = {
        {"a node alone", {node(0, 0)}, {whole}},
        {"two on a row", {node(0, 0), node(1600, 0)}, {1600 - 400 - gaps, whole}},
        {"the nearest of two, in any order", {node(0, 0), node(3200, 0), node(1200, 0)},
         {1200 - 400 - gaps, whole, 3200 - 1600 - gaps}},
        {"a wider node ends further right", {node(0, 0, 1000), node(1600, 0)}, {1600 - 1000 - gaps, whole}},
        {"the rows above and below", {node(0, 0), node(800, 1600), node(800, -1600)}, {whole, whole, whole}},
        {"nodes too close for the gaps", {node(0, 0), node(450, 0)}, {0, whole}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::LabelRooms(c.nodes), c.rooms) << c.what;
}

// A node linked to itself has its loop on its right, so its label starts past the loop and
// does not cover it; other labels stay beside their node.
TEST_F(FlowPageTest, ALabelStartsPastTheLoopOfANodeLinkedToItself) {
    page.Model().Inputs().floMaps["/src/proj/a.c"][3] = {{10, Edges(10, {11}, {3})},
                                                         {11, Edges(11, {11, 12}, {3, 2})}};
    Select(3);
    const ui::GraphDrawing& drawing = page.Model().Drawing();
    // The looped node is looked up in the drawing because nodes are numbered anew there, so 11
    // from the input cannot be used. Zero means none was found; the assertion below then stops the
    // test, which would otherwise check only the ordinary labels.
    int looped = 0;
    for (const ui::DrawnLink& link : drawing.Links()) {
        if (link.from == link.to) looped = link.from;
    }
    ASSERT_NE(looped, 0) << Text(drawing);
    const auto& labels = page.View().Scene().Labels();
    ASSERT_EQ(labels.size(), drawing.Nodes().size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ui::DrawnNode& node = drawing.Nodes()[i];
        const double right = node.left + node.width;
        if (node.number == looped) {
            EXPECT_GE(labels[i]->pos().x(), right + 375 + ui::kFlowLabelGap) << node.number;
        } else {
            // Here the position is exact, while the looped node only has a minimum. For a box from
            // 0 to 400 the label starts at 400 plus the gap, against at least 775 plus the gap
            // beside a loop.
            EXPECT_DOUBLE_EQ(labels[i]->pos().x(), right + ui::kFlowLabelGap) << node.number;
        }
    }
}

// The steps must cancel out: one wheel notch in, two key steps out, one key step in. Ending at the
// starting scale therefore also requires a notch and a key step to zoom by the same factor.
TEST_F(FlowPageTest, CtrlWheelAndThePlusAndMinusKeysZoomAndFitShowsTheWholeDrawing) {
    page.Model().Inputs().floMaps["/src/proj/a.c"][3] = {{10, Edges(10, {11, 12}, {3, 2})},
                                                         {11, Edges(11, {10}, {3})}};
    Select(3);
    ui::FlowView& view = page.View();
    const double start = view.Scale();
    // An angle delta of 120 is one notch of an ordinary wheel. The event goes to the viewport,
    // where a scroll area receives its wheel input, and sendEvent() returns after it is handled,
    // so the scale can be read at once.
    QWheelEvent plain(QPointF(50, 50), view.mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &plain);
    EXPECT_DOUBLE_EQ(view.Scale(), start);
    QWheelEvent zoom(QPointF(50, 50), view.mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &zoom);
    EXPECT_GT(view.Scale(), start);
    QTest::keyClick(&view, Qt::Key_Minus);
    QTest::keyClick(&view, Qt::Key_Minus);
    EXPECT_LT(view.Scale(), start);
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_NEAR(view.Scale(), start, 1e-9);
    view.FitToView();
    const QRectF shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    // The length of one pixel in scene units, for instance 20 at a scale of 1/20. The visible area
    // is widened by it because the viewport's corners are whole pixels.
    const double pixel = 1 / view.Scale();  // a pixel's rounding
    EXPECT_TRUE(shown.adjusted(-pixel, -pixel, pixel, pixel).contains(view.Scene().DrawingRect()));
}

TEST_F(FlowPageTest, ARightClickOnANodeOpensItsPropertiesBesideTheClickAndBesideTheNodesNothing) {
    page.Model().Inputs().rootFolder = "/src/proj";
    page.Model().Inputs().fileUseTree = {{20001, FileUse(20001, "/src/proj/main.c", {20002})},
                                         {20002, FileUse(20002, "/src/proj/lib/b.c", {})}};
    Select(40000);
    const QPoint at = CentreOf(2);
    // The first function makes the click and the second checks the dialog it brings up; the result
    // tells whether such a dialog appeared, so checks that never ran cannot pass unnoticed.
    const bool opened = ui_testing::CatchModal<ui::CNodePropDlg>(
        [&] { QTest::mouseClick(page.View().viewport(), Qt::RightButton, {}, at); },
        [&](QDialog& dialog) {
            // Casting to a reference throws if the dialog is of another class, so the checks below
            // cannot run on the wrong one.
            auto& properties = dynamic_cast<ui::CNodePropDlg&>(dialog);
            EXPECT_EQ(properties.windowTitle().toStdString(), "节点属性");
            EXPECT_EQ(properties.LineLabel()->text().toStdString(), "文件号");
            // The line field holds the file's number from the input, the name field the node's
            // number in the drawing. The description gives the path relative to rootFolder:
            // /src/proj/lib/b.c becomes lib/b.c.
            EXPECT_EQ(properties.LineEdit()->text().toStdString(), "20002");
            EXPECT_EQ(properties.NameEdit()->text().toStdString(), "2");
            EXPECT_EQ(properties.DescriptionEdit()->toPlainText().toStdString(), "文件:lib/b.c");
            EXPECT_EQ(properties.pos(), page.View().viewport()->mapToGlobal(at) + QPoint(15, 5));
        });
    EXPECT_TRUE(opened);
    // Forty pixels down are 800 units at 1/20, well beyond the 200 units from the centre to the
    // box's edge, so the click lands below the node.
    const bool beside = ui_testing::CatchModal<ui::CNodePropDlg>(
        [&] { QTest::mouseClick(page.View().viewport(), Qt::RightButton, {}, CentreOf(2) + QPoint(0, 40)); },
        [](QDialog&) {});
    EXPECT_FALSE(beside);
}

}  // namespace KELVO_TEST_UNIT
