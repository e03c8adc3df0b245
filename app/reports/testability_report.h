#pragma once
// The testability report ("_testa_rep.txt"): complexity, paths, exits, fan-in and fan-out
// for the file and for each function. The file table's weights add up to 1.15, so its
// total reaches 115.0.
#include "app/reports/threshold_report.h"

namespace reports {

extern const ThresholdReportKind kTestabilityReport;

ThresholdItems TestabilityFileRows(const ThresholdInputs& inputs);
ThresholdItems TestabilityFunctionRows(const FunMetRecord& m);

}  // namespace reports
