#pragma once
// The metric results of one analysed file as the navigation tree collects them for the
// metric page: its functions' _fun.met records, its classes' and namespaces' metrics and
// the file's own figures.
#include <map>

#include "app/reports/run_results.h"
#include "model/records/fun_met_record.h"

namespace ui {

struct FileMetricSet {
    // By function id.
    std::map<int, FunMetRecord> functions;
    // By class index (TreeNodeId - 50000).
    std::map<int, reports::ClassMetricRecord> classes;
    // By namespace index (TreeNodeId - 40000).
    std::map<int, reports::NamespaceMetricRecord> namespaces;
    reports::FileMetricData file;
};

}  // namespace ui

namespace reports {
class AnalysisRun;
}

namespace ui {

// The metric results a finished file run holds, as the page reads them.
FileMetricSet FileMetricsOfRun(const reports::AnalysisRun& run);

}  // namespace ui
