/*
 * Copies a run's four violation collections into one set, in the order FileViolationSet declares
 * them.
 */
#include "app/ui/shell/file_results.h"

#include "app/reports/analysis_run.h"

namespace ui {

FileViolationSet ViolationsOfRun(const reports::AnalysisRun& run) {
    const reports::RunResults& results = run.Results();
    return {results.fileViolations, results.functionViolations, results.classViolations, results.namespaceViolations};
}

}  // namespace ui
