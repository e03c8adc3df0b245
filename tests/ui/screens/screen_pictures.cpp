/*
 * Turns live widgets into captioned images, lays pop-ups over them and judges a picture already
 * written to disk. All of it shares one layout: the window's content starts kCaptionHeight pixels
 * down. WindowPicture fills that strip with the title, PlaceInWindowPicture adds it to a widget's
 * offset, and PictureProblem skips it when counting colours.
 */
#include "screen_pictures.h"

#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include "app/ui/qt/ui_fonts.h"

namespace screens {

QImage WindowPicture(QWidget& window) {
    const QImage client = window.grab().toImage();
    QImage picture(client.width(), client.height() + kCaptionHeight, QImage::Format_RGB32);
    picture.fill(QColor(40, 70, 130));
    QPainter painter(&picture);
    QFont font(ui::kWidgetFontFamily);
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 0, client.width() - 20, kCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawImage(0, kCaptionHeight, client);
    return picture;
}

QImage WithOverlays(QImage base, const std::vector<Overlay>& overlays) {
    QPainter painter(&base);
    for (const Overlay& overlay : overlays) painter.drawImage(overlay.at, overlay.picture);
    return base;
}

QPoint PlaceInWindowPicture(const QWidget& window, const QWidget& widget) {
    return widget.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)) + QPoint(0, kCaptionHeight);
}

QString PictureProblem(const QString& path) {
    if (!QFileInfo::exists(path)) return QStringLiteral("missing");
    const QImage image(path);
    if (image.isNull()) return QStringLiteral("not a picture");
    if (image.width() < 200 || image.height() < 100) {
        return QStringLiteral("only %1 x %2 pixels").arg(image.width()).arg(image.height());
    }
    // Counted below the caption bar, which the harness draws itself: a window that grabbed
    // blank must fail even under its caption.
    QSet<QRgb> colours;
    // Every third pixel of every third row is enough, and both loops stop at the third colour. A
    // blank picture of 200 by 100 costs the full 25 rows of 67 samples, 1675 in all.
    for (int y = kCaptionHeight; y < image.height() && colours.size() <= 2; y += 3) {
        for (int x = 0; x < image.width() && colours.size() <= 2; x += 3) colours.insert(image.pixel(x, y));
    }
    if (colours.size() <= 2) return QStringLiteral("two colours or fewer");
    return {};
}

}  // namespace screens
