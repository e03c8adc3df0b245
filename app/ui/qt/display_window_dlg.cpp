/*
 * Shows the DisplayLog in a text box and feeds it from window messages. The constructor fills the
 * box and then registers a handler under the dialog's title; progress messages add to the log and
 * the box, and the done message accepts the dialog. The destructor ends the registration.
 */
#include "app/ui/qt/display_window_dlg.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/ui/qt/gui_dispatcher.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/qt/vexmor_app.h"
#include "platform/messages.h"

namespace ui {

CDisplayWindowDlg::CDisplayWindowDlg(std::map<int, std::string> fileNames, QWidget* parent)
    : QDialog(parent), log(std::move(fileNames)), textBox(new QPlainTextEdit) {
    setWindowTitle(QString::fromUtf8(DisplayLog::kTitle));
    // CustomizeWindowHint drops the default title-bar buttons, so the title hint alone leaves a
    // bar without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(WidgetFont());
    textBox->setReadOnly(true);
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textBox);
    resize(DialogUnitsToPixels(*this, 329, 196));
    ShowLog();
    std::shared_ptr<platform::Dispatcher> dispatcher;
    // The dispatcher stays null when the application object is not a CVexmorApp.
    if (auto* app = dynamic_cast<CVexmorApp*>(QCoreApplication::instance())) dispatcher = app->Dispatcher();
    // Comes last because the handler uses the log and the text box, which must be ready before a
    // message can arrive.
    handle = platform::RegisterWindow(
        DisplayLog::kTitle,
        [this](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) -> long {
            if (msg == platform::WM_ANLY_PROGRESS) return OnTreeProgress(wParam, lParam);
            if (msg == platform::WM_TREE_DONE) return OnTreeDone();
            return 0;  // WM_TREE_PARSED and the rest: accepted, no effect
        },
        dispatcher);
}

// The handler captures `this`, so it is unregistered before the members it uses are destroyed.
CDisplayWindowDlg::~CDisplayWindowDlg() { platform::UnregisterWindow(handle); }

long CDisplayWindowDlg::OnTreeProgress(std::uintptr_t wParam, std::intptr_t lParam) {
    // The log takes the message first, since NewestLine below has to return the line just added.
    const long result = log.OnTreeProgress(wParam, lParam);
    // The new line goes on top without setting the whole text again.
    QTextCursor top(textBox->document());
    top.movePosition(QTextCursor::Start);
    top.insertText(QStringLiteral("\n") + QString::fromStdString(log.NewestLine()) + QStringLiteral("\n"));
    return result;
}

long CDisplayWindowDlg::OnTreeDone() {
    // reject is overridden to do nothing, so accept is what closes the dialog.
    accept();
    return 1;
}

void CDisplayWindowDlg::ShowLog() {
    // Brings the log's line ends to the single "\n" that OnTreeProgress inserts.
    textBox->setPlainText(QString::fromStdString(log.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace ui
