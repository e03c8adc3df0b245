#pragma once
// Thread stacks. Every recursion that input drives (expression trees, nested brackets,
// blocks and else-ifs, include and category chains) has a count bound of its own, so that a
// result does not hang on the thread it ran on; and it stops as well when the stack room
// of the thread runs low (StackRoomLow), so that no input overflows whatever stack the
// thread was given: a desktop worker may get 1 MB, and a sanitizer build's frames are
// several times a release build's. The program's own workers get a stack of a known size
// (WorkerThread), large enough that the count bounds, not the stack, decide in practice.
#include <pthread.h>

#include <cstddef>
#include <functional>

namespace platform {

// What a walk keeps free below the frame at which it stops: room for the leaves of the
// last level (library calls, the sanitizer's own frames) and for the failure's own path.
inline constexpr std::size_t kStackReserve = 256 * 1024;
// The stack of a worker thread of the program (loading, analysis, tree build).
inline constexpr std::size_t kWorkerStackSize = 64 * 1024 * 1024;

// Bytes of the calling thread's stack left below the caller's frame.
std::size_t StackRoomLeft();
// True when less than kStackReserve bytes are left: a recursive walk stops here and fails
// its file.
bool StackRoomLow();

// A thread with a stack of the given size, joined as std::thread is (the destructor joins a
// thread still running).
class WorkerThread {
public:
    WorkerThread() = default;
    // Starts body on a new thread; throws std::system_error when no thread can be made.
    explicit WorkerThread(std::function<void()> body, std::size_t stackSize = kWorkerStackSize);
    ~WorkerThread();
    WorkerThread(WorkerThread&& other) noexcept;
    // Joins a thread this one still held first.
    WorkerThread& operator=(WorkerThread&& other) noexcept;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool joinable() const { return running; }
    void join();

private:
    pthread_t thread{};
    bool running = false;
};

}  // namespace platform
