/*
 * Registers a window handler that records each message, passes it to the run's log and completes a
 * future when the end message comes. The handler refers to both the run and this object, so the
 * run must outlive the registration.
 */
#include "app/project/loading_receiver.h"

#include "platform/messages.h"

namespace project {

LoadingReceiver::LoadingReceiver(LoadingRun& run)
    : dispatcher(std::make_shared<platform::ThreadDispatcher>()), ended(done.get_future().share()) {
    window = platform::RegisterWindow(
        platform::kLoadInfoWindow,
        [this, &run](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Read before Handle runs for this message, which may change the current file.
                if (messages.empty()) firstCurrentFile = run.Log().CurrentFileText();
                messages.push_back({msg, wParam, lParam});
            }
            if (msg == platform::WM_ANLY_DONE) {
                // The end message is already recorded here, so a waiter that wakes finds it in
                // Messages. A promise can be set only once, so one receiver serves one run.
                done.set_value();
                return 1L;
            }
            return run.Log().Handle(msg, wParam, lParam);
        },
        dispatcher);
}

// Unregistering comes first, while the members the handler uses still exist.
LoadingReceiver::~LoadingReceiver() { platform::UnregisterWindow(window); }

bool LoadingReceiver::WaitForEnd(std::chrono::seconds limit) {
    return ended.wait_for(limit) == std::future_status::ready;
}

void LoadingReceiver::WaitForEnd() { ended.wait(); }

std::vector<LoadingReceiver::Message> LoadingReceiver::Messages() const {
    std::lock_guard<std::mutex> lock(mutex);
    return messages;
}

bool LoadingReceiver::Saw(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const Message& one : messages) {
        if (one.msg == msg && one.wParam == wParam && one.lParam == lParam) return true;
    }
    return false;
}

std::string LoadingReceiver::FirstCurrentFile() const {
    std::lock_guard<std::mutex> lock(mutex);
    return firstCurrentFile;
}

}  // namespace project
