/*
 * Scores one analysed file and its functions from what earlier steps left in the run, and lays the
 * scores out as text. The score functions only read the run's results, so rule violations,
 * threshold items and function metrics must be filled in before them. WriteEvaluationReport joins
 * the file section and the function section into one string and writes it in a single call. Both
 * sections share ScoreLines, so a change to that layout shows in both parts.
 */
#include "app/reports/evaluation_report.h"

#include <cstdio>

#include "app/reports/report_file.h"
#include "app/reports/report_text.h"
#include "app/reports/threshold_table.h"
#include "platform/files.h"

namespace reports {

namespace {

std::string OneDecimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// The `known` test has to come first: a rule without a definition arrives with severity 0, which
// would otherwise fall through to the lightest charge.
float Penalty(int severity, bool known, bool fileLevel) {
    if (!known || severity == 1) return 1.0f;
    if (severity == 2) return fileLevel ? 0.2f : 0.1f;
    return fileLevel ? 0.05f : 0.0f;
}

// The pointer refers into the map inside `lists`, so it is good only while that entry exists. Null
// means no items for the function, which ListScore turns into 0.
const ThresholdItems* FunctionItems(const ThresholdLists& lists, int functionId) {
    const auto found = lists.functionItems.find(functionId);
    return found == lists.functionItems.end() ? nullptr : &found->second;
}

float ListScore(const ThresholdItems* items) { return items ? AreaScore(*items) : 0.0f; }

std::string ScoreLines(const EvaluationScores& scores) {
    return "\r\n规则检查部分得分：" + OneDecimal(scores.ruleCheck) + "\r\n" + "\r\n易读性检查得分  ：" +
           OneDecimal(scores.readability) + "\r\n" + "\r\n可维护性得分    ：" + OneDecimal(scores.maintainability) +
           "\r\n" + "\r\n可测试性得分    ：" + OneDecimal(scores.testability) + "\r\n" + "\r\n" +
           std::string(38, '-') + "\r\n总得分          ：" + OneDecimal(scores.total) + "\r\n";
}

}  // namespace

// Starts from 25 and stops at 0. At file level two violations of severity 1, one of 2 and one of 3
// cost 2.25 and leave 22.75; thirty of severity 1 would give -5 and return 0. An empty list keeps
// the full 25.
float RuleCheckScore(const ViolationList& violations, const std::map<int, RuleDefInfo>& definitions,
                     bool fileLevel) {
    float penalty = 0;
    for (const auto& [line, entry] : violations) {
        const auto definition = definitions.find(entry.ruleId);
        const bool known = definition != definitions.end();
        penalty += Penalty(known ? definition->second.severity : 0, known, fileLevel);
    }
    const float score = 25.0f - penalty;
    return score < 0 ? 0.0f : score;
}

EvaluationScores FileEvaluationScores(const AnalysisRun& run) {
    const RunResults& results = run.Results();
    EvaluationScores scores;
    scores.ruleCheck = RuleCheckScore(results.fileViolations, run.RuleDefs(), true);
    scores.readability = AreaScore(results.readabilityItems.fileItems);
    scores.maintainability = AreaScore(results.maintainabilityItems.fileItems);
    scores.testability = AreaScore(results.testabilityItems.fileItems);
    // The file total is rounded to single precision before it is printed.
    scores.total = static_cast<float>(scores.ruleCheck + scores.readability + scores.maintainability +
                                      scores.testability);
    return scores;
}

EvaluationScores FunctionEvaluationScores(const AnalysisRun& run, int functionId) {
    const RunResults& results = run.Results();
    EvaluationScores scores;
    const auto violations = results.functionViolations.find(functionId);
    // No entry means no violations and earns the full 25, whereas missing threshold items earn 0.
    scores.ruleCheck =
        violations == results.functionViolations.end() ? 25.0f : RuleCheckScore(violations->second, run.RuleDefs(), false);
    scores.readability = ListScore(FunctionItems(results.readabilityItems, functionId));
    scores.maintainability = ListScore(FunctionItems(results.maintainabilityItems, functionId));
    scores.testability = ListScore(FunctionItems(results.testabilityItems, functionId));
    // Widening the first operand makes the whole sum double, so this total is not rounded to float
    // as the file total is.
    scores.total = static_cast<double>(scores.ruleCheck) + scores.readability + scores.maintainability +
                   scores.testability;
    return scores;
}

std::string BuildFileEvaluationSection(const AnalysisRun& run) {
    std::string text = "\r\n" + ReportTitleBlock(run.SourceFile(), "综合质量评估报告");
    text += "\r\n第一部分：文件总体质量评估";
    text += "\r\n" + std::string(37, '-');
    text += "\r\n\r\n\r\n";
    return text + ScoreLines(FileEvaluationScores(run));
}

std::string BuildFunctionEvaluationSection(const AnalysisRun& run) {
    std::string text = "\r\n\r\n第二部分：逐函数质量评估\r\n" + std::string(93, '-');
    const FunctionTable& functions = run.FunctionTableCopy();
    // The metrics decide which functions appear and in what order; the function table only
    // supplies the name, and an id it lacks is skipped.
    for (const auto& [id, record] : run.Results().functionMetrics) {
        const auto function = functions.find(id);
        if (function == functions.end()) continue;
        text += "\r\n\r\n\r\n函数编号：" + std::to_string(id) + "\r\n函数名称：" + ValidUtf8Text(function->second.name) +
                "\r\n\r\n" + std::string(37, '-') + "\n";
        text += ScoreLines(FunctionEvaluationScores(run, id));
    }
    return text;
}

int WriteEvaluationReport(AnalysisRun& run, bool force) {
    const std::string path = ReportFilePath(run, kEvaluationReportSuffix);
    // Tested before the text is built, so keeping an existing report costs no scoring.
    if (!force && platform::IsRegularFile(path)) return 1;
    const std::string text = BuildFileEvaluationSection(run) + BuildFunctionEvaluationSection(run);
    // A report that cannot be written fails the step.
    return WriteReportFile(path, text) ? 1 : 0;
}

AnalysisRun::Step MakeEvaluationStep() {
    // Forced, so each run of the step replaces a report left from before.
    return [](AnalysisRun& run) { return WriteEvaluationReport(run, true); };
}

}  // namespace reports
