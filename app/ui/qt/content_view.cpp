/*
 * Makes the sheet without a parent; adding it to the pane's layout makes it the pane's child,
 * which the pane then deletes.
 */
#include "app/ui/qt/content_view.h"

#include <QVBoxLayout>

namespace ui {

contentView::contentView(FrameMessages& frame, QWidget* parent)
    : QWidget(parent), sheet(new contentSheet(frame)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sheet);
}

}  // namespace ui
