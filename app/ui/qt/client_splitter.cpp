/*
 * Forwards a resize to a callback once QSplitter has handled it; an empty callback is skipped.
 */
#include "app/ui/qt/client_splitter.h"

#include <QResizeEvent>

namespace ui {

ClientSplitter::ClientSplitter(Qt::Orientation orientation, ResizeHandler onResize)
    : QSplitter(orientation), onResize(std::move(onResize)) {}

void ClientSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    if (onResize) onResize(event->size().width(), event->size().height());
}

}  // namespace ui
