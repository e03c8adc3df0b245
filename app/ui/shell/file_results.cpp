#include "app/ui/shell/file_results.h"

#include "app/reports/analysis_run.h"

namespace ui {

FileViolationSet ViolationsOfRun(const reports::AnalysisRun& run) {
    const reports::RunResults& results = run.Results();
    return {results.fileViolations, results.functionViolations, results.classViolations, results.namespaceViolations};
}

FileMetricSet MetricsOfRun(const reports::AnalysisRun& run) {
    const reports::RunResults& results = run.Results();
    return {results.functionMetrics, results.classMetrics, results.namespaceMetrics, results.fileMetrics};
}

}  // namespace ui
