/*
 * Runs a load behind a modal dialog and shows its progress. RunLoading starts the run and enters
 * exec; messages then arrive in Handle, which passes them to the run's log and schedules a
 * showing, until WM_ANLY_DONE leads to OnAnlyDone, which finishes the run and closes the dialog.
 * Closing by the user merely requests a stop, so the dialog stays until that end message. The
 * flags ended and stopAsked decide both the result and whether closing still asks.
 */
#include "app/ui/qt/load_info_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "app/ui/qt/gui_dispatcher.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/qt/vexmor_app.h"
#include "platform/messages.h"

namespace ui {

namespace {

QString Shown(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Gives the heading followed by one path per line, or an empty string without paths, so the caller
// can test for something to say.
std::string NamedList(const char* heading, const std::vector<std::string>& paths) {
    std::string text;
    if (paths.empty()) return text;
    text = heading;
    for (const std::string& path : paths) text += "\n" + path;
    return text;
}

}  // namespace

CLoadInfoDlg::CLoadInfoDlg(project::LoadingRun& loading, QWidget* parent)
    : QDialog(parent), run(loading), logBox(new QPlainTextEdit), currentFileBox(new QLineEdit), countBox(new QLineEdit) {
    setWindowTitle(QString::fromUtf8(platform::kLoadInfoWindow));
    setFont(WidgetFont());
    logBox->setReadOnly(true);
    logBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    currentFileBox->setReadOnly(true);
    countBox->setReadOnly(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("当前文件：")), 0, 0, Qt::AlignRight);
    layout->addWidget(currentFileBox, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("已经解析文件个数：")), 1, 0, Qt::AlignRight);
    layout->addWidget(countBox, 1, 1);
    layout->addWidget(logBox, 2, 0, 1, 2);
    resize(DialogUnitsToPixels(*this, 254, 208));
    showTimer.setSingleShot(true);
    showTimer.setInterval(kShowInterval);
    connect(&showTimer, &QTimer::timeout, this, [this] { ShowState(); });
    std::shared_ptr<platform::Dispatcher> dispatcher;
    // The dispatcher stays null when the application object is not a CVexmorApp.
    if (auto* app = dynamic_cast<CVexmorApp*>(QCoreApplication::instance())) dispatcher = app->Dispatcher();
    // Registered once the controls and the timer are set up, because the handler uses them.
    handle = platform::RegisterWindow(
        platform::kLoadInfoWindow,
        [this](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) { return Handle(msg, wParam, lParam); },
        dispatcher,
        [this](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
            return run.Log().AnswerSentAtOnce(msg, wParam, lParam);
        });
    // The worker waits while the message shows on the GUI thread.
    run.SetLimitConfirmation([this](const std::string& text) {
        // The call blocks until Tell returns, so it must come from another thread than the
        // dialog's: on the same thread it would wait for itself.
        QMetaObject::invokeMethod(this, [this, text] { Tell(text); }, Qt::BlockingQueuedConnection);
    });
}

// The registered handlers capture this, so they are removed before the members go.
CLoadInfoDlg::~CLoadInfoDlg() { platform::UnregisterWindow(handle); }

int CLoadInfoDlg::RunLoading() {
    startRefusal = run.Start();
    if (!startRefusal.empty()) {
        // Finish is called for a refused start too; the dialog is then not shown at all.
        run.Finish();
        return QDialog::Rejected;
    }
    ShowState();
    exec();
    // exec ends only at WM_ANLY_DONE, after Finish: the worker has ended.
    return ended && !stopAsked ? QDialog::Accepted : QDialog::Rejected;
}

long CLoadInfoDlg::Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg == platform::WM_ANLY_DONE) return OnAnlyDone();
    const long result = run.Log().Handle(msg, wParam, lParam);
    ShowSoon();
    return result;
}

void CLoadInfoDlg::ShowSoon() {
    // A running timer is left alone, since restarting it per message would put the showing off for
    // as long as messages keep coming. Messages at 0, 30 and 90 ms share one showing at about 100
    // ms.
    if (!showTimer.isActive()) showTimer.start();
}

long CLoadInfoDlg::OnAnlyDone() {
    run.Finish();
    // Set before Tell, whose message box runs its own event loop: a close request arriving
    // meanwhile is then ignored.
    ended = true;
    showTimer.stop();
    ShowState();
    if (const auto& documents = run.Documents()) {
        const std::string damaged = NamedList("项目文件已损坏，原文件另存为：", documents->DamagedCopies());
        const std::string unsaved = NamedList("项目文件无法保存：", documents->FailedSaves());
        // The blank line goes in only between two lists; with one of them empty the other stands
        // alone.
        documentNotice = damaged + (damaged.empty() || unsaved.empty() ? "" : "\n\n") + unsaved;
        if (!documentNotice.empty()) Tell(documentNotice);
    }
    if (stopAsked) {
        // Calls the base class's done directly, because reject is overridden here to ask the user.
        QDialog::done(QDialog::Rejected);
    } else {
        accept();
    }
    return 1;
}

void CLoadInfoDlg::ShowState() {
    // This showing covers whatever a pending one would have shown.
    showTimer.stop();
    ShowLog(run.Log().LogText());
    logBox->verticalScrollBar()->setValue(logBox->verticalScrollBar()->maximum());
    currentFileBox->setText(Shown(run.Log().CurrentFileText()));
    countBox->setText(QString::number(run.Log().AnalysedFileCount()));
}

// Between two showings the log grows by lines at its top (or, rarely, is replaced): only the
// new text enters the box, since laying the whole log out again would cost far more.
void CLoadInfoDlg::ShowLog(const std::string& log) {
    // With "b\n" shown and "a\nb\n" as the new log, added is "a\n". While nothing has been shown
    // yet, the whole log counts as added on top.
    const bool addedOnTop = log.size() > shownLog.size() && log.ends_with(shownLog);
    const bool addedBelow = log.size() > shownLog.size() && log.starts_with(shownLog);
    const std::string added = addedOnTop    ? log.substr(0, log.size() - shownLog.size())
                              : addedBelow ? log.substr(shownLog.size())
                                           : std::string();
    // A line end split between the old text and the new is laid out again as a whole.
    const bool splitLineEnd = addedOnTop ? added.back() == '\r' && shownLog.starts_with('\n')
                                         : addedBelow && shownLog.ends_with('\r') && added.front() == '\n';
    if ((addedOnTop || addedBelow) && !splitLineEnd) {
        // A cursor of its own leaves the user's selection in the box from being overwritten by the
        // insertion.
        QTextCursor cursor(logBox->document());
        cursor.movePosition(addedOnTop ? QTextCursor::Start : QTextCursor::End);
        cursor.insertText(Shown(added));
    } else if (log != shownLog) {
        logBox->setPlainText(Shown(log));
    }
    // Kept with its original line ends, since the next log is compared in that form.
    shownLog = log;
}

void CLoadInfoDlg::StopLoading() {
    // Makes the result Rejected and keeps further close requests from asking again; the window
    // closes later, in OnAnlyDone.
    stopAsked = true;
    run.RequestStop();
}

void CLoadInfoDlg::closeEvent(QCloseEvent* event) {
    event->ignore();  // the dialog closes at the run's end only
    if (ended || stopAsked) return;
    const bool stop = asker ? asker(kStopQuestion)
                            : QMessageBox::question(this, windowTitle(), QString::fromUtf8(kStopQuestion)) ==
                                  QMessageBox::Yes;
    if (stop) StopLoading();
}

// The base class's reject would end exec at once, while the worker may still be sending messages.
void CLoadInfoDlg::reject() {
    // Esc asks as the close box does.
    QCloseEvent event;
    closeEvent(&event);
}

// Returns after the user has dismissed the box, which is what holds the worker back at the
// file-count limit.
void CLoadInfoDlg::Tell(const std::string& text) {
    if (teller) {
        teller(text);
        return;
    }
    QMessageBox::information(this, windowTitle(), QString::fromStdString(text));
}

}  // namespace ui
