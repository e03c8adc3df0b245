#pragma once
// The six report commands of the 评估结果 menu and the paths and titles the frame's
// viewer commands show: each report's menu and tool-bar command, the suffix of its file
// and the title text after the file's display name. The report path is the one the file
// run wrote, taken from reports::ReportFilePath, so the commands find what a run made.
#include <span>
#include <string>

#include "app/ui/shell/frame_state.h"

namespace ui {

struct ReportCommand {
    int menuId;
    int toolBarId;
    const char* suffix;
    const char* titleText;
};

// The six reports in menu order.
std::span<const ReportCommand> ReportCommands();
// The report whose menu or tool-bar command has the id; null for any other command.
const ReportCommand* FindReportCommand(int commandId);

// The kind of the frame's current file: the one chosen in file mode, else its extension's.
// A run of the file and the path of its reports both take it.
int CurrentFileKind(const FrameState& state);
// The report of the frame's current file: the aux base path of the current file below the
// project folder (none for a single file), "_h" for a header single-file project, the
// suffix.
std::string FrameReportPath(const FrameState& state, const std::string& suffix);
// The formatted source (".ref") of the current file; never with "_h".
std::string FormattedSourcePath(const FrameState& state);
// The current file as a viewer title names it: below the project folder for a folder
// project (a file outside it whole), the file name for a single file.
std::string ReportDisplayName(const FrameState& state);
// "《" + display name + the report's title text.
std::string ReportViewTitle(const FrameState& state, const ReportCommand& report);

// The message after an export of the quality page's ticked rows.
const char* ExportResultMessage(int rowsWritten);

}  // namespace ui
