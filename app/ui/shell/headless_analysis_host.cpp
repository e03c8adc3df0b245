#include "app/ui/shell/headless_analysis_host.h"

#include <future>
#include <memory>

#include "platform/messages.h"
#include "platform/thread_dispatcher.h"
#include "platform/window_registry.h"

namespace ui {

bool HeadlessAnalysisHost::RunAnalysis(reports::AnalysisRun& run, const AnalysisRequest& request) {
    reports::AnalysisLog log;
    auto dispatcher = std::make_shared<platform::ThreadDispatcher>();
    const platform::WindowHandle window = platform::RegisterWindow(platform::kAnlyInfoWindow, log.Handler(), dispatcher);
    run.SetLog(&log);
    run.Start();
    run.Wait();
    // The worker posted its last message before it ended: once this task runs, the log has
    // handled all of them.
    std::promise<void> handled;
    dispatcher->Post([&handled] { handled.set_value(); });
    handled.get_future().wait();
    platform::UnregisterWindow(window);
    const bool succeeded = log.GetDoneCode().has_value();
    if (runEnded) runEnded(request, succeeded, log);
    return succeeded;
}

void HeadlessAnalysisHost::ShowMessage(const std::string& text) {
    if (messageShown) messageShown(text);
}

}  // namespace ui
