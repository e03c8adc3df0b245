/*
 * Shows a caller's text and optional caption in a resizable box with a closing button. The caller
 * sets both before the first showing, when showEvent copies them into the controls once; later
 * showings keep what the controls hold.
 */
#include "app/ui/qt/info_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"

namespace ui {

CInfoDlg::CInfoDlg(QWidget* parent)
    : QDialog(parent), captionLabel(new QLabel(QStringLiteral("信息"))), textBox(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("信息显示"));
    setFont(WidgetFont());
    // Keeps a caption that contains markup from being rendered as rich text.
    captionLabel->setTextFormat(Qt::PlainText);
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    QHBoxLayout* buttons = ClosingButtonRow(*this, QStringLiteral("关  闭"), DialogClose::Reject, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel);
    layout->addWidget(textBox, 1);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(*this, 227, 150));
}

void CInfoDlg::SetLabel(const std::string& newLabel) { label = newLabel; }

void CInfoDlg::showEvent(QShowEvent* event) {
    if (!initialised) {
        initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CInfoDlg::OnInitDialog() {
    textBox->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // An empty label leaves the caption given in the constructor.
    if (!label.empty()) captionLabel->setText(QString::fromStdString(label));
}

}  // namespace ui
