#pragma once
// A dispatcher with a thread of its own: tasks run on that thread in the order posted.
// Used headless (tests, command-line runs) where no GUI thread pumps messages.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/window_registry.h"

namespace platform {

class ThreadDispatcher : public Dispatcher {
public:
    ThreadDispatcher();
    ~ThreadDispatcher() override;  // runs the tasks already queued, then stops
    ThreadDispatcher(const ThreadDispatcher&) = delete;
    ThreadDispatcher& operator=(const ThreadDispatcher&) = delete;

    void Post(std::function<void()> task) override;
    bool IsDispatcherThread() const override;
    std::thread::id ThreadId() const { return worker_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
