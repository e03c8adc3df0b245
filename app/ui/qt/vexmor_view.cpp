/*
 * Paints the welcome lines onto a white background. Each paint asks WelcomeLines for positions
 * from the current width and height, so a resized window gets a fresh layout.
 */
#include "app/ui/qt/vexmor_view.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/welcome_drawing.h"

namespace ui {

CVexmorView::CVexmorView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

QFont CVexmorView::WelcomeFont() {
    QFont font(kWidgetFontFamily);
    font.setWeight(QFont::Medium);
    // The cell height counts the font's leading too: the largest pixel size whose line
    // height stays within the cell.
    int pixelSize = kWelcomeCellHeight;
    // The size is set first and lowered afterwards, so the test measures the size just set while
    // pixelSize already holds the next one to try.
    do {
        font.setPixelSize(pixelSize--);
    } while (pixelSize > 1 && QFontMetrics(font).height() > kWelcomeCellHeight);
    return font;
}

void CVexmorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = WelcomeFont();
    painter.setFont(font);
    painter.setPen(QColor(kWelcomeRed, kWelcomeGreen, kWelcomeBlue));
    const int ascent = QFontMetrics(font).ascent();
    for (const WelcomeLine& line : WelcomeLines(width(), height())) {
        // drawText places the baseline at y, so the ascent turns the line's top into its baseline.
        painter.drawText(line.x, line.y + ascent, QString::fromStdString(line.text));
    }
}

}  // namespace ui

