#pragma once
// Runs an analysis without a window: an AnalysisLog registered under "ANLYINFOWINDOW" on a
// dispatcher thread of its own receives the run's messages, as the dialog would; the host
// waits for the worker, then for the log to handle the last message. Message boxes and
// finished runs go to callbacks (the probe prints them, tests record them).
#include <functional>
#include <string>

#include "app/reports/analysis_log.h"
#include "app/ui/shell/analysis_host.h"

namespace ui {

class HeadlessAnalysisHost : public AnalysisHost {
public:
    using MessageShown = std::function<void(const std::string& text)>;
    using RunEnded = std::function<void(const AnalysisRequest& request, bool succeeded, const reports::AnalysisLog& log)>;

    void SetMessageShown(MessageShown shown) { messageShown = std::move(shown); }
    void SetRunEnded(RunEnded ended) { runEnded = std::move(ended); }

    bool RunAnalysis(reports::AnalysisRun& run, const AnalysisRequest& request) override;
    void ShowMessage(const std::string& text) override;

private:
    MessageShown messageShown;
    RunEnded runEnded;
};

}  // namespace ui
