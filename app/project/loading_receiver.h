#pragma once
// The loading dialog's side of a run without a window: a receiver titled "LOADINFOWINDOW"
// on a dispatcher thread of its own (the dialog's thread) that feeds the run's log, keeps
// every message it handled, and signals the end message. Whoever waits for the end calls
// the run's Finish, as the dialog's end handler does.
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/project/loading_run.h"
#include "platform/thread_dispatcher.h"
#include "platform/window_registry.h"

namespace project {

class LoadingReceiver {
public:
    struct Message {
        unsigned msg;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };

    explicit LoadingReceiver(LoadingRun& run);
    ~LoadingReceiver();
    LoadingReceiver(const LoadingReceiver&) = delete;
    LoadingReceiver& operator=(const LoadingReceiver&) = delete;

    // True once WM_ANLY_DONE arrived within the time.
    bool WaitForEnd(std::chrono::seconds limit);
    void WaitForEnd();
    std::vector<Message> Messages() const;
    bool Saw(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) const;
    // What the dialog showed as the current file when the first message came.
    std::string FirstCurrentFile() const;

private:
    std::shared_ptr<platform::ThreadDispatcher> dispatcher;
    platform::WindowHandle window = 0;
    std::promise<void> done;
    std::shared_future<void> ended;
    mutable std::mutex mutex;
    std::vector<Message> messages;
    std::string firstCurrentFile;
};

}  // namespace project
