#pragma once
// Where the selection runs an analysis and shows its messages. The program's host shows the
// analysis dialog modally and message boxes; the headless host (headless_analysis_host.h)
// logs the run on a dispatcher thread and hands messages to a callback.
#include <string>

#include "app/reports/analysis_run.h"

namespace ui {

enum class AnalysisKind { RuleCheck, Project, CallTree, NamespaceCallTree };

// What a run is for, as the probe and the tests name it.
struct AnalysisRequest {
    AnalysisKind kind = AnalysisKind::RuleCheck;
    std::string path;  // the source; empty for the project run
    int node = 0;      // the TreeNodeId selected
    int mode = 3;
};

const char* AnalysisKindName(AnalysisKind kind);

class AnalysisHost {
public:
    virtual ~AnalysisHost() = default;
    // Starts the configured run and returns when it has ended; true when it ended with its
    // done message and the results may be read.
    virtual bool RunAnalysis(reports::AnalysisRun& run, const AnalysisRequest& request) = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace ui
