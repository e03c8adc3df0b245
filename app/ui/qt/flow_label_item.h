#pragma once
// A text of the flow page's scene that keeps its size on the screen whatever the zoom:
// anchored at a scene point, either centred on it (a node's number) or starting right of it
// and centred vertically (a label beside a node). A label is cut with "…" to a width in
// pixels; its tooltip holds the whole text.
#include <QFont>
#include <QGraphicsItem>
#include <QString>

namespace ui {

class FlowLabelItem : public QGraphicsItem {
public:
    enum class Anchor { kCentre, kLeft };

    FlowLabelItem(QString text, Anchor anchor, QGraphicsItem* parent = nullptr);

    // The widest the text may be, in pixels; 0 for no limit.
    void SetMaxWidth(int pixels);
    const QString& FullText() const { return fullText; }
    const QString& ShownText() const { return shownText; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString fullText;
    QString shownText;
    Anchor anchor;
    QFont font;
};

}  // namespace ui
