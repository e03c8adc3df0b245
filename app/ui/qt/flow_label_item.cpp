/*
 * Draws one text at a fixed size on the screen and cuts it to a given width. SetMaxWidth picks the
 * shown text by the cached full width, boundingRect measures that text at first need, and paint
 * draws inside the same box. A change of the shown text drops the box, so the next call measures
 * again.
 */
#include "app/ui/qt/flow_label_item.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/ui/qt/ui_fonts.h"

namespace ui {

QFont FlowLabelFont() {
    QFont font = WidgetFont();
    font.setPointSize(8);
    return font;
}

FlowLabelItem::FlowLabelItem(QString text, Anchor anchor, const QFont& font, QGraphicsItem* parent)
    : QGraphicsItem(parent), fullText(std::move(text)), shownText(fullText), anchor(anchor), font(font) {
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    if (anchor == Anchor::kLeft) setToolTip(fullText);
}

qreal FlowLabelItem::FullWidth() const {
    if (fullWidth < 0) fullWidth = QFontMetricsF(font).horizontalAdvance(fullText);
    return fullWidth;
}

void FlowLabelItem::SetMaxWidth(int pixels) {
    // A text no wider than the room is shown whole, as eliding it would leave it.
    const bool cut = pixels > 0 && FullWidth() > pixels;
    QString shown = cut ? QFontMetrics(font).elidedText(fullText, Qt::ElideRight, pixels) : fullText;
    if (shown == shownText) return;
    // Must come before the text and box change, as the scene still needs the old bounds to repaint
    // the area they covered.
    prepareGeometryChange();
    shownText = std::move(shown);
    shownBox = QRectF();
}

QRectF FlowLabelItem::boundingRect() const {
    if (shownBox.isNull()) {
        const QFontMetrics metrics(font);
        // A whole text's width is its measured one, rounded as QFontMetrics rounds it.
        const int advance = shownText == fullText ? qRound(FullWidth()) : metrics.horizontalAdvance(shownText);
        // The item's origin is its anchor: an advance of 40 and a height of 12 give (-21, -6, 42,
        // 12) when centred, (0, -6, 42, 12) otherwise.
        const qreal width = advance + 2;
        const qreal height = metrics.height();
        shownBox = anchor == Anchor::kCentre ? QRectF(-width / 2, -height / 2, width, height)
                                             : QRectF(0, -height / 2, width, height);
    }
    return shownBox;
}

void FlowLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(boundingRect(), Qt::AlignCenter | Qt::TextSingleLine, shownText);
}

}  // namespace ui
