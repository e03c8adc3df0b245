#pragma once
// The metric step of a file run: asks metrikon for the file's, namespaces', classes' and
// functions' figures, keeps them in the run's results and lays them out as the metric
// summary report (file part; namespace and class parts for C++ and Java; function part).
// The report file is written in mode 1 only; the flow map is read from .flo in every case.
//
// A _fun.met older than the file's .qk belongs to an earlier parse and is computed again,
// with the .flo it would append to cleared first.
#include <string>
#include <string_view>

#include "app/reports/analysis_run.h"
#include "metrics/anly_sta.h"

namespace reports {

class MetricReportStep {
public:
    explicit MetricReportStep(AnalysisRun& run) : run(run) {}

    // The whole step: 1 when it ran (or kept an existing report with `force` false);
    // 0 when the report, being due, could not be written.
    int WriteMetricReport(bool force);
    // Each adds its part of the report to the end of `text` and fills its result member.
    void AppendFileMetricSection(std::string& text);
    void AppendNamespaceMetricSection(std::string& text);
    void AppendClassMetricSection(std::string& text);
    void AppendFunctionMetricSection(std::string& text);

    std::string ReportPath() const;

private:
    bool HasNamespaceAndClassParts() const;
    // Hands metrikon the run's loaded data set of the file, when it holds one.
    void HandOverDataSet();
    // The function metrics of the file, computed first when _fun.met is missing or stale.
    std::map<int, FunMetRecord> ReadFunctionMetrics();
    void AppendFunctionBlock(std::string& text, int id, const std::string& name, const FunMetRecord& record) const;

    AnalysisRun& run;
    CAnlySta anlySta;
};

// True when _fun.met is missing beside the aux base or older than the base's .qk.
bool FunctionMetricsAreStale(const std::string& auxBase);

// One cell: label and value padded to 40 display columns; with `lineEnd` the cell's text
// ends in "\r\n" and the padding follows it. Never cut.
std::string MetricCell(const std::string& label, const std::string& value, bool lineEnd = false);
// The same cell added to the end of `text`.
void AppendMetricCell(std::string& text, std::string_view label, std::string_view value, bool lineEnd = false);
std::string FormatOneDecimal(float value);
// Formatted lines over source lines; 0 for a file without source lines, not inf or nan.
float ExpansionFactor(int sourceLines, int formattedLines);

// The metric slot of a run: a step that keeps one MetricReportStep (and so one metrikon
// object) for the run it serves.
AnalysisRun::Step MakeMetricStep();

}  // namespace reports
