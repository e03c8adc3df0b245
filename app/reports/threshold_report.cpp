/*
 * Builds a threshold report as one text and keeps the rows behind it in the run's results. What
 * differs between reports comes in through the ThresholdReportKind: its function pointers produce
 * the rows, and its member pointer selects which ThresholdLists of the results they go to. The
 * file part and the function part each format their rows first and then move them into those
 * lists, so text and stored rows agree. Both parts read metrics already present in the results, so
 * the metric step has to run earlier.
 */
#include "app/reports/threshold_report.h"

#include "app/reports/report_file.h"
#include "app/reports/report_text.h"
#include "platform/files.h"

namespace reports {

namespace {

const std::string kSectionHyphens(93, '-');

std::string SectionHead(int id, const std::string& name) {
    return "\r\n\r\n函数编号：" + std::to_string(id) + "\r\n函数名称：" + ValidUtf8Text(name) + "\r\n" + kSectionHyphens +
           "\n";
}

}  // namespace

DerivedFileFigures DeriveFileFigures(const std::map<int, FunMetRecord>& functions) {
    DerivedFileFigures figures;
    bool first = true;
    for (const auto& [id, record] : functions) {
        figures.effectiveCommentLines += record.effectiveCommentLines;
        figures.totalPaths += record.pathCount;
        // The first record always sets the maximum, so a result below zero survives: a single
        // function with deepestNesting 1 gives -1, not the initial 0.
        const int nesting = record.deepestNesting - 2;
        if (first || nesting > figures.maxBlockNesting) figures.maxBlockNesting = nesting;
        first = false;
    }
    return figures;
}

ThresholdItem Row(const char* name, float actual, float lower, float upper, bool integer, float weight) {
    // The item's fields run lower, upper, actual, while the parameters start with actual. All
    // three are floats, so a swapped order would still compile.
    return ThresholdItem{name, lower, upper, actual, integer, weight};
}

// Passing kNotApplicable as `otherwise` turns a zero divisor into a hidden row: Ratio(3, 0, -1) is
// -1, while Ratio(1, 4, -1) is 0.25.
float Ratio(double a, double b, float otherwise) { return b > 0 ? static_cast<float>(a / b) : otherwise; }

std::string BuildThresholdFileSection(AnalysisRun& run, const ThresholdReportKind& kind) {
    RunResults& results = run.MutableResults();
    ThresholdItems rows = kind.fileRows(ThresholdInputs{results.fileMetrics, results.functionMetrics});
    std::string text = ReportTitleBlock(run.SourceFile(), kind.title);
    text += std::string("\r\n") + kind.fileHeading;
    text += "\r\n" + kSectionHyphens;
    text += "\r\n" + ThresholdHeaderRow();
    text += "\r\n" + FormatThresholdTable(rows);
    (results.*kind.lists).fileItems = std::move(rows);
    return text;
}

std::string BuildThresholdFunctionSection(AnalysisRun& run, const ThresholdReportKind& kind) {
    RunResults& results = run.MutableResults();
    auto& functionItems = (results.*kind.lists).functionItems;
    // Cleared first because emplace keeps an existing entry; rows of an earlier build would
    // otherwise stay beside the new text.
    functionItems.clear();
    std::string text = kind.functionTitle;
    const FunctionTable& functions = run.FunctionTableCopy();
    for (const auto& [id, record] : results.functionMetrics) {
        const auto function = functions.find(id);
        // A metric record whose id is not in the function table gets neither a section nor stored
        // rows.
        if (function == functions.end()) continue;
        ThresholdItems rows = kind.functionRows(record);
        text += kind.sectionLead + SectionHead(id, function->second.name) + ThresholdHeaderRow() + "\r\n" +
                FormatThresholdTable(rows);
        functionItems.emplace(id, std::move(rows));
    }
    return text;
}

int WriteThresholdReport(AnalysisRun& run, const ThresholdReportKind& kind, bool force) {
    const std::string path = ReportFilePath(run, kind.suffix);
    if (!force && platform::IsRegularFile(path)) return kind.keptExistingResult;
    std::string text = BuildThresholdFileSection(run, kind);
    text += BuildThresholdFunctionSection(run, kind);
    // A report that cannot be written fails the step.
    return WriteReportFile(path, text) ? 1 : 0;
}

AnalysisRun::Step MakeThresholdStep(const ThresholdReportKind& kind) {
    // The step holds a reference to the kind, so the kind must outlive it. It always forces, so
    // keptExistingResult is never its result.
    return [&kind](AnalysisRun& run) { return WriteThresholdReport(run, kind, true); };
}

}  // namespace reports
