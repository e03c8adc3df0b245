#pragma once
// The GUI thread's side of the GUI dispatcher: a queued call of RunQueued wakes it, and it
// runs the queued tasks one by one. It lives on the GUI thread as a child of the
// application object, so it ends with the application at the latest.
#include <QObject>
#include <memory>

#include "app/ui/qt/dispatch_queue.h"

namespace ui {

class DispatchWaker : public QObject {
    Q_OBJECT
public:
    DispatchWaker(std::shared_ptr<DispatchQueue> queue, QObject* parent);
    // Safe from any thread: queues a call of RunQueued on the GUI thread.
    void Wake();

public slots:
    void RunQueued();

private:
    const std::shared_ptr<DispatchQueue> queue;
};

}  // namespace ui
