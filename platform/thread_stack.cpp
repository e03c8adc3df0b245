/*
 * Measures the calling thread's remaining stack by comparing a frame address with the stack's low
 * end, and runs worker threads whose stack size the caller picks. A worker's body travels to the
 * new thread on the heap, and the running flag records whether a WorkerThread still owes a join.
 */
#include "platform/thread_stack.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// The lowest address of the calling thread's stack, read once per thread; 0 when the
// system cannot say (then no room is ever reported low).
std::uintptr_t StackLowEnd() {
    thread_local const std::uintptr_t lowEnd = [] {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0) return std::uintptr_t{0};
        void* address = nullptr;
        std::size_t size = 0;
        const bool known = pthread_attr_getstack(&attributes, &address, &size) == 0;
        pthread_attr_destroy(&attributes);
        return known ? reinterpret_cast<std::uintptr_t>(address) : std::uintptr_t{0};
    }();
    return lowEnd;
}

// Takes ownership of the body, so that it and what it captured are destroyed on the worker thread
// before a join returns.
void* RunBody(void* argument) {
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
    (*body)();
    return nullptr;
}

}  // namespace

std::size_t StackRoomLeft() {
    const std::uintptr_t lowEnd = StackLowEnd();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // The largest value keeps StackRoomLow false when the stack's bounds are unknown.
    if (lowEnd == 0) return SIZE_MAX;
    // The stack grows downwards, so the room is the distance to the low end; the comparison keeps
    // the unsigned subtraction from wrapping.
    return here > lowEnd ? here - lowEnd : 0;
}

bool StackRoomLow() { return StackRoomLeft() < kStackReserve; }

WorkerThread::WorkerThread(std::function<void()> body, std::size_t stackSize) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    const int error = pthread_create(&thread, &attributes, RunBody, owned.get());
    pthread_attr_destroy(&attributes);
    // On this path `owned` still holds the body and frees it as the exception leaves.
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start a worker thread");
    owned.release();  // the thread owns it now
    running = true;
}

WorkerThread::~WorkerThread() { join(); }

WorkerThread::WorkerThread(WorkerThread&& other) noexcept
    : thread(other.thread), running(std::exchange(other.running, false)) {}

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        // Overwriting the handle of a running thread would leave it unjoined, so the assignment
        // blocks until that thread's body has ended.
        join();
        thread = other.thread;
        running = std::exchange(other.running, false);
    }
    return *this;
}

void WorkerThread::join() {
    // A thread may be joined only once; the flag makes repeated calls, and the destructor after an
    // explicit join, do nothing.
    if (!running) return;
    pthread_join(thread, nullptr);
    running = false;
}

}  // namespace platform
