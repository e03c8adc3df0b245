#pragma once
// The desktop program's dispatcher: a receiver registered with it (platform::RegisterWindow)
// has its handler run on the GUI thread. Post queues a task for the GUI thread's event loop;
// tasks run in the order they were posted, also while a modal dialog runs its own loop.
// A send from a worker (platform::SendMessage) blocks the worker until the GUI thread has
// run the handler; a send from the GUI thread runs it at once.
//
// The rule that keeps this free of deadlocks: the GUI thread never waits for a worker that
// may still send to it, because that send waits for the GUI thread in turn. The destructors
// of project::LoadingRun and reports::AnalysisRun join their workers, so a dialog that
// drives one runs its modal loop while the worker works, and joins the worker (destroys
// or finishes the run) only after the worker's last message, its end message, has arrived.
#include <QPointer>
#include <memory>
#include <thread>

#include "app/ui/qt/dispatch_queue.h"
#include "app/ui/qt/dispatch_waker.h"
#include "platform/window_registry.h"

namespace ui {

class GuiDispatcher final : public platform::Dispatcher {
public:
    // Made on the GUI thread once the application object exists.
    GuiDispatcher();
    // Tasks still queued are dropped: a sender waiting for one gets 0.
    ~GuiDispatcher() override;
    GuiDispatcher(const GuiDispatcher&) = delete;
    GuiDispatcher& operator=(const GuiDispatcher&) = delete;

    void Post(std::function<void()> task) override;
    bool IsDispatcherThread() const override;

private:
    const std::shared_ptr<DispatchQueue> queue;
    const QPointer<DispatchWaker> waker;
    const std::thread::id guiThread;
};

}  // namespace ui
