#pragma once
// What a run hands back to its creator, and the inputs' table types.
#include <array>
#include <map>
#include <string>

#include "app/reports/call_tree.h"
#include "app/reports/data_sets.h"
#include "model/loader/result_tables.h"
#include "model/records/records.h"

namespace reports {

// Violations by formatted line, ascending; one line's entries in insertion order.
using ViolationList = std::multimap<int, ViolationEntry>;

// The metric results of a file run, filled by the metric report step.
struct FileMetricData {
    std::array<int, 22> words{};
};
struct ClassMetricRecord {
    std::array<int, 7> values{};
};
struct NamespaceMetricRecord {
    std::array<int, 5> values{};
};
struct ProjectMetricData {
    std::array<int, 18> values{};
};

// One rule of the rule catalogue as the rule and evaluation reports read it.
struct RuleDefInfo {
    std::string header;
    std::string source;
    int severity = 0;
};

struct RunResults {
    std::map<int, FunMetRecord> functionMetrics;
    FileMetricData fileMetrics;
    std::map<int, ClassMetricRecord> classMetrics;
    std::map<int, NamespaceMetricRecord> namespaceMetrics;
    std::map<int, std::map<int, FlowNodeEdges>> floMap;
    ViolationList fileViolations;
    std::map<int, ViolationList> functionViolations;
    std::map<int, ViolationList> classViolations;
    std::map<int, ViolationList> namespaceViolations;
    ProjectViolations projectViolations;
    ProjectMetricData projectMetrics;
    FileCallTrees fileCallTrees;
    NamespaceCallTrees namespaceCallTrees;
};

}  // namespace reports
