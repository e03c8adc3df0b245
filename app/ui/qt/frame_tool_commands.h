#pragma once
// The main frame's report, viewer, export, evaluation and settings commands: their handlers
// and their enable rules (command_enable.h), re-evaluated whenever a menu opens and on a
// short timer, as the frame's idle update would, so a report a run just wrote enables its
// command.
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/shell/command_enable.h"

namespace ui {

class CMainFrame;
class CSrcViewDlg;
class FrameCommandSet;

class FrameToolCommands : public QObject {
public:
    // The export of the quality page's ticked rows through its save dialog: the number
    // written, or nothing when the dialog was cancelled or the file could not be written
    // (the page has told the user).
    using ViolationExporter = std::function<std::optional<int>()>;
    // Runs the evaluation of the frame's current file and returns when the run has ended:
    // true when it ended with its reports written.
    using FileEvaluation = std::function<bool()>;

    explicit FrameToolCommands(CMainFrame& frame);
    ~FrameToolCommands() override;

    // Gives every command of this set its handler.
    void Connect(FrameCommandSet& commands);
    // Enables or disables each of them by its rule.
    void UpdateCommandStates();
    TreeQueries Queries() const;

    void OnReport(const ReportCommand& report);
    void OnViewFormattedCode();
    void OnExportViolations();
    void OnViewParseFailures();
    void OnQualityEvaluate();
    void OnSetBasic();
    void OnSetRulesCpp();
    void OnSetThresholds();

    // The formatted-source viewer, made on first use; null before.
    CSrcViewDlg* FormattedSourceViewer() const { return sourceViewer; }
    // Replaces the export to the frame's quality page.
    void SetViolationExporter(ViolationExporter exporter) { violationExporter = std::move(exporter); }
    // Replaces the run behind the analysis dialog.
    void SetFileEvaluation(FileEvaluation evaluation) { fileEvaluation = std::move(evaluation); }
    // Test seam: a teller instead of message boxes.
    void SetTeller(std::function<void(const std::string&)> tell) { teller = std::move(tell); }

    static constexpr const char* kRulesSavedStatus = "规则设置已保存，下次打开工程时生效。";

private:
    void Tell(const std::string& text);
    // The evaluation behind the analysis dialog; its results go to the selection's pages.
    bool RunEvaluation();

    CMainFrame& frame;
    FrameCommandSet* commandSet = nullptr;
    std::vector<int> managedIds;
    QTimer updateTimer;
    CSrcViewDlg* sourceViewer = nullptr;
    ViolationExporter violationExporter;
    FileEvaluation fileEvaluation;
    std::function<void(const std::string&)> teller;
};

}  // namespace ui
