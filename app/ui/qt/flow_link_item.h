#pragma once
// A link of the flow page's scene, one item drawn in the drawing's units: its line (a
// straight segment, a loop or a lane round the rows) with its pen, and the arrow head at
// its end, solid whatever the line's pen, filled with the line's colour or hollow (white)
// for an inheritance link. One item per link, its bounds taken once from the outline's
// points, keeps a drawing of thousands of links quick to build.
#include <QBrush>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

namespace ui {

class FlowLinkItem : public QGraphicsItem {
public:
    // Qt's name for an item class's type number, which qgraphicsitem_cast reads.
    enum { Type = UserType + 2 };

    FlowLinkItem(QPainterPath line, QPolygonF head, const QPen& pen, bool hollowHead);

    const QPainterPath& Line() const { return line; }
    const QPolygonF& Head() const { return head; }  // its tip first
    const QPen& Pen() const { return linePen; }

    int type() const override { return Type; }
    QRectF boundingRect() const override { return bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPainterPath line;
    QPolygonF head;
    QPen linePen;
    QPen headPen;
    QBrush headFill;
    QRectF bounds;
};

}  // namespace ui
