/*
 * Keeps the table of receivers and carries messages to them. A send or post looks its receiver up
 * under the registry's mutex, lets the lock go, and then either runs the handler on the spot or
 * hands a task to the receiver's dispatcher. Queued tasks share ownership of the receiver, so it
 * outlives its removal from the table, and its alive flag is what stops a late delivery.
 */
#include "platform/window_registry.h"

#include <dlfcn.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct Receiver {
    std::string title;
    MessageHandler handler;
    std::shared_ptr<Dispatcher> dispatcher;
    SendAnswer answerAtOnce;
    std::atomic<bool> alive{true};
};

// Handles start at 1 and only count up: 0 stays free for "no window", and an old handle does not
// come to mean a newer window.
struct Registry {
    std::mutex mutex;
    std::map<WindowHandle, std::shared_ptr<Receiver>> windows;
    WindowHandle nextHandle = 1;
};

Registry& OwnRegistry() {
    static Registry registry;
    return registry;
}

// The process's registry: the one that the executable offers, else this copy's own.
Registry& GetRegistry() {
    // The symbol is looked up once per copy of this code. The pointer comes back untyped, so the
    // copies must agree on the layout of Registry and Receiver.
    static Registry* const registry = [] {
        using Accessor = void* (*)();
        void* offered = dlsym(RTLD_DEFAULT, kProcessRegistrySymbol);
        if (offered == nullptr) return &OwnRegistry();
        return static_cast<Registry*>(reinterpret_cast<Accessor>(offered)());
    }();
    return *registry;
}

// Returns shared ownership instead of a reference into the map, so the handler can run without the
// lock and may itself register, send or unregister; the mutex is not recursive.
std::shared_ptr<Receiver> Lookup(WindowHandle window) {
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.windows.find(window);
    return found == registry.windows.end() ? nullptr : found->second;
}

long Deliver(const Receiver& receiver, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    // Checked when the message is delivered, not when it is queued, which is how messages still
    // waiting at UnregisterWindow get dropped.
    if (!receiver.alive.load() || !receiver.handler) return 0;
    return receiver.handler(msg, wParam, lParam);
}

void QueueDelivery(const std::shared_ptr<Receiver>& receiver, unsigned msg, std::uintptr_t wParam,
                   std::intptr_t lParam) {
    receiver->dispatcher->Post([receiver, msg, wParam, lParam] { Deliver(*receiver, msg, wParam, lParam); });
}

}  // namespace

WindowHandle RegisterWindow(const std::string& title, MessageHandler handler,
                            std::shared_ptr<Dispatcher> dispatcher, SendAnswer answerAtOnce) {
    auto receiver = std::make_shared<Receiver>();
    receiver->title = title;
    receiver->handler = std::move(handler);
    receiver->dispatcher = std::move(dispatcher);
    receiver->answerAtOnce = std::move(answerAtOnce);
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    WindowHandle handle = registry.nextHandle++;
    registry.windows.emplace(handle, std::move(receiver));
    return handle;
}

void UnregisterWindow(WindowHandle window) {
    std::shared_ptr<Receiver> receiver;
    {
        Registry& registry = GetRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto found = registry.windows.find(window);
        if (found == registry.windows.end()) return;
        receiver = found->second;
        registry.windows.erase(found);
    }
    // Erasing stops new lookups; the flag reaches senders and queued tasks that already hold the
    // receiver. A handler call already under way is not waited for.
    receiver->alive.store(false);
}

WindowHandle FindWindow(const std::string& title) {
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Handles grow with registration, so the last match is the newest window.
    WindowHandle newest = 0;
    for (const auto& [handle, receiver] : registry.windows) {
        if (receiver->title == title) newest = handle;
    }
    return newest;
}

long SendMessage(WindowHandle window, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    std::shared_ptr<Receiver> receiver = Lookup(window);
    if (!receiver) return 0;
    // Waiting here on the dispatcher's own thread would block the one thread able to run the task.
    if (!receiver->dispatcher || receiver->dispatcher->IsDispatcherThread()) {
        return Deliver(*receiver, msg, wParam, lParam);
    }
    if (receiver->answerAtOnce && receiver->alive.load()) {
        if (std::optional<long> answer = receiver->answerAtOnce(msg, wParam, lParam)) {
            // Queued before the answer is returned, so the sender's next message lands behind this
            // one.
            QueueDelivery(receiver, msg, wParam, lParam);
            return *answer;
        }
    }
    // A promise can only be moved, while std::function needs a copyable callable, hence the shared
    // pointer.
    auto result = std::make_shared<std::promise<long>>();
    std::future<long> answer = result->get_future();
    receiver->dispatcher->Post([receiver, result, msg, wParam, lParam] {
        result->set_value(Deliver(*receiver, msg, wParam, lParam));
    });
    try {
        return answer.get();
    } catch (const std::future_error&) {
        return 0;  // the dispatcher dropped the task without running it
    }
}

bool PostMessage(WindowHandle window, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    std::shared_ptr<Receiver> receiver = Lookup(window);
    if (!receiver) return false;
    if (!receiver->dispatcher) {
        // Without a dispatcher there is no queue: the handler has finished before the post
        // returns, and its result is dropped.
        Deliver(*receiver, msg, wParam, lParam);
        return true;
    }
    QueueDelivery(receiver, msg, wParam, lParam);
    return true;
}

long SendToTitle(const std::string& title, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    WindowHandle window = FindWindow(title);
    // The window may vanish between the two calls; SendMessage looks the handle up again and then
    // gives 0.
    return window == 0 ? 0 : SendMessage(window, msg, wParam, lParam);
}

}  // namespace platform

// C linkage keeps the name unmangled, as dlsym needs it. It must return OwnRegistry, not
// GetRegistry, whose static initialiser calls this function and would be entered again.
extern "C" __attribute__((visibility("default"))) void* kelvo_process_window_registry() {
    return &platform::OwnRegistry();
}
