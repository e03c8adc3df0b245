#include "app/ui/qt/flow_label_item.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/ui/qt/ui_fonts.h"

namespace ui {

FlowLabelItem::FlowLabelItem(QString text, Anchor anchor, QGraphicsItem* parent)
    : QGraphicsItem(parent), fullText(std::move(text)), shownText(fullText), anchor(anchor), font(WidgetFont()) {
    font.setPointSize(8);
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    if (anchor == Anchor::kLeft) setToolTip(fullText);
}

void FlowLabelItem::SetMaxWidth(int pixels) {
    prepareGeometryChange();
    shownText = pixels > 0 ? QFontMetrics(font).elidedText(fullText, Qt::ElideRight, pixels) : fullText;
}

QRectF FlowLabelItem::boundingRect() const {
    const QFontMetrics metrics(font);
    const qreal width = metrics.horizontalAdvance(shownText) + 2;
    const qreal height = metrics.height();
    if (anchor == Anchor::kCentre) return QRectF(-width / 2, -height / 2, width, height);
    return QRectF(0, -height / 2, width, height);
}

void FlowLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(boundingRect(), Qt::AlignCenter | Qt::TextSingleLine, shownText);
}

}  // namespace ui
