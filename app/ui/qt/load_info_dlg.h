#pragma once
// The loading dialog ("LOADINFOWINDOW"): shows a loading run's log, the file under way and
// the number of files parsed. It registers its title before the run starts, so every
// message of the worker and of srcparse reaches it; at WM_ANLY_DONE it ends the run
// (LoadingRun::Finish), names the damaged documents set aside and the documents it could not
// save, and closes with OK. The file-count limit's message shows on the GUI thread while the
// worker waits. The close box asks, then stops the run between two files; a stopped run does
// not end with OK.
//
// A load sends tens of thousands of messages (the reformatter alone one per few lines). The
// dialog answers srcparse's progress at once (LoadLog::AnswerSentAtOnce), so the worker goes
// on while the GUI thread takes the messages in batches, in order, one wake-up per batch; the
// worker waits only for the errors and the end of reformatting, whose handling it needs.
// Every message enters the log as it is handled, but the controls show it at most every
// kShowInterval milliseconds and at the run's end, since laying out the controls per message
// cost the load several times the parse's own time.
#include <QDialog>
#include <QTimer>
#include <string>

#include "app/project/loading_run.h"
#include "platform/window_registry.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui {

class CLoadInfoDlg : public QDialog {
public:
    static constexpr const char* kStopQuestion = "停止装载？已装载的文件保留在项目中。";
    static constexpr int kShowInterval = 100;

    CLoadInfoDlg(project::LoadingRun& run, QWidget* parent = nullptr);
    ~CLoadInfoDlg() override;

    // Starts the run and shows the dialog until the run ends: QDialog::Accepted when it ran
    // to its end, Rejected when it could not start or was stopped.
    int RunLoading();
    // Why the run could not start; empty when it started.
    const std::string& StartRefusal() const { return startRefusal; }
    // The message shown at the end about damaged and unsaved documents; empty when none.
    const std::string& DocumentNotice() const { return documentNotice; }
    // Asks the run to stop (what the close box does once confirmed).
    void StopLoading();

    // Test seams: replace the message boxes (the confirmation answers true to stop).
    void SetAsker(std::function<bool(const std::string&)> ask) { asker = std::move(ask); }
    void SetTeller(std::function<void(const std::string&)> tell) { teller = std::move(tell); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    long Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
    long OnAnlyDone();
    void ShowState();
    // The controls show the log at the next interval's end.
    void ShowSoon();
    void ShowLog(const std::string& log);
    void Tell(const std::string& text);

    project::LoadingRun& run;
    QPlainTextEdit* logBox;
    QLineEdit* currentFileBox;
    QLineEdit* countBox;
    QTimer showTimer;
    platform::WindowHandle handle = 0;
    std::string startRefusal;
    std::string documentNotice;
    std::string shownLog;  // the log text the box shows
    bool stopAsked = false;
    bool ended = false;
    std::function<bool(const std::string&)> asker;
    std::function<void(const std::string&)> teller;
};

}  // namespace ui
