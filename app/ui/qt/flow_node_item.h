#pragma once
// A node of the flow page's scene, one item drawn in the drawing's units: a box of the
// node's shape (the start or top node rounded with a heavy border, an inner node a plain
// rectangle, a leaf or end node a double border), filled with the node's colour and dashed
// when the node is a declared-only function. Its number and label are child items, since
// they keep their size on the screen. One item per node keeps a drawing of thousands of
// nodes quick to build: the pen, fill and outline are made once, not per drawn part.
#include <QBrush>
#include <QGraphicsItem>
#include <QPen>

#include "app/ui/shell/graph_drawing.h"

namespace ui {

class FlowNodeItem : public QGraphicsItem {
public:
    // Qt's name for an item class's type number, which qgraphicsitem_cast reads.
    enum { Type = UserType + 1 };

    explicit FlowNodeItem(const DrawnNode& node);

    int Number() const { return number; }
    QRectF Box() const { return box; }

    int type() const override { return Type; }
    QRectF boundingRect() const override { return bounds; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPainterPath RoundedOutline() const;

    int number;
    int nodeShape;
    QRectF box;
    QRectF bounds;  // the box and half the border around it
    QPen pen;
    QBrush fill;
};

}  // namespace ui
