/*
 * Builds the report dialog in the constructor but fills it only at the first show event, so the
 * path and title must be set before the dialog is shown. Later shows keep the text already loaded;
 * a path or title set after the first show changes nothing on screen.
 */
#include "app/ui/qt/report_view_dlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/viewer_texts.h"

namespace ui {

CReportViewDlg::CReportViewDlg(QWidget* parent)
    : QDialog(parent), titleLabel(new QLabel(QStringLiteral("分析报告"))), textBox(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("显示分析报告"));
    setFont(WidgetFont());
    titleLabel->setTextFormat(Qt::PlainText);
    textBox->setReadOnly(true);
    ShowAsMonospaceText(*textBox);

    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background-color: black;"));
    QHBoxLayout* buttons = ClosingButtonRow(*this, QStringLiteral("关  闭"), DialogClose::Accept, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel);
    layout->addWidget(textBox, 1);
    layout->addWidget(separator);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(*this, 415, 354));
}

void CReportViewDlg::showEvent(QShowEvent* event) {
    if (!initialised) {
        initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CReportViewDlg::OnInitDialog() {
    // No value means the file could not be read, which is kept apart from an empty report: both
    // leave the box empty, but only the unreadable file adds a note to the title.
    const std::optional<std::string> text = ReportViewText(reportPath);
    titleLabel->setText(QString::fromStdString(text ? title : title + UnreadableFileNote(reportPath)));
    SetMonospacedText(*textBox, text.value_or(std::string()));
}

}  // namespace ui
