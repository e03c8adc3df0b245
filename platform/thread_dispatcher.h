#pragma once
// A dispatcher with a thread of its own: tasks run on that thread in the order posted.
// Used headless (tests, command-line runs) where no GUI thread pumps messages.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/window_registry.h"

namespace platform {

class ThreadDispatcher : public Dispatcher {
public:
    ThreadDispatcher();
    // Runs the tasks already queued, then stops. When the last owner lets go from inside
    // one of the dispatcher's own tasks, the thread finishes on its own instead.
    ~ThreadDispatcher() override;
    ThreadDispatcher(const ThreadDispatcher&) = delete;
    ThreadDispatcher& operator=(const ThreadDispatcher&) = delete;

    void Post(std::function<void()> task) override;
    bool IsDispatcherThread() const override;
    std::thread::id ThreadId() const { return threadId; }

private:
    // Shared with the thread, so that it outlives the dispatcher object when needed.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> tasks;
        bool stopping = false;
    };
    static void Run(std::shared_ptr<Queue> sharedQueue);

    std::shared_ptr<Queue> queue;
    std::thread worker;
    std::thread::id threadId;
};

}  // namespace platform
