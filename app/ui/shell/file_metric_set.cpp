/*
 * Gathers a run's metrics by level; the initialiser order must match FileMetricSet's fields.
 */
#include "app/ui/shell/file_metric_set.h"

#include "app/reports/analysis_run.h"

namespace ui {

FileMetricSet FileMetricsOfRun(const reports::AnalysisRun& run) {
    return {run.GetFunctionMetrics(), run.GetClassMetrics(), run.GetNamespaceMetrics(), run.GetFileMetrics()};
}

}  // namespace ui
