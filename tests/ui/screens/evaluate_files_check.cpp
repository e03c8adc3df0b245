/*
 * Drives the main frame through the evaluation of each file item in a folder and writes every
 * outcome as a tab-separated line to standard output. Message boxes and the save dialog are first
 * replaced by callbacks, so that the run needs no user. For each file the evaluation comes first,
 * then the reports and the export, which both depend on its results. One export path serves all
 * files and is cleared before each use. A mismatch appears only in the output, not in the return
 * value.
 */
#include "evaluate_files_check.h"
#include "open_tree_check.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/frame_tool_commands.h"
#include "app/ui/qt/edit_list_ctrl.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/node_ids.h"
#include "app/ui/shell/report_commands.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/modal_catcher.h"

namespace screens {

namespace {

// Written by length, so percent signs and zero bytes in a path or message pass through unchanged.
void Emit(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The lines of a text, each without its line end; a last line end opens no line.
std::vector<std::string> TextLines(const std::string& text) {
    // "a\r\n\nb\n" gives "a", "" and "b": blank lines inside the text are kept, and one carriage
    // return before a line feed is dropped.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed runs to the end of the text; start then moves past the
        // size and ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Whether the viewer shows the file's lines in order, the blank lines that open the file
// aside (the viewer starts at the first line with text).
bool ShowsTheFile(const std::string& shown, const std::string& written) {
    // Only the written side loses its opening blank lines: "\n\nA\nB\n" matches a viewer showing
    // "A\nB". A line of spaces is not empty and counts as text.
    std::vector<std::string> lines = TextLines(written);
    std::size_t firstText = 0;
    while (firstText < lines.size() && lines[firstText].empty()) ++firstText;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(firstText));
    return TextLines(shown) == lines;
}

// Counts separators plus one, so "a\r\nb" gives 2, and so does "a\r\n"; empty text gives 1. A lone
// line feed is not counted.
std::size_t ExportedLineCount(const std::string& text) {
    std::size_t lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
}

// Each report command of the selected file in the viewer, against the written file.
void CheckReports(ui::CMainFrame& frame) {
    frame.ToolCommands().UpdateCommandStates();
    for (const ui::ReportCommand& report : ui::ReportCommands()) {
        const std::string path = ui::FrameReportPath(frame.State(), report.suffix);
        const std::optional<std::string> written = platform::ReadFile(path);
        std::string verdict;
        if (!written) {
            // Tested before the command's state, so a report without a file is "missing" whether
            // or not its command is enabled.
            verdict = "missing";
        } else if (!frame.Commands().Action(report.menuId)->isEnabled()) {
            verdict = "closed";
        } else {
            std::string shown;
            const bool opened = ui_testing::CatchModal<ui::CReportViewDlg>(
                [&] { frame.Commands().Action(report.menuId)->trigger(); },
                [&](QDialog& viewer) {
                    // Copied while the viewer is still open, because the text is compared only
                    // after it has closed.
                    shown = static_cast<ui::CReportViewDlg&>(viewer).TextBox()->toPlainText().toStdString();
                });
            // An enabled command that brings up no viewer is reported as "closed" too.
            verdict = !opened ? "closed" : ShowsTheFile(shown, *written) ? "same" : "unlike";
        }
        Emit("report\t" + std::string(report.suffix) + "\t" + verdict + "\t" + path + "\n");
    }
}

// Every row of the quality page ticked and exported.
void CheckExport(ui::CMainFrame& frame, const std::string& exportPath) {
    ui::CQualityPage& page = frame.ContentView()->Sheet().qualityPage;
    const int rows = page.List()->GetItemCount();
    for (int row = 0; row < rows; ++row) page.List()->SetChecked(row, true);
    // Removes the previous file's export, so that a command that writes nothing shows up as "none"
    // instead of an old line count.
    platform::RemoveFile(exportPath);
    frame.ToolCommands().UpdateCommandStates();
    frame.Commands().Action(ui::ID_TOOL_EXPORT_VIOLATIONS)->trigger();
    const std::optional<std::string> exported = platform::ReadFile(exportPath);
    Emit("export\t" + std::to_string(rows) + "\t" + (exported ? std::to_string(ExportedLineCount(*exported)) : "none") + "\n");
}

}  // namespace

int EvaluateFilesCheck(ui::CVexmorApp& application, const std::string& program, const std::string& folder) {
    ui::CMainFrame* shown = ShowCheckFrame(application, program);
    if (shown == nullptr) return 1;
    ui::CMainFrame& frame = *shown;
    // Set before the folder is opened, so messages that come up while opening are printed as well.
    auto tell = [](const std::string& text) { Emit("message\t" + text + "\n"); };
    frame.AnalysisHost().SetTeller(tell);
    frame.ToolCommands().SetTeller(tell);
    frame.ContentView()->Sheet().qualityPage.SetTeller(tell);
    // The process id keeps runs going on at the same time from sharing a file.
    const std::string exportPath = platform::JoinPath(QDir::tempPath().toStdString(),
                                                      "kelvo_evaluate_export." + std::to_string(QCoreApplication::applicationPid()) + ".txt");
    // The path is captured by value, since the page can hold the chooser longer than this function
    // runs.
    frame.ContentView()->Sheet().qualityPage.SetSaveChooser([exportPath] { return exportPath; });
    if (!OpenFolderShowingTree(frame, folder)) return 1;

    ui::CFileTree& tree = *frame.FileTreePane();
    const ui::ProjectTree& project = tree.Project();
    for (int item = 0; item < static_cast<int>(project.Items().size()); ++item) {
        const int id = project.Item(item).id;
        if (!ui::node_ids::IsFileNode(id)) continue;
        // The same index addresses the project's item and its widget. Handling events afterwards
        // lets queued reactions to the selection run before the evaluation.
        tree.setCurrentItem(tree.WidgetItem(item));
        QCoreApplication::processEvents();
        const auto path = project.nodePaths.find(id);
        Emit("file\t" + std::to_string(id) + "\t" + (path == project.nodePaths.end() ? "" : path->second) + "\n");
        frame.ToolCommands().UpdateCommandStates();
        QElapsedTimer clock;
        clock.start();
        // The time measured includes opening and closing the viewer, not the analysis alone.
        const bool reportShown = ui_testing::CatchModal<ui::CReportViewDlg>(
            [&] { frame.Commands().Action(ui::ID_QUALITY_EVALUATE)->trigger(); }, [](QDialog&) {});
        Emit("evaluate\t" + std::to_string(clock.elapsed()) + "\t" + (reportShown ? "shown" : "none") + "\n");
        CheckReports(frame);
        CheckExport(frame, exportPath);
        // Finished files stay in the output even if a later one brings the program down.
        std::fflush(stdout);
    }
    platform::RemoveFile(exportPath);
    return 0;
}

}  // namespace screens
