#pragma once
// A text of the flow page's scene that keeps its size on the screen whatever the zoom:
// anchored at a scene point, either centred on it (a node's number) or starting right of it
// and centred vertically (a label beside a node). A label is cut with "…" to a width in
// pixels; its tooltip holds the whole text. The texts of one drawing share one font, and
// each measures its text once: the width of the whole text decides whether a cut is needed,
// and the box of the shown text is kept until the text changes.
#include <QFont>
#include <QGraphicsItem>
#include <QString>

namespace ui {

class FlowLabelItem : public QGraphicsItem {
public:
    enum class Anchor { kCentre, kLeft };
    // Qt's name for an item class's type number, which qgraphicsitem_cast reads.
    enum { Type = UserType + 3 };

    // `font` is shared, not copied apart: pass the drawing's one label font.
    FlowLabelItem(QString text, Anchor anchor, const QFont& font, QGraphicsItem* parent = nullptr);

    // The widest the text may be, in pixels; 0 for no limit.
    void SetMaxWidth(int pixels);
    const QString& FullText() const { return fullText; }
    const QString& ShownText() const { return shownText; }
    Anchor AnchoredAt() const { return anchor; }

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    qreal FullWidth() const;

    QString fullText;
    QString shownText;
    Anchor anchor;
    QFont font;
    mutable qreal fullWidth = -1;  // of the whole text, measured at first need
    mutable QRectF shownBox;       // of the shown text, null until measured
};

// The font of the flow page's labels: the widgets' font at 8 points.
QFont FlowLabelFont();

}  // namespace ui
