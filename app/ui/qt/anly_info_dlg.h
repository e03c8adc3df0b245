#pragma once
// The analysis dialog ("ANLYINFOWINDOW"): every analysis of a selection runs behind it. It
// registers its title before the run starts, so every message of the worker, metrikon and
// pathwork reaches it, and shows the run's AnalysisLog: the log, the current file and
// function, and the minutes since it opened (a 60 s timer). The done message closes it with
// OK. "强行退出", Escape and the close box give the run up: the dialog asks the run to stop
// and keeps its loop running until the worker has ended, because the worker may still send
// to this window and the run's destructor joins it; then it ends without OK.
#include <QDialog>
#include <QTimer>
#include <string>

#include "app/reports/analysis_log.h"
#include "app/reports/analysis_run.h"
#include "platform/window_registry.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class CAnlyInfoDlg : public QDialog {
public:
    static constexpr int kMinuteMilliseconds = 60000;

    explicit CAnlyInfoDlg(reports::AnalysisRun& run, QWidget* parent = nullptr);
    ~CAnlyInfoDlg() override;

    // Starts the run and shows the dialog until it ends: Accepted at the done message,
    // Rejected when the run was given up or ended without one and the user closed it.
    int RunAnalysis();
    // What "强行退出" does.
    void ForceExit();
    // What the minute timer does.
    void AddMinute();

    const reports::AnalysisLog& Log() const { return log; }
    QPlainTextEdit* LogBox() const { return logBox; }
    QLineEdit* CurrentFileBox() const { return currentFileBox; }
    QLineEdit* CurrentFunctionBox() const { return currentFunctionBox; }
    QLineEdit* MinutesBox() const { return minutesBox; }
    QPushButton* ForceExitButton() const { return forceExitButton; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    long Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
    void ShowState();
    // Shows the log's text, as setting the whole text would show it.
    void ShowLog(const std::string& text);
    // Ends without OK once the worker has ended.
    void EndWhenWorkerEnded();

    reports::AnalysisRun& run;
    reports::AnalysisLog log;
    QPlainTextEdit* logBox;
    std::string shownLog;  // the log text logBox shows
    QLineEdit* currentFileBox;
    QLineEdit* currentFunctionBox;
    QLineEdit* minutesBox;
    QPushButton* forceExitButton;
    QTimer minuteTimer;
    QTimer endPoll;
    platform::WindowHandle handle = 0;
    bool givenUp = false;
    bool ended = false;
};

}  // namespace ui
