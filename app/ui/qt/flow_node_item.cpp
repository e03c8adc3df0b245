/*
 * Turns a DrawnNode into a painted box whose pen, fill and bounds are fixed at construction. paint
 * draws a rounded outline for the top node and a rectangle for the others, with a second border
 * inside a leaf. shape answers hit tests with that rounded outline, or with the whole bounds for
 * the other nodes.
 */
#include "app/ui/qt/flow_node_item.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

constexpr double kCornerRadius = 90;  // of the start or top node
constexpr double kInnerBorderInset = 60;  // of a leaf's second border

// Red sits in the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor ColourOf(int code) { return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF); }

QPen NodePen(const DrawnNode& node) {
    QPen pen(Qt::black, node.shape == drawing_codes::kShapeTop ? 3 : 1);
    // A cosmetic pen's width counts in screen pixels, so zooming does not thicken the border.
    pen.setCosmetic(true);
    if (node.external) pen.setStyle(Qt::DashLine);
    return pen;
}

}  // namespace

FlowNodeItem::FlowNodeItem(const DrawnNode& node)
    : number(node.number),
      nodeShape(node.shape),
      box(node.left, node.top, node.width, node.height),
      pen(NodePen(node)),
      fill(ColourOf(node.colour)) {
    const double halfPen = pen.widthF() / 2;
    bounds = box.adjusted(-halfPen, -halfPen, halfPen, halfPen);
}

QPainterPath FlowNodeItem::RoundedOutline() const {
    QPainterPath path;
    path.addRoundedRect(box, kCornerRadius, kCornerRadius);
    return path;
}

QPainterPath FlowNodeItem::shape() const {
    if (nodeShape == drawing_codes::kShapeTop) return RoundedOutline();
    QPainterPath path;
    path.addRect(bounds);
    return path;
}

void FlowNodeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setPen(pen);
    painter->setBrush(fill);
    if (nodeShape == drawing_codes::kShapeTop) {
        painter->drawPath(RoundedOutline());
        return;
    }
    painter->drawRect(box);
    if (nodeShape == drawing_codes::kShapeLeaf) {
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box.adjusted(kInnerBorderInset, kInnerBorderInset, -kInnerBorderInset, -kInnerBorderInset));
    }
}

}  // namespace ui
