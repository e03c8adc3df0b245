#include "app/ui/qt/flow_link_item.h"

#include <QPainter>

namespace ui {

namespace {
// Room round the outline's points for the pen and the mitred tip of the head.
constexpr double kPenMargin = 2;
}  // namespace

FlowLinkItem::FlowLinkItem(QPainterPath line, QPolygonF head, const QPen& pen, bool hollowHead)
    : line(std::move(line)),
      head(std::move(head)),
      linePen(pen),
      headPen(pen),
      headFill(hollowHead ? QBrush(Qt::white) : QBrush(pen.color())) {
    headPen.setStyle(Qt::SolidLine);
    bounds = this->line.controlPointRect().united(this->head.boundingRect());
    bounds.adjust(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin);
}

void FlowLinkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setPen(linePen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(line);
    painter->setPen(headPen);
    painter->setBrush(headFill);
    painter->drawPolygon(head);
}

}  // namespace ui
