#pragma once
// What one analysis of a file leaves for the result pages: its violations by level and its
// metrics by level. A cache stores each set once and never changes it afterwards, so the
// pages keep shared pointers to the very values the cache holds instead of copies.
#include <map>
#include <memory>
#include <string>

#include "app/reports/run_results.h"
#include "app/rules/rule_catalogue.h"
#include "app/ui/shell/file_metric_set.h"

namespace reports {
class AnalysisRun;
}

namespace ui {

struct FileViolationSet {
    reports::ViolationList fileLevel;
    std::map<int, reports::ViolationList> functions;   // by function id
    std::map<int, reports::ViolationList> classes;     // by class index (TreeNodeId - 50000)
    std::map<int, reports::ViolationList> namespaces;  // by namespace index (TreeNodeId - 40000)
};

// Function id -> the function's control-flow successors (the run's flow-graph map).
using FloMap = std::map<int, std::map<int, FlowNodeEdges>>;

// Rule id -> the catalogue entry the quality page reads (severity, header, source, category).
using RuleDefinitions = std::map<int, app::rules::RuleDefInfo>;

// The violations a finished file run produced (its metrics: FileMetricsOfRun).
FileViolationSet ViolationsOfRun(const reports::AnalysisRun& run);

}  // namespace ui
