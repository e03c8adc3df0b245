/*
 * Paints the tree's page and folder images at run time. TreeItemIcon puts two of them into one
 * icon, between which Qt chooses by the item's state; each call draws them afresh.
 */
#include "app/ui/qt/tree_icons.h"

#include <QPainter>
#include <QPixmap>

#include "app/ui/shell/project_tree.h"

namespace ui {

namespace {

constexpr int kSize = 16;

QPixmap DrawPage(QColor paper, QColor ink, bool marked) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(ink);
    painter.setBrush(paper);
    // The one-pixel outline adds a pixel to each dimension: the page covers x 3 to 13 and y 1 to
    // 14, within the 16-pixel image.
    painter.drawRect(3, 1, 10, 13);
    // Draws three lines, at y 4, 7 and 10; the next would be 13, past the limit of 11.
    for (int y = 4; y <= 11; y += 3) painter.drawLine(5, y, 11, y);
    if (marked) {
        // The dot is painted last to lie over the page's lower right corner, and without a pen, or
        // it would get an outline in the page's ink.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 0, 0));
        painter.drawEllipse(8, 8, 7, 7);
    }
    return pixmap;
}

QPixmap DrawFolder(bool open) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(120, 90, 0));
    painter.setBrush(QColor(235, 200, 80));
    painter.drawRect(1, 3, 6, 2);
    painter.drawRect(1, 4, 13, 9);
    if (open) {
        painter.setBrush(QColor(250, 225, 130));
        painter.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
    }
    return pixmap;
}

QPixmap TreeImage(int image) {
    switch (image) {
    case tree_images::kSelected: return DrawPage(QColor(200, 220, 255), QColor(0, 0, 128), false);
    case tree_images::kSelectedWithProblems: return DrawPage(QColor(200, 220, 255), QColor(0, 0, 128), true);
    case tree_images::kWithProblems: return DrawPage(Qt::white, QColor(64, 64, 64), true);
    case tree_images::kFolder: return DrawFolder(false);
    case tree_images::kFolderSelected: return DrawFolder(true);
    // Any index without a case of its own gets the plain page, so an icon never lacks an image.
    default: return DrawPage(Qt::white, QColor(64, 64, 64), false);
    }
}

}  // namespace

QIcon TreeItemIcon(int image, int selectedImage) {
    QIcon icon;
    icon.addPixmap(TreeImage(image), QIcon::Normal);
    icon.addPixmap(TreeImage(selectedImage), QIcon::Selected);
    return icon;
}

}  // namespace ui
