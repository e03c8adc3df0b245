#include "platform/thread_dispatcher.h"

namespace platform {

ThreadDispatcher::ThreadDispatcher() : worker_([this] { Run(); }) {}

ThreadDispatcher::~ThreadDispatcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ThreadDispatcher::Post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

bool ThreadDispatcher::IsDispatcherThread() const { return std::this_thread::get_id() == worker_.get_id(); }

void ThreadDispatcher::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty()) return;  // stopping, and nothing left to run
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace platform
