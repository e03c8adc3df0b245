#pragma once
// The rule-check step of a file run: hands the file's data to the run's rule engine once,
// asks the engine for the violations of the file, of each namespace, class and function,
// keeps them in the run's four violation maps and renders them as the rule report (four
// parts: file, namespace, class, function). The report file is written in mode 1 only.
//
// Report texts are UTF-8 with "\r\n" and lone "\n" exactly as built; columns are padded by
// display width (report_text.h), and source-derived texts are made valid UTF-8.
#include <string>
#include <unordered_map>

#include "app/reports/analysis_run.h"
#include "app/reports/run_results.h"
#include "app/rules/rule_engine.h"

namespace reports {

class RuleCheckStep {
public:
    explicit RuleCheckStep(AnalysisRun& run) : run(run) {}

    // The whole step: 1 when it ran; 0 when `force` is false and the report exists (nothing
    // is done then) or when the report file, being due, could not be written (the maps are
    // filled all the same).
    int WriteRuleCheckReport(bool force);
    // Hands the file's data to the engine, once per step object; always true.
    bool RunFileRuleCheck();
    // Each adds its part of the report to the end of `text` and fills its violation map;
    // the parts are built in place, as a file's report runs to megabytes.
    void AppendFileRuleSection(std::string& text);
    void AppendNamespaceRuleSection(std::string& text);
    void AppendClassRuleSection(std::string& text);
    void AppendFunctionRuleSection(std::string& text);
    // The table of one list: a row per entry whose rule has a definition, numbered by the
    // entry's position in the list, with the source place the entry carries (FILE:LINE).
    std::string FormatViolationTable(const ViolationList& list) const;
    // The same table added to the end of `text`.
    void AppendViolationTable(const ViolationList& list, std::string& text) const;

    // aux base path, "_h" for a header, then "_vrr_rep.txt".
    std::string ReportPath() const;
    bool RuleCheckDone() const { return ruleCheckDone; }
    const app::rules::CRuleEngine& Engine() const { return engine; }

private:
    bool HasNamespaceAndClassParts() const;
    // What the report text is likely to take, reserved before it is built.
    std::size_t ExpectedReportBytes() const;
    // A rule's severity, header and source columns, padded; built once per rule, since a
    // file's violations repeat a few rules thousands of times.
    const std::string& RuleColumns(int ruleId, const RuleDefInfo& rule) const;

    AnalysisRun& run;
    app::rules::CRuleEngine engine;
    bool ruleCheckDone = false;
    mutable std::unordered_map<int, std::string> ruleColumns;
};

// The rule-check slot of a run: a step that keeps one RuleCheckStep for the run it serves.
AnalysisRun::Step MakeRuleCheckStep();

}  // namespace reports
