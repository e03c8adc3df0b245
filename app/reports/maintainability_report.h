#pragma once
// The maintainability report ("_maint_rep.txt"): complexity averages and path indicators
// for the file, the four complexity figures for each function.
#include "app/reports/threshold_report.h"

namespace reports {

extern const ThresholdReportKind kMaintainabilityReport;

ThresholdItems MaintainabilityFileRows(const ThresholdInputs& inputs);
ThresholdItems MaintainabilityFunctionRows(const FunMetRecord& m);

}  // namespace reports
