#include "platform/thread_dispatcher.h"

namespace platform {

ThreadDispatcher::ThreadDispatcher()
    : queue_(std::make_shared<Queue>()), worker_(Run, queue_), threadId_(worker_.get_id()) {}

ThreadDispatcher::~ThreadDispatcher() {
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wake.notify_all();
    if (IsDispatcherThread()) {
        worker_.detach();  // a thread cannot join itself; it ends after the current task
    } else {
        worker_.join();
    }
}

void ThreadDispatcher::Post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->tasks.push_back(std::move(task));
    }
    queue_->wake.notify_one();
}

bool ThreadDispatcher::IsDispatcherThread() const { return std::this_thread::get_id() == threadId_; }

void ThreadDispatcher::Run(std::shared_ptr<Queue> queue) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(queue->mutex);
            queue->wake.wait(lock, [&] { return queue->stopping || !queue->tasks.empty(); });
            if (queue->tasks.empty()) return;  // stopping, and nothing left to run
            task = std::move(queue->tasks.front());
            queue->tasks.pop_front();
        }
        task();
        task = nullptr;  // release what the task held before waiting again
    }
}

}  // namespace platform
