#include "app/ui/qt/dispatch_waker.h"

#include <QMetaObject>

namespace ui {

DispatchWaker::DispatchWaker(std::shared_ptr<DispatchQueue> queue, QObject* parent)
    : QObject(parent), queue(std::move(queue)) {}

void DispatchWaker::Wake() {
    // Called by name: the queued call carries no data of ours, so the tasks pass between
    // the threads only through the queue's mutex.
    QMetaObject::invokeMethod(this, "RunQueued", Qt::QueuedConnection);
}

void DispatchWaker::RunQueued() {
    queue->WakeArrived();
    bool wakeAgain = false;
    while (std::optional<std::function<void()>> task = queue->Pop(wakeAgain)) {
        if (wakeAgain) Wake();
        (*task)();
    }
}

}  // namespace ui
