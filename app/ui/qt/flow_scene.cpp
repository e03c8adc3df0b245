#include "app/ui/qt/flow_scene.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/ui/qt/flow_label_item.h"
#include "app/ui/shell/node_properties.h"

namespace ui {

namespace {

constexpr int kNodeNumberKey = 0;    // item data: the node number of a node's box
constexpr int kBesideKey = 1;        // item data: true on a label beside a node
constexpr double kArrowLength = 150;
constexpr double kArrowHalfWidth = 60;
constexpr double kLaneGap = 250;     // between a back edge's lane and the rows it passes
constexpr double kLaneStep = 90;     // between the lanes of two back edges
constexpr double kRowPitch = 4 * drawing_codes::kNodeSize;  // the widest pitch of a row
constexpr double kSelfLoopReach = 400;  // how far a self call's loop bulges right of its node

QColor ColourOf(int code) { return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF); }

QPen NodePen(const DrawnNode& node) {
    QPen pen(Qt::black, node.shape == drawing_codes::kShapeTop ? 3 : 1);
    pen.setCosmetic(true);
    if (node.external) pen.setStyle(Qt::DashLine);
    return pen;
}

QPen LinkPen(const DrawnLink& link) {
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    if (link.style == drawing_codes::kStyleJump) {
        pen.setColor(QColor(0, 60, 200));
        pen.setStyle(Qt::DashLine);
    }
    return pen;
}

QRectF Box(const DrawnNode& node) { return QRectF(node.left, node.top, node.width, node.height); }

// The head at `tip`, pointing along from -> tip.
QPolygonF ArrowHead(QPointF from, QPointF tip) {
    QLineF line(tip, from);
    if (line.length() == 0) line = QLineF(tip, tip - QPointF(0, 1));
    const QPointF unit = (line.p2() - line.p1()) / line.length();
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = tip + unit * kArrowLength;
    return QPolygonF({tip, base + normal * kArrowHalfWidth, base - normal * kArrowHalfWidth});
}

// Rightmost x of the nodes on the rows from top to bottom, both included.
double RightmostBetween(const std::map<int, double>& rowRight, int top, int bottom) {
    double right = 0;
    for (auto it = rowRight.lower_bound(top); it != rowRight.end() && it->first <= bottom; ++it) {
        right = std::max(right, it->second);
    }
    return right;
}

}  // namespace

std::vector<double> LabelRooms(const std::vector<DrawnNode>& nodes) {
    // Every node has the same height, so the nodes of a row share their top.
    std::map<int, std::vector<int>> leftsOfRow;
    for (const DrawnNode& node : nodes) leftsOfRow[node.top].push_back(node.left);
    for (auto& [top, lefts] : leftsOfRow) std::sort(lefts.begin(), lefts.end());
    std::vector<double> rooms;
    rooms.reserve(nodes.size());
    for (const DrawnNode& node : nodes) {
        const std::vector<int>& lefts = leftsOfRow[node.top];
        const int right = node.left + node.width;
        const auto next = std::lower_bound(lefts.begin(), lefts.end(), right);
        rooms.push_back(next == lefts.end() ? kUnlimitedLabelRoom : std::max(*next - right - 2 * kFlowLabelGap, 0.0));
    }
    return rooms;
}

FlowScene::FlowScene(QObject* parent) : QGraphicsScene(parent) { setBackgroundBrush(Qt::white); }

void FlowScene::ShowDrawing(const FlowPageModel& page) {
    clear();
    labels.clear();
    const GraphDrawing& drawing = page.Drawing();
    labelRooms = LabelRooms(drawing.Nodes());
    // A node that calls itself has its loop on its right: its label starts past the loop.
    selfCalling.clear();
    for (const DrawnLink& link : drawing.Links()) {
        if (link.from == link.to && link.shape != drawing_codes::kLinkShapeInheritance) selfCalling.insert(link.from);
    }
    for (std::size_t i = 0; i < drawing.Nodes().size(); ++i) {
        double& room = labelRooms[i];
        if (selfCalling.contains(drawing.Nodes()[i].number) && room != kUnlimitedLabelRoom) {
            room = std::max(room - kSelfLoopReach, 0.0);
        }
    }
    // The page the drawing was laid out for, from the origin, and every node beyond it.
    drawingRect = QRectF(0, 0, page.Width() * 20.0, kRowPitch);
    for (const DrawnNode& node : drawing.Nodes()) {
        AddNode(page, node);
        drawingRect = drawingRect.united(Box(node));
    }
    rowRight.clear();
    for (const DrawnNode& node : drawing.Nodes()) {
        double& right = rowRight[node.top];
        right = std::max(right, static_cast<double>(node.left + node.width));
    }
    int backEdges = 0;
    for (const DrawnLink& link : drawing.Links()) {
        const DrawnNode* from = drawing.NodeByNumber(link.from);
        const DrawnNode* to = drawing.NodeByNumber(link.to);
        const bool back = link.shape != drawing_codes::kLinkShapeInheritance && to->top <= from->top;
        AddLink(drawing, link, back ? backEdges++ : -1);
    }
    drawingRect = drawingRect.united(itemsBoundingRect()).adjusted(-800, -800, 800 + 3 * kRowPitch, 800);
    setSceneRect(drawingRect);
}

void FlowScene::AddNode(const FlowPageModel& page, const DrawnNode& node) {
    const QRectF box = Box(node);
    const QPen pen = NodePen(node);
    const QBrush fill(ColourOf(node.colour));
    QAbstractGraphicsShapeItem* item = nullptr;
    if (node.shape == drawing_codes::kShapeTop) {
        QPainterPath path;
        path.addRoundedRect(box, 90, 90);
        item = addPath(path, pen, fill);
    } else {
        item = addRect(box, pen, fill);
        if (node.shape == drawing_codes::kShapeLeaf) addRect(box.adjusted(60, 60, -60, -60), pen)->setParentItem(item);
    }
    item->setData(kNodeNumberKey, node.number);
    auto* number = new FlowLabelItem(QString::fromStdString(node.text), FlowLabelItem::Anchor::kCentre, item);
    number->setPos(box.center());
    auto* label = new FlowLabelItem(QString::fromStdString(NodeLabel(page, node)), FlowLabelItem::Anchor::kLeft, item);
    const double loop = selfCalling.contains(node.number) ? kSelfLoopReach : 0;
    label->setPos(box.right() + loop + kFlowLabelGap, box.center().y());
    label->setData(kBesideKey, true);
    labels.push_back(label);
}

void FlowScene::AddLink(const GraphDrawing& drawing, const DrawnLink& link, int backEdgeIndex) {
    const QRectF from = Box(*drawing.NodeByNumber(link.from));
    const QRectF to = Box(*drawing.NodeByNumber(link.to));
    QPainterPath path;
    QPointF beforeTip;
    QPointF tip;
    if (link.shape == drawing_codes::kLinkShapeInheritance) {
        // Derived to base: straight, the hollow head at the base.
        path.moveTo(from.center().x(), from.top());
        tip = to.top() < from.top() ? QPointF(to.center().x(), to.bottom()) : QPointF(to.center().x(), to.top());
        path.lineTo(tip);
        beforeTip = path.elementAt(0);
    } else if (link.from == link.to) {
        path.moveTo(from.right(), from.center().y() - 100);
        path.cubicTo(from.right() + 500, from.top() - 300, from.right() + 500, from.bottom() + 300, from.right(),
                     from.center().y() + 100);
        beforeTip = QPointF(from.right() + 200, from.center().y() + 200);
        tip = path.currentPosition();
    } else if (backEdgeIndex >= 0) {
        // Down into the gap below the source row, right to a lane clear of every row up to
        // the target's, up that lane, left in the gap above the target row, down into it.
        const double lane = RightmostBetween(rowRight, static_cast<int>(to.top()), static_cast<int>(from.top())) +
                            kLaneGap + backEdgeIndex % 8 * kLaneStep;
        const double below = from.bottom() + 250;
        const double above = to.top() - 250;
        const double r = 120;
        path.moveTo(from.center().x(), from.bottom());
        path.lineTo(from.center().x(), below - r);
        path.quadTo(from.center().x(), below, from.center().x() + r, below);
        path.lineTo(lane - r, below);
        path.quadTo(lane, below, lane, below - r);
        path.lineTo(lane, above + r);
        path.quadTo(lane, above, lane - r, above);
        path.lineTo(to.center().x() + r, above);
        path.quadTo(to.center().x(), above, to.center().x(), above + r);
        tip = QPointF(to.center().x(), to.top());
        path.lineTo(tip);
        beforeTip = QPointF(to.center().x(), above);
    } else {
        path.moveTo(from.center().x(), from.bottom());
        tip = QPointF(to.center().x(), to.top());
        path.lineTo(tip);
        beforeTip = path.elementAt(0);
    }
    const QPen pen = LinkPen(link);
    addPath(path, pen);
    QPen headPen = pen;
    headPen.setStyle(Qt::SolidLine);
    const bool hollow = link.shape == drawing_codes::kLinkShapeInheritance;
    addPolygon(ArrowHead(beforeTip, tip), headPen, hollow ? QBrush(Qt::white) : QBrush(pen.color()));
}

int FlowScene::NodeAt(QPointF scenePoint, const QTransform& viewTransform) const {
    for (QGraphicsItem* item : items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder, viewTransform)) {
        if (item->data(kBesideKey).toBool()) continue;
        for (QGraphicsItem* at = item; at; at = at->parentItem()) {
            const int number = at->data(kNodeNumberKey).toInt();
            if (number > 0) return number;
        }
    }
    return 0;
}

void FlowScene::FitLabels(double pixelsPerUnit) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double room = labelRooms[i];
        // At least one pixel: a width of 0 would mean no limit.
        labels[i]->SetMaxWidth(room == kUnlimitedLabelRoom ? 0 : std::max(static_cast<int>(room * pixelsPerUnit), 1));
    }
}

}  // namespace ui
