/*
 * Passes tasks between threads while keeping at most one wake-up outstanding. Push and Pop set
 * wakePending when they ask their caller for a wake-up, and WakeArrived clears it.
 */
#include "app/ui/qt/dispatch_queue.h"

namespace ui {

bool DispatchQueue::Push(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex);
    tasks.push_back(std::move(task));
    if (wakePending) return false;
    wakePending = true;
    return true;
}

void DispatchQueue::WakeArrived() {
    std::lock_guard<std::mutex> lock(mutex);
    wakePending = false;
}

std::optional<std::function<void()>> DispatchQueue::Pop(bool& wakeAgain) {
    std::lock_guard<std::mutex> lock(mutex);
    wakeAgain = false;
    if (tasks.empty()) return std::nullopt;
    // Moved out so that the caller runs it after the lock is released; a task may then push to
    // this queue without deadlock.
    std::function<void()> task = std::move(tasks.front());
    tasks.pop_front();
    // With two tasks queued and the wake-up arrived, the first Pop asks for another wake-up and
    // the second, leaving nothing behind, does not.
    if (!tasks.empty() && !wakePending) {
        wakePending = true;
        wakeAgain = true;
    }
    return task;
}

void DispatchQueue::Clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped.swap(tasks);
    }
    // Dropped outside the lock: a task's captures may release what posts to this queue.
}

}  // namespace ui
