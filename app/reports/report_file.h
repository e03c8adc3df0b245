#pragma once
// Where a file run's report lies and how it reaches the disk: the aux base path, "_h" for a
// header, then the report's suffix; the text is written exactly as built (UTF-8, "\r\n" and
// lone "\n" as they stand), in one pass.
#include <string>

#include "app/reports/data_sets.h"
#include "model/records/functions.h"

namespace reports {

class AnalysisRun;

inline constexpr const char* kMetricReportSuffix = "_met_rep.txt";
inline constexpr const char* kRuleReportSuffix = "_vrr_rep.txt";
inline constexpr const char* kReadabilityReportSuffix = "_clarity_rep.txt";
inline constexpr const char* kMaintainabilityReportSuffix = "_maint_rep.txt";
inline constexpr const char* kTestabilityReportSuffix = "_testa_rep.txt";
inline constexpr const char* kEvaluationReportSuffix = "_eva_rep.txt";

// The report of a source: its aux base path, "_h" for a header (file kind 102), the suffix.
// The run that writes a report and the frame's commands that show it both take it here.
std::string ReportFilePath(const RunFolders& folders, const std::string& sourceFile, int fileKind,
                           const std::string& suffix);
std::string ReportFilePath(const AnalysisRun& run, const std::string& suffix);

// True when the whole text was written (an existing file is truncated first).
bool WriteReportFile(const std::string& path, const std::string& text);

// The star line, the title line and the star line again that open every report but the
// metric summary: "《PATH》" followed by the report's title word.
std::string ReportTitleBlock(const std::string& sourceFile, const std::string& title);

}  // namespace reports
