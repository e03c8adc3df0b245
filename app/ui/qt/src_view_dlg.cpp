/*
 * Shows a source file in a read-only box. The first show event loads the file by itself; later
 * ones show the old text, so a changed filePath needs a call of LoadFile.
 */
#include "app/ui/qt/src_view_dlg.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/viewer_texts.h"

namespace ui {

CSrcViewDlg::CSrcViewDlg(QWidget* parent) : QDialog(parent), textBox(new QPlainTextEdit) {
    setWindowTitle(QString::fromUtf8(kCaption));
    setFont(WidgetFont());
    textBox->setReadOnly(true);
    ShowAsMonospaceText(*textBox);
    QPalette white = textBox->palette();
    white.setColor(QPalette::Base, Qt::white);
    textBox->setPalette(white);

    // Close and Esc reject: a modeless dialog is then hidden, not destroyed.
    QHBoxLayout* buttons = ClosingButtonRow(*this, QStringLiteral("关闭"), DialogClose::Reject, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textBox, 1);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(*this, 406, 280));
}

void CSrcViewDlg::showEvent(QShowEvent* event) {
    // LoadFile called before the first show does not set this flag, so the file is then read once
    // more when the dialog appears.
    if (!initialised) {
        initialised = true;
        LoadFile();
    }
    QDialog::showEvent(event);
}

void CSrcViewDlg::LoadFile() {
    const std::optional<std::string> text = SourceViewText(filePath);
    // The caption is built anew on each load, so the note disappears once a readable file follows
    // an unreadable one.
    const std::string caption = text ? kCaption : kCaption + UnreadableFileNote(filePath);
    setWindowTitle(QString::fromStdString(caption));
    SetMonospacedText(*textBox, text.value_or(std::string()));
}

}  // namespace ui
