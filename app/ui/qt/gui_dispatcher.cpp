#include "app/ui/qt/gui_dispatcher.h"

#include <QCoreApplication>

namespace ui {

GuiDispatcher::GuiDispatcher()
    : queue(std::make_shared<DispatchQueue>()),
      waker(new DispatchWaker(queue, QCoreApplication::instance())),
      guiThread(std::this_thread::get_id()) {}

GuiDispatcher::~GuiDispatcher() {
    queue->Clear();
    // The last owner may let go on a worker, or inside one of the waker's own tasks; the
    // waker then ends at its own thread's next turn (or with the application).
    if (waker) waker->deleteLater();
}

void GuiDispatcher::Post(std::function<void()> task) {
    if (queue->Push(std::move(task)) && waker) waker->Wake();
}

bool GuiDispatcher::IsDispatcherThread() const { return std::this_thread::get_id() == guiThread; }

}  // namespace ui
