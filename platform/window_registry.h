#pragma once
// Windows by title: receivers register a title with a handler; senders find them by title
// and send (blocking, with the handler's result) or post (queued, in order).
// A receiver with a dispatcher has its handler run on the dispatcher's thread;
// without one, the handler runs on the caller's thread. A receiver on a dispatcher may
// answer some sends at once (a SendAnswer), which spares a sender a wait for every message
// of a long stream whose answer it does not use.
//
// There is one registry per process, as there is one desktop: the program and the shared
// libraries it loads each carry a copy of this code, so an executable offers its registry
// under the name kProcessRegistrySymbol (the build exports that one name from every
// executable that links the platform layer) and every copy uses the offered one. A copy in a
// process whose executable offers none keeps its own. All copies are built from this
// source in one build.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kProcessRegistrySymbol = "kelvo_process_window_registry";

using WindowHandle = std::uint64_t;  // 0 is "no window"
using MessageHandler = std::function<long(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)>;

// Runs tasks on the thread that owns a receiver.
class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    // Queues a task; tasks run in the order they were queued.
    virtual void Post(std::function<void()> task) = 0;
    // True on the thread that runs the tasks (a send from there runs the handler directly).
    virtual bool IsDispatcherThread() const = 0;
};

// Asked on the sender's thread when a message is sent from another thread than the
// dispatcher's. A value answers the send at once and queues the message as a post does, so
// that the handler still runs, in order with the other messages; nullopt keeps the send
// waiting for the handler's own result.
using SendAnswer = std::function<std::optional<long>(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)>;

WindowHandle RegisterWindow(const std::string& title, MessageHandler handler,
                            std::shared_ptr<Dispatcher> dispatcher = nullptr, SendAnswer answerAtOnce = nullptr);
// After it returns no new message reaches the handler; queued ones are dropped.
void UnregisterWindow(WindowHandle window);
// The most recently registered window with this title, or 0.
WindowHandle FindWindow(const std::string& title);
// Runs the handler and returns its result (or the receiver's answer at once, see
// SendAnswer); 0 when the window is unknown.
long SendMessage(WindowHandle window, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
// Queues the message; false when the window is unknown.
bool PostMessage(WindowHandle window, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);

// Convenience: find by title and send; skipped silently (result 0) when no window has the title.
long SendToTitle(const std::string& title, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace platform
