/*
 * Runs one analysis behind a modal dialog. RunAnalysis starts the run and enters the dialog's
 * loop; messages sent to the registered window come into Handle, which feeds them to the log and
 * refreshes the boxes from it through ShowState. Two flags decide the end: Handle sets ended on
 * the done message, ForceExit sets givenUp, and whichever comes first blocks the other. After a
 * give-up endPoll watches the worker and closes the dialog once it has ended.
 */
#include "app/ui/qt/anly_info_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "app/ui/qt/gui_dispatcher.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/qt/vexmor_app.h"
#include "platform/messages.h"

namespace ui {

namespace {

constexpr int kEndPollMilliseconds = 20;

// Reads the text as UTF-8 and makes each CRLF a single line feed; a lone carriage return stays as
// it is.
QString Shown(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

CAnlyInfoDlg::CAnlyInfoDlg(reports::AnalysisRun& analysis, QWidget* parent)
    : QDialog(parent),
      run(analysis),
      logBox(new QPlainTextEdit),
      currentFileBox(new QLineEdit),
      currentFunctionBox(new QLineEdit),
      minutesBox(new QLineEdit),
      forceExitButton(new QPushButton(QStringLiteral("强行退出"))) {
    setWindowTitle(QString::fromUtf8(platform::kAnlyInfoWindow));
    setFont(WidgetFont());
    logBox->setReadOnly(true);
    logBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QLineEdit* box : {currentFileBox, currentFunctionBox, minutesBox}) box->setReadOnly(true);
    minutesBox->setMaximumWidth(80);
    auto* layout = new QGridLayout(this);
    layout->addWidget(logBox, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("当前文件:")), 1, 0, Qt::AlignRight);
    layout->addWidget(currentFileBox, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("当前函数:")), 2, 0, Qt::AlignRight);
    layout->addWidget(currentFunctionBox, 2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(minutesBox);
    bottom->addWidget(new QLabel(QStringLiteral("分钟")));
    bottom->addStretch(1);
    bottom->addWidget(forceExitButton);
    layout->addWidget(new QLabel(QStringLiteral("耗时:")), 3, 0, Qt::AlignRight);
    layout->addLayout(bottom, 3, 1);
    resize(DialogUnitsToPixels(*this, 300, 220));
    connect(forceExitButton, &QPushButton::clicked, this, [this] { ForceExit(); });
    connect(&minuteTimer, &QTimer::timeout, this, [this] { AddMinute(); });
    connect(&endPoll, &QTimer::timeout, this, [this] { EndWhenWorkerEnded(); });

    std::shared_ptr<platform::Dispatcher> dispatcher;
    if (auto* app = dynamic_cast<CVexmorApp*>(QCoreApplication::instance())) dispatcher = app->Dispatcher();
    // Registered after the widgets exist, because Handle writes to them through ShowState.
    handle = platform::RegisterWindow(
        platform::kAnlyInfoWindow,
        [this](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) { return Handle(msg, wParam, lParam); },
        dispatcher);
    run.SetLog(&log);
}

// The registered callback captures this, so it is removed before the members it uses are
// destroyed.
CAnlyInfoDlg::~CAnlyInfoDlg() { platform::UnregisterWindow(handle); }

int CAnlyInfoDlg::RunAnalysis() {
    run.Start();
    ShowState();
    minuteTimer.start(kMinuteMilliseconds);
    exec();
    minuteTimer.stop();
    // At most one of the flags is set: Handle leaves ended alone after a give-up, and ForceExit
    // returns once ended is true.
    return ended && !givenUp ? QDialog::Accepted : QDialog::Rejected;
}

long CAnlyInfoDlg::Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    const long result = log.Handle(msg, wParam, lParam);
    ShowState();
    if (msg == platform::WM_ANLY_DONE && !givenUp) {
        ended = true;
        accept();
    }
    return result;
}

void CAnlyInfoDlg::ShowState() {
    const reports::AnalysisLog::Fields fields = log.GetFields();
    ShowLog(fields.log);
    // Progress entries arrive on top, so each update scrolls back to the first line.
    logBox->verticalScrollBar()->setValue(0);
    currentFileBox->setText(Shown(fields.currentFile));
    currentFunctionBox->setText(Shown(fields.currentFunction));
    minutesBox->setText(QString::number(fields.elapsedMinutes));
}

void CAnlyInfoDlg::ShowLog(const std::string& text) {
    if (text == shownLog) return;
    // During a run the log only grows, progress entries on top and the rest at the bottom:
    // only the new part is inserted, at the end it grew at, unless it would split a CRLF.
    const std::size_t shown = shownLog.size();
    // The later conditions rely on this one: a non-empty shownLog makes back() and front() valid,
    // and a longer text keeps both index expressions in range. A first, shortened or otherwise
    // changed text is set as a whole.
    const bool grew = !shownLog.empty() && text.size() > shown;
    const bool grewAtEnd = grew && text.compare(0, shown, shownLog) == 0 &&
                           !(shownLog.back() == '\r' && text[shown] == '\n');
    const bool grewOnTop = grew && !grewAtEnd && text.compare(text.size() - shown, shown, shownLog) == 0 &&
                           !(shownLog.front() == '\n' && text[text.size() - shown - 1] == '\r');
    // With 4 bytes shown and 7 in the new text, a match of the first 4 inserts bytes 4 to 6 at the
    // end; a match of the last 4 inserts bytes 0 to 2 on top.
    if (grewAtEnd || grewOnTop) {
        QTextCursor cursor(logBox->document());
        cursor.movePosition(grewAtEnd ? QTextCursor::End : QTextCursor::Start);
        cursor.insertText(Shown(grewAtEnd ? text.substr(shown) : text.substr(0, text.size() - shown)));
    } else {
        logBox->setPlainText(Shown(text));
    }
    shownLog = text;
}

void CAnlyInfoDlg::AddMinute() {
    log.AddElapsedMinute();
    ShowState();
}

void CAnlyInfoDlg::ForceExit() {
    if (ended || givenUp) return;
    givenUp = true;
    run.RequestStop();
    forceExitButton->setEnabled(false);
    EndWhenWorkerEnded();
    // If the worker had already ended, the call above has hidden the dialog and no poll is needed.
    if (isVisible()) endPoll.start(kEndPollMilliseconds);
}

void CAnlyInfoDlg::EndWhenWorkerEnded() {
    if (!run.WorkerEnded()) return;
    endPoll.stop();
    // Calls the base class's done directly: reject() is overridden to call ForceExit, which
    // returns at once when givenUp is set, so the dialog would stay open.
    QDialog::done(QDialog::Rejected);
}

void CAnlyInfoDlg::closeEvent(QCloseEvent* event) {
    event->ignore();  // the dialog ends when the run has ended
    ForceExit();
}

void CAnlyInfoDlg::reject() {
    // Escape gives the run up as the close box does.
    ForceExit();
}

}  // namespace ui
