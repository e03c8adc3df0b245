#pragma once
// An AnalysisLog registered under "ANLYINFOWINDOW" with a dispatcher thread of its own,
// as a headless caller sets it up; Flush() waits until every message posted so far has
// been handled.
#include <future>
#include <memory>

#include "app/reports/analysis_log.h"
#include "platform/messages.h"
#include "platform/thread_dispatcher.h"
#include "platform/window_registry.h"

namespace reports_testing {

class LogWindow {
public:
    LogWindow()
        : dispatcher(std::make_shared<platform::ThreadDispatcher>()),
          window(platform::RegisterWindow(platform::kAnlyInfoWindow, log.Handler(), dispatcher)) {}
    ~LogWindow() {
        Flush();
        platform::UnregisterWindow(window);
    }
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;

    void Flush() {
        std::promise<void> handled;
        dispatcher->Post([&handled] { handled.set_value(); });
        handled.get_future().wait();
    }

    reports::AnalysisLog log;

private:
    std::shared_ptr<platform::ThreadDispatcher> dispatcher;
    platform::WindowHandle window;
};

}  // namespace reports_testing
