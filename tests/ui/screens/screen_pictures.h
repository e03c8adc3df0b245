#pragma once
// Pictures of windows for the screenshot harness: a window grabbed with its caption drawn
// above it (Xvfb runs no window manager, so no window has a title bar of its own), pop-up
// menus laid over the window that opened them, and the check of a written picture.
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class QWidget;

namespace screens {

inline constexpr int kCaptionHeight = 26;

// The window as it shows, under a caption bar with its title.
QImage WindowPicture(QWidget& window);
// A pop-up grabbed and its top-left corner in the window's picture.
struct Overlay {
    QImage picture;
    QPoint at;
};
QImage WithOverlays(QImage base, const std::vector<Overlay>& overlays);
// Where a widget's top-left corner falls in its window's picture.
QPoint PlaceInWindowPicture(const QWidget& window, const QWidget& widget);

// Empty when the picture file exists, is at least 200 by 100 pixels and its window, below the
// caption bar, shows more than two colours; else what is wrong.
QString PictureProblem(const QString& path);

}  // namespace screens
