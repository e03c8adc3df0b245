#pragma once
// The tasks that worker threads queue for the GUI thread, in the order they were queued,
// and whether a wake-up for the GUI thread is on its way. Guarded by a mutex of its own, so
// that a task passes from a worker to the GUI thread through this queue alone.
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace ui {

class DispatchQueue {
public:
    // Queues the task; true when the caller must wake the GUI thread (none is on its way).
    bool Push(std::function<void()> task);
    // A wake-up arrived: the next push needs a new one.
    void WakeArrived();
    // The first task, or nullopt. wakeAgain is set when tasks remain behind it and no wake-up
    // is on its way, so that a modal loop the task may start still runs them.
    std::optional<std::function<void()>> Pop(bool& wakeAgain);
    // Drops every queued task without running it.
    void Clear();

private:
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    bool wakePending = false;
};

}  // namespace ui
