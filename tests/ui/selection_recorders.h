#pragma once
// Stand-ins for what a selection reaches: the frame, the result sheet and the analysis host,
// all writing one event log in the order things happen. The host does not start the run: it
// fills the results a successful run of the kind would leave, marked with the run's number,
// or fails the runs it is told to fail.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ui/shell/analysis_host.h"
#include "app/ui/shell/frame_messages.h"
#include "app/ui/shell/selection_pages.h"

namespace ui_testing {

using EventLog = std::vector<std::string>;

struct LoggingFrame : ui::FrameMessages {
    explicit LoggingFrame(EventLog& log) : log(log) {}
    long SendWmTreeSelect(std::uintptr_t tab, std::intptr_t nodeId) override {
        log.push_back("select " + std::to_string(nodeId) + " tab " + std::to_string(tab));
        return 1;
    }
    long SendWmPageActive(std::uintptr_t) override { return 1; }
    EventLog& log;
};

struct LoggingPages : ui::SelectionPages {
    explicit LoggingPages(EventLog& log) : log(log) {}
    int ActiveTab() const override { return tab; }
    void SetQualityInput(const ui::QualityPageInput& input) override {
        quality = input;
        log.push_back("quality " + std::to_string(input.node.nodeId));
    }
    void SetCodeInput(const ui::CodePageInput& input) override {
        code = input;
        log.push_back("code " + std::to_string(input.node.nodeId));
    }
    void SetMetricInput(const ui::MetricPageInput& input) override {
        metric = input;
        log.push_back("metric " + std::to_string(input.node.nodeId));
    }
    void SetFlowInput(const ui::FlowPageInput& input) override {
        flow = input;
        log.push_back("flow " + std::to_string(input.node.nodeId));
    }
    void RefreshPage(int page) override { log.push_back("refresh " + std::to_string(page)); }

    EventLog& log;
    int tab = 0;
    ui::QualityPageInput quality;
    ui::CodePageInput code;
    ui::MetricPageInput metric;
    ui::FlowPageInput flow;
};

struct RecordingHost : ui::AnalysisHost {
    explicit RecordingHost(EventLog& log) : log(log) {}

    bool RunAnalysis(reports::AnalysisRun& run, const ui::AnalysisRequest& request) override {
        ++runs;
        const std::string kind = ui::AnalysisKindName(request.kind);
        log.push_back("run " + kind + " " + request.path + " " + std::to_string(request.node) + " mode " +
                      std::to_string(request.mode));
        configured.push_back(run.Mode());
        if (failing.contains(kind)) {
            failing.erase(kind);
            return false;
        }
        FillResults(run, request);
        return true;
    }
    void ShowMessage(const std::string& text) override { log.push_back("message " + text); }

    // A function violation of the file under function 1, message "run N".
    void FillResults(reports::AnalysisRun& run, const ui::AnalysisRequest& request) const {
        reports::RunResults& results = run.MutableResults();
        ViolationEntry entry;
        entry.ruleId = 1;
        entry.message = "run " + std::to_string(runs);
        switch (request.kind) {
        case ui::AnalysisKind::RuleCheck:
            results.functionViolations[1].emplace(1, entry);
            results.functionMetrics[1];
            break;
        case ui::AnalysisKind::Project: results.projectViolations.emplace(request.path, entry); break;
        case ui::AnalysisKind::CallTree: results.fileCallTrees[request.path]; break;
        case ui::AnalysisKind::NamespaceCallTree: results.namespaceCallTrees[request.path][request.node - 40000]; break;
        }
    }

    EventLog& log;
    int runs = 0;
    std::set<std::string> failing;  // kinds whose next run fails
    std::vector<int> configured;    // each run's mode as configured
};

}  // namespace ui_testing
