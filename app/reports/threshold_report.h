#pragma once
// The frame the readability, maintainability and testability reports share: a title
// block, the file table, then one table per function of the metric map that the data set
// names, in ascending id. Each report describes itself by a ThresholdReportKind (its
// suffix, titles, rows and where the run keeps its rows); the code here lays it out.
#include <map>
#include <string>

#include "app/reports/analysis_run.h"
#include "app/reports/threshold_table.h"

namespace reports {

// What the file rows read: the file's figures and the function metrics of the metric step.
struct ThresholdInputs {
    const FileMetricData& file;
    const std::map<int, FunMetRecord>& functions;
};

struct ThresholdReportKind {
    const char* suffix;
    const char* title;          // after "《PATH》" in the title block
    const char* fileHeading;    // the file part's heading
    const char* functionTitle;  // opens the function part; may be empty
    const char* sectionLead;    // put before each function's section head
    int keptExistingResult;     // the result when `force` is false and the report exists
    ThresholdItems (*fileRows)(const ThresholdInputs&);
    ThresholdItems (*functionRows)(const FunMetRecord&);
    ThresholdLists RunResults::*lists;
};

// Replaces the kind's file rows in the run; returns the title block and the file table.
std::string BuildThresholdFileSection(AnalysisRun& run, const ThresholdReportKind& kind);
// Rebuilds the kind's function rows in the run; returns the function part.
std::string BuildThresholdFunctionSection(AnalysisRun& run, const ThresholdReportKind& kind);
// The whole report: the kept-existing result with `force` false and an existing file
// (nothing built, the rows left as they are); 1 when written; 0 when it could not be.
int WriteThresholdReport(AnalysisRun& run, const ThresholdReportKind& kind, bool force);
AnalysisRun::Step MakeThresholdStep(const ThresholdReportKind& kind);

// The file-level figures the reports read that metrikon gives no file value for, taken
// from the function metrics: effective comment lines (sum of code 8), the deepest block
// nesting (largest code 30 - 2; 0 without functions) and the paths (sum of code 21). The
// broken paths, unreachable branches and unreached lines have no source: their rows are
// not applicable.
struct DerivedFileFigures {
    int effectiveCommentLines = 0;
    int maxBlockNesting = 0;
    int totalPaths = 0;
};
DerivedFileFigures DeriveFileFigures(const std::map<int, FunMetRecord>& functions);
inline constexpr float kNotApplicable = -1.0f;

// A row; limits and weights are given as the decimals they stand for.
ThresholdItem Row(const char* name, float actual, float lower, float upper, bool integer, float weight);
// a / b in floating point, stored as float; `otherwise` when b is not positive.
float Ratio(double a, double b, float otherwise);

}  // namespace reports
