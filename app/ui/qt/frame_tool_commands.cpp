/*
 * Runs the frame's report, viewer, export, evaluation and settings commands and keeps their
 * actions enabled or disabled by rule. Connect must come first: it registers the handlers, records
 * their ids and starts the timer. From then on UpdateCommandStates asks the rule for each recorded
 * id, using the frame's state and a snapshot of the tree and active page. The handlers read that
 * same state when they run, so they act on the project open at that moment.
 */
#include "app/ui/qt/frame_tool_commands.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include "app/reports/analysis_run.h"
#include "app/ui/qt/basic_set_dlg.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/rule_set_dlg.h"
#include "app/ui/qt/src_view_dlg.h"
#include "app/ui/qt/threshold_dlg.h"
#include "app/ui/shell/evaluation_run.h"
#include "app/ui/shell/report_commands.h"
#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/selection_controller.h"
#include "app/ui/shell/vexmor_doc.h"

namespace ui {

namespace {

constexpr int kUpdateIntervalMs = 250;
constexpr int kCppLanguage = 100;

}  // namespace

// The timer is only prepared here; Connect starts it, once there are commands to update.
FrameToolCommands::FrameToolCommands(CMainFrame& frame) : frame(frame) {
    updateTimer.setInterval(kUpdateIntervalMs);
    connect(&updateTimer, &QTimer::timeout, this, &FrameToolCommands::UpdateCommandStates);
}

FrameToolCommands::~FrameToolCommands() = default;

void FrameToolCommands::Connect(FrameCommandSet& commands) {
    commandSet = &commands;
    auto handle = [this, &commands](int id, std::function<void()> handler) {
        commands.Handle(id, std::move(handler));
        // Recording the id is what puts a command under the enable rules; one handled elsewhere is
        // never touched by UpdateCommandStates.
        managedIds.push_back(id);
    };
    for (const ReportCommand& report : ReportCommands()) {
        // The handler keeps a reference to the table's entry, not a copy, so the report table must
        // outlive the connections.
        for (int id : {report.menuId, report.toolBarId}) handle(id, [this, &report] { OnReport(report); });
    }
    for (int id : {ID_VIEW_FORMATTED_CODE, ID_TB_FORMATTED_CODE}) handle(id, [this] { OnViewFormattedCode(); });
    for (int id : {ID_QUALITY_EVALUATE, ID_TB_QUALITY_EVALUATE}) handle(id, [this] { OnQualityEvaluate(); });
    for (int id : {ID_TOOL_EXPORT_VIOLATIONS, ID_TB_EXPORT_VIOLATIONS}) handle(id, [this] { OnExportViolations(); });
    // The tool-bar twin shares the menu command's handler, as every other twin does.
    for (int id : {ID_VIEW_PARSE_FAILURES, ID_TB_PARSE_FAILURES}) handle(id, [this] { OnViewParseFailures(); });
    for (int id : {ID_SET_BASIC, ID_TB_SET_BASIC}) handle(id, [this] { OnSetBasic(); });
    for (int id : {ID_SET_RULES_CPP, ID_TB_SET_RULES_CPP}) handle(id, [this] { OnSetRulesCpp(); });
    for (int id : {ID_SET_THRESHOLDS, ID_TB_SET_THRESHOLDS}) handle(id, [this] { OnSetThresholds(); });
    // A menu opened between two ticks would otherwise show states up to 250 ms old.
    for (QMenu* menu : commands.TopMenus()) connect(menu, &QMenu::aboutToShow, this, &FrameToolCommands::UpdateCommandStates);
    // Handle has just enabled every one of these actions, so the rules are applied at once and not
    // left to the first tick.
    UpdateCommandStates();
    updateTimer.start();
}

// Without a tree the node id is -1, and without a content view the page index is -1, so the rules
// can be asked before a project is open.
TreeQueries FrameToolCommands::Queries() const {
    TreeQueries queries;
    const CFileTree* tree = frame.NavigationTree();
    queries.hasTree = tree != nullptr;
    queries.currentNodeId = tree != nullptr ? tree->GetCurrentNodeId() : -1;
    queries.activePageIndex = frame.ContentView() != nullptr ? frame.ContentView()->GetActiveIndex() : -1;
    return queries;
}

void FrameToolCommands::UpdateCommandStates() {
    if (commandSet == nullptr) return;
    const TreeQueries queries = Queries();
    // Action cannot return null here: each recorded id went through Handle, which throws on an
    // unknown one.
    for (int id : managedIds) commandSet->Action(id)->setEnabled(IsCommandEnabled(id, frame.State(), queries));
}

void FrameToolCommands::OnReport(const ReportCommand& report) {
    CReportViewDlg viewer(&frame);
    viewer.SetReportPath(FrameReportPath(frame.State(), report.suffix));
    viewer.SetTitle(ReportViewTitle(frame.State(), report));
    viewer.exec();
}

void FrameToolCommands::OnViewFormattedCode() {
    const std::string path = FormattedSourcePath(frame.State());
    // One viewer is made, owned by the frame, and used again for later requests. The path is set
    // before the first show; afterwards the window already exists, so the new path needs an
    // explicit LoadFile, and the window is restored if minimised and brought to the front.
    if (sourceViewer == nullptr) {
        sourceViewer = new CSrcViewDlg(&frame);
        sourceViewer->filePath = path;
        sourceViewer->show();
        return;
    }
    sourceViewer->filePath = path;
    sourceViewer->LoadFile();
    sourceViewer->showNormal();
    sourceViewer->setEnabled(true);
    sourceViewer->raise();
    sourceViewer->activateWindow();
}

void FrameToolCommands::OnExportViolations() {
    // The page's save dialog asks before an existing file is replaced.
    CQualityPage& page = frame.ContentView()->Sheet().qualityPage;
    const std::optional<int> written = violationExporter ? violationExporter() : page.ExportWithDialog();
    // A cancelled dialog says nothing; a file that could not be written the page has named.
    if (written) Tell(ExportResultMessage(*written));
}

void FrameToolCommands::OnViewParseFailures() {
    CParseFailDlg failed(&frame);
    failed.SetFailedFiles(frame.State().failedFiles, frame.State().failureReasons);
    failed.exec();
}

void FrameToolCommands::OnQualityEvaluate() {
    // The action's state can be a tick old, so the rule is asked again before a run starts.
    if (!IsQualityEvaluateEnabled(frame.State(), Queries())) return;
    const bool ended = fileEvaluation ? fileEvaluation() : RunEvaluation();
    // Updated before the report opens, because OnReport blocks until its viewer is closed.
    UpdateCommandStates();
    // A run that failed or was stopped may have left an older report: it is not shown.
    if (ended) OnReport(*FindReportCommand(ID_REPORT_EVALUATION));
}

// Returns true only when the analysis host reports success. On an unreadable catalogue or an
// unsuccessful run it returns false before the selection takes anything, so the pages keep their
// earlier results.
bool FrameToolCommands::RunEvaluation() {
    const ProjectTree& tree = frame.NavigationTree()->Project();
    // Without its catalogue the evaluation would score the file as if it broke no rule.
    const app::rules::RuleCatalogue& catalogue = tree.CatalogueFor(CurrentFileKind(frame.State()));
    if (!catalogue.Readable()) {
        Tell("<<" + frame.State().currentFilePath + ">>综合质量分析失败！" + catalogue.FailureText());
        return false;
    }
    reports::AnalysisRun run;
    ConfigureEvaluationRun(run, frame.State(), tree);
    if (!frame.AnalysisHost().RunAnalysis(run, EvaluationRequest(frame.State(), Queries().currentNodeId))) return false;
    // The run checked the file as a selection's run does: the pages show what it found.
    frame.Selection().TakeFileRun(frame.State().currentFilePath, run);
    return true;
}

void FrameToolCommands::OnSetBasic() {
    FrameState& state = frame.State();
    CBasicSetDlg dialog(state.settings, state.programFolder, &frame);
    // The frame takes back all eight values, so the next open and run use what was saved.
    if (dialog.exec() != QDialog::Accepted) return;
    state.settings = dialog.Values();
    // The selection's runs read the report boxes and the path limit from here on too.
    SelectionSettings selection = frame.Selection().Settings();
    selection.settings = state.settings;
    frame.Selection().SetSettings(std::move(selection));
}

void FrameToolCommands::OnSetRulesCpp() {
    CRuleSetDlg dialog(frame.State().programFolder, kCppLanguage, &frame);
    // Only the status bar changes here: the open tree keeps the rules it was loaded with, and the
    // text tells the user that the new ones apply from the next open.
    if (dialog.exec() == QDialog::Accepted) frame.statusBar()->showMessage(QString::fromUtf8(kRulesSavedStatus));
}

void FrameToolCommands::OnSetThresholds() {
    CThresholdDlg dialog(frame.State().programFolder, &frame);
    // The result is not needed, as nothing is taken back into the frame's state, unlike in
    // OnSetBasic.
    dialog.exec();
}

// With a teller set no message box appears, so a handler can run without waiting for a click.
void FrameToolCommands::Tell(const std::string& text) {
    if (teller) {
        teller(text);
        return;
    }
    QMessageBox::information(&frame, QString::fromUtf8(kApplicationName), QString::fromStdString(text));
}

}  // namespace ui
