#pragma once
// The readability report ("_clarity_rep.txt"): comment density, path and block lengths,
// sizes, for the file and for each function.
#include "app/reports/threshold_report.h"

namespace reports {

extern const ThresholdReportKind kReadabilityReport;

ThresholdItems ReadabilityFileRows(const ThresholdInputs& inputs);
ThresholdItems ReadabilityFunctionRows(const FunMetRecord& m);

}  // namespace reports
