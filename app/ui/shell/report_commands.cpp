/*
 * Maps command ids to reports through one constant table and derives paths and titles from the
 * frame's state. An empty project folder means single-file mode, which decides both where the file
 * kind comes from and how the file is named. Nothing here opens a report or changes the state.
 */
#include "app/ui/shell/report_commands.h"

#include <array>

#include "app/reports/data_sets.h"
#include "app/reports/report_file.h"
#include "app/ui/shell/frame_commands.h"
#include "model/loader/flow_data_loader.h"

namespace ui {

namespace {

// Each title text begins with the closing bracket, because ReportViewTitle puts the opening one
// before the display name.
constexpr std::array<ReportCommand, 6> kReportCommands{{
    {ID_REPORT_RULE_CHECK, ID_TB_REPORT_RULE_CHECK, reports::kRuleReportSuffix, "》规则检查分析报告"},
    {ID_REPORT_METRIC_SUMMARY, ID_TB_REPORT_METRIC_SUMMARY, reports::kMetricReportSuffix, "》度量指标汇总报告"},
    {ID_REPORT_READABILITY, ID_TB_REPORT_READABILITY, reports::kReadabilityReportSuffix, "》可读性分析报告"},
    {ID_REPORT_MAINTAINABILITY, ID_TB_REPORT_MAINTAINABILITY, reports::kMaintainabilityReportSuffix,
     "》可维护性分析报告"},
    {ID_REPORT_TESTABILITY, ID_TB_REPORT_TESTABILITY, reports::kTestabilityReportSuffix, "》可测试性分析报告"},
    {ID_REPORT_EVALUATION, ID_TB_REPORT_EVALUATION, reports::kEvaluationReportSuffix, "》综合质量分析报告"},
}};

reports::RunFolders FrameRunFolders(const FrameState& state) {
    // The frame's runs write below the program folder, as its auxfiles tree.
    return {state.projectFolderPath, state.programFolder, state.programFolder};
}

}  // namespace

// The span views a table with static lifetime, so callers may keep it and pointers to its
// elements.
std::span<const ReportCommand> ReportCommands() { return kReportCommands; }

const ReportCommand* FindReportCommand(int commandId) {
    for (const ReportCommand& report : kReportCommands) {
        // Either id finds the same entry, so menu and tool bar lead to one report.
        if (report.menuId == commandId || report.toolBarId == commandId) return &report;
    }
    return nullptr;
}

int CurrentFileKind(const FrameState& state) {
    const bool singleFile = state.projectFolderPath.empty();
    return singleFile ? state.singleFileKind : reports::GetFileKind(state.currentFilePath);
}

std::string FrameReportPath(const FrameState& state, const std::string& suffix) {
    return reports::ReportFilePath(FrameRunFolders(state), state.currentFilePath, CurrentFileKind(state), suffix);
}

std::string FormattedSourcePath(const FrameState& state) {
    return reports::GetAuxBasePath(FrameRunFolders(state), state.currentFilePath) + ".ref";
}

std::string ReportDisplayName(const FrameState& state) {
    const std::string& path = state.currentFilePath;
    if (!state.projectFolderPath.empty()) return FrameState::GetRelativePath(path, state.projectFolderPath);
    const std::size_t slash = path.rfind('/');
    // Only a forward slash separates folders here: "src/a.c" gives "a.c", and a path without one
    // is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReportViewTitle(const FrameState& state, const ReportCommand& report) {
    return "《" + ReportDisplayName(state) + report.titleText;
}

const char* ExportResultMessage(int rowsWritten) {
    // Zero and negative counts both give the message that nothing was selected.
    return rowsWritten <= 0 ? "没有选择任何数据输出" : "输出完毕！";
}

}  // namespace ui
