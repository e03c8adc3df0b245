#include "platform/thread_dispatcher.h"

namespace platform {

ThreadDispatcher::ThreadDispatcher()
    : queue(std::make_shared<Queue>()), worker(Run, queue), threadId(worker.get_id()) {}

ThreadDispatcher::~ThreadDispatcher() {
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->stopping = true;
    }
    queue->wake.notify_all();
    if (IsDispatcherThread()) {
        worker.detach();  // a thread cannot join itself; it ends after the current task
    } else {
        worker.join();
    }
}

void ThreadDispatcher::Post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->tasks.push_back(std::move(task));
    }
    queue->wake.notify_one();
}

bool ThreadDispatcher::IsDispatcherThread() const { return std::this_thread::get_id() == threadId; }

void ThreadDispatcher::Run(std::shared_ptr<Queue> sharedQueue) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(sharedQueue->mutex);
            sharedQueue->wake.wait(lock, [&] { return sharedQueue->stopping || !sharedQueue->tasks.empty(); });
            if (sharedQueue->tasks.empty()) return;  // stopping, and nothing left to run
            task = std::move(sharedQueue->tasks.front());
            sharedQueue->tasks.pop_front();
        }
        task();
        task = nullptr;  // release what the task held before waiting again
    }
}

}  // namespace platform
