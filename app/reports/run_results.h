#pragma once
// What a run hands back to its creator, and the inputs' table types.
#include <array>
#include <bit>
#include <map>
#include <string>

#include "app/reports/call_tree.h"
#include "app/reports/data_sets.h"
#include "app/reports/threshold_table.h"
#include "model/loader/result_tables.h"
#include "model/records/records.h"

namespace reports {

// Violations by formatted line, ascending; one line's entries in insertion order.
using ViolationList = std::multimap<int, ViolationEntry>;

// The metric results of a file run, filled by the metric report step.
// 22 words; word 2, the expansion factor, holds a float's bits.
struct FileMetricData {
    std::array<int, 22> words{};

    float ExpansionFactor() const { return std::bit_cast<float>(words[2]); }
    void SetExpansionFactor(float value) { words[2] = std::bit_cast<int>(value); }
};
// The seven class metrics in metrikon's order (attributes, methods, parents, children,
// inheritance depth, attributes and methods with the inherited ones).
struct ClassMetricRecord {
    std::string name;
    std::array<int, 7> values{};
};
// The five namespace metrics in metrikon's order (nested namespaces, descendant depth,
// classes, global variables, function definitions).
struct NamespaceMetricRecord {
    std::string name;
    std::string fullName;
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
    // Kept for the evaluation report of the same run; empty when the report did not run.
    ThresholdLists readabilityItems;
    ThresholdLists maintainabilityItems;
    ThresholdLists testabilityItems;
    FileCallTrees fileCallTrees;
    NamespaceCallTrees namespaceCallTrees;
};

}  // namespace reports
