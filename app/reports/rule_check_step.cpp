#include "app/reports/rule_check_step.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "app/reports/record_location.h"
#include "app/reports/report_file.h"
#include "app/reports/report_text.h"
#include "app/reports/severity_word.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace reports {

namespace {

constexpr const char* kCrLf = "\r\n";
const std::string kHyphenLine(137, '-');
const std::string kStopLine(138, '.');
// The columns of a table: the formatted line, the list's key, is wide enough for a line of
// millions with a blank after it; the source place FILE:LINE stands before the message.
constexpr const char* kTableHead = "   序号\t 行号\t\t级别    规则内容\t\t\t\t\t 规则出处\t\t       位置\t\t\t 提示";
constexpr std::size_t kLineColumn = 8;

constexpr std::uintptr_t kRuleCheckProgress = 9;
constexpr std::uintptr_t kClassPartsProgress = 10;
constexpr std::uintptr_t kFunctionProgress = 11;

void AppendStarLine(std::string& text) {
    text += kCrLf;
    text.append(11, ' ');
    text.append(72, '*');
    text += '\n';
}

// The heading of one namespace, class or function section: number, name, hyphen line.
void AppendSectionHeading(std::string& text, const char* numberLabel, int number, const char* nameLabel,
                          const std::string& name) {
    text += kCrLf;
    text += numberLabel;
    text += std::to_string(number);
    text += kCrLf;
    text += nameLabel;
    AppendValidUtf8Text(text, name);
    text += kCrLf;
    text += kHyphenLine;
}

// A number's digits and the spaces that fill its column (digits take one column each).
void AppendPaddedNumber(std::string& text, int value, std::size_t width) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    text.append(digits, static_cast<std::size_t>(length));
    if (static_cast<std::size_t>(length) < width) text.append(width - static_cast<std::size_t>(length), ' ');
}

}  // namespace

std::string RuleCheckStep::ReportPath() const {
    std::string path = GetAuxBasePath(run.Folders(), run.SourceFile());
    if (run.FileKind() == CFlowDataLoader::kFileKindHeader) path += "_h";
    return path + "_vrr_rep.txt";
}

bool RuleCheckStep::HasNamespaceAndClassParts() const {
    return run.FileKind() == CFlowDataLoader::kFileKindCpp || run.FileKind() == CFlowDataLoader::kFileKindJava;
}

int RuleCheckStep::WriteRuleCheckReport(bool force) {
    const std::string path = ReportPath();
    if (!force && platform::IsRegularFile(path)) return 0;
    run.Post(platform::WM_ANLY_PROGRESS, kRuleCheckProgress, 0);
    RunFileRuleCheck();
    run.Post(platform::WM_ANLY_PROGRESS, kRuleCheckProgress, 1);
    std::string text;
    text.reserve(ExpectedReportBytes());
    AppendFileRuleSection(text);
    run.Post(platform::WM_ANLY_PROGRESS, kRuleCheckProgress, 2);
    if (HasNamespaceAndClassParts()) {
        AppendNamespaceRuleSection(text);
        AppendClassRuleSection(text);
        run.Post(platform::WM_ANLY_PROGRESS, kClassPartsProgress, 0);
    }
    AppendFunctionRuleSection(text);
    if (run.Mode() != AnalysisRun::kReportFileMode) return 1;
    // A report that cannot be written is a failed step, not a success.
    return platform::ReplaceFile(path, text) ? 1 : 0;
}

// Room for a row per parser violation and a heading per function, so that a report of
// megabytes is not copied again each time it outgrows its buffer.
std::size_t RuleCheckStep::ExpectedReportBytes() const {
    constexpr std::size_t kRowBytes = 320;
    constexpr std::size_t kSectionBytes = 480;
    const app::rules::RuleEngineInputs& inputs = engine.Inputs();
    const std::size_t rows = inputs.vioMap.size() + inputs.vioMap2.size();
    const std::size_t sections = run.FunctionTableCopy().size() + run.ClassTable().size() + inputs.namespaceMap.size();
    return rows * kRowBytes + sections * kSectionBytes + 4096;
}

bool RuleCheckStep::RunFileRuleCheck() {
    run.ChangeFileKind(GetFileKind(run.SourceFile()));
    if (ruleCheckDone) return true;
    // The run's data set serves when there is one: loading the file's tables again would cost
    // as much as the rest of the step. This step is its last reader, so its tables are moved
    // into the engine rather than copied.
    std::unique_ptr<CFlowDataLoader> loader = run.TakeDataSet();
    if (!loader) loader = LoadFileDataSet(run.Folders(), run.SourceFile());
    if (!loader) return true;
    loader->LoadVioFile(GetAuxBasePath(run.Folders(), run.SourceFile()));
    app::rules::RuleEngineInputs inputs;
    app::rules::TakeLoaderTables(std::move(*loader), inputs);
    inputs.fileKind = run.FileKind();
    inputs.appFolder = run.Folders().programFolder;
    inputs.projectFolder = run.Folders().projectFolder;
    inputs.sourceFile = run.SourceFile();
    inputs.outputFolder = run.Folders().outputFolder;
    inputs.pathLimit = run.MaxPathCount();
    inputs.selectedRules = run.SelectedRules();
    inputs.thresholds = run.Thresholds();
    inputs.functionMetrics = run.MutableResults().functionMetrics;
    engine.Fill(std::move(inputs));
    ruleCheckDone = true;
    return true;
}

void RuleCheckStep::AppendFileRuleSection(std::string& text) {
    ViolationList violations = engine.CheckFile();
    AppendStarLine(text);
    text += kCrLf;
    text.append(24, ' ');
    text += "《";
    AppendValidUtf8Text(text, run.SourceFile());
    text += "》规则检查报告\n";
    AppendStarLine(text);
    text += "\r\n\r\n第一部分：文件总体规则检查\r\n";
    text += kHyphenLine;
    AppendViolationTable(violations, text);
    text += kCrLf;
    text += kHyphenLine;
    run.MutableResults().fileViolations = std::move(violations);
}

// One section per namespace id, for the first record of that id in key order: the bodies
// of a reopened namespace share the id and would otherwise repeat its violations.
void RuleCheckStep::AppendNamespaceRuleSection(std::string& text) {
    text += "\r\n\r\n\r\n第二部分：命名空间总体违反质量规则报告\r\n";
    text += kHyphenLine;
    std::set<int> shown;
    int number = 0;
    for (const auto& [key, space] : engine.Inputs().namespaceMap) {
        if (!shown.insert(space.namespaceId).second) continue;
        AppendSectionHeading(text, "命名空间序号：", ++number, "命名空间名称：", space.name);
        ViolationList violations;
        if (run.FileKind() != CFlowDataLoader::kFileKindJava) violations = engine.CheckNamespace(space.namespaceId);
        AppendViolationTable(violations, text);
        run.MutableResults().namespaceViolations.emplace(space.namespaceId, std::move(violations));
    }
}

void RuleCheckStep::AppendClassRuleSection(std::string& text) {
    text += "\r\n\r\n\r\n第二部分：类总体违反质量规则报告\r\n";
    text += kHyphenLine;
    int number = 0;
    for (const auto& [classId, info] : run.ClassTable()) {
        run.ShowLastClassName(info.className);
        AppendSectionHeading(text, "类序号：", ++number, "类名称：", info.className);
        ViolationList violations = run.FileKind() == CFlowDataLoader::kFileKindJava ? engine.CheckJavaClass(classId)
                                                                                   : engine.CheckCppClass(classId);
        AppendViolationTable(violations, text);
        run.MutableResults().classViolations.emplace(classId, std::move(violations));
    }
}

void RuleCheckStep::AppendFunctionRuleSection(std::string& text) {
    text += run.ClassTable().empty() ? "\r\n\r\n\r\n第二部分：逐函数规则检查汇总\r\n"
                                     : "\r\n\r\n\r\n第三部分：逐函数规则检查汇总\r\n";
    text += kHyphenLine;
    text += '\n';
    auto& functionViolations = run.MutableResults().functionViolations;
    functionViolations.clear();
    engine.SetFileKind(run.FileKind());
    int number = 0;
    for (const auto& [functionId, function] : run.FunctionTableCopy()) {
        if (functionId >= kFirstHeaderFunctionId) continue;  // inline functions of headers
        AppendSectionHeading(text, "函数序号：", ++number, "函数名称：", function.name);
        ViolationList violations = engine.CheckFunction(functionId);
        AppendViolationTable(violations, text);
        functionViolations.emplace(functionId, std::move(violations));
        run.Post(platform::WM_ANLY_PROGRESS, kFunctionProgress, functionId);
        if (run.StopRequested()) break;
    }
}

std::string RuleCheckStep::FormatViolationTable(const ViolationList& list) const {
    std::string text;
    AppendViolationTable(list, text);
    return text;
}

const std::string& RuleCheckStep::RuleColumns(int ruleId, const RuleDefInfo& rule) const {
    auto [found, added] = ruleColumns.try_emplace(ruleId);
    if (added) {
        found->second = PadToDisplayWidth(SeverityWord(rule.severity), 10) +
                        PadToDisplayWidth(ValidUtf8Text(rule.header), 50) +
                        PadToDisplayWidth(ValidUtf8Text(rule.source), 30);
    }
    return found->second;
}

// Appended piece by piece: a file's table can hold tens of thousands of rows.
void RuleCheckStep::AppendViolationTable(const ViolationList& list, std::string& text) const {
    text += kCrLf;
    text += kTableHead;
    text += kCrLf;
    text += kHyphenLine;
    int number = 0;
    for (const auto& [line, entry] : list) {
        ++number;
        const auto definition = run.RuleDefs().find(entry.ruleId);
        if (definition == run.RuleDefs().end()) continue;
        text += kCrLf;
        text += "   ";
        AppendPaddedNumber(text, number, 6);
        AppendPaddedNumber(text, line, kLineColumn);
        text += RuleColumns(entry.ruleId, definition->second);
        text += ' ';
        AppendValidUtf8Text(text, RecordLocation(entry, run.SourceFile(), run.Folders().projectFolder));
        text += ' ';
        AppendValidUtf8Text(text, entry.message);
        text += kCrLf;
        text += kStopLine;
        text += '\n';
    }
}

AnalysisRun::Step MakeRuleCheckStep() {
    auto step = std::make_shared<std::unique_ptr<RuleCheckStep>>();
    return [step](AnalysisRun& run) {
        if (!*step) *step = std::make_unique<RuleCheckStep>(run);
        return (*step)->WriteRuleCheckReport(true);
    };
}

}  // namespace reports
