/*
 * Takes one whole number for a threshold and closes on OK only when the text passes the check. The
 * stored value changes in SetValue and in a successful accept, so text that was typed and then
 * cancelled does not show in Value().
 */
#include "app/ui/qt/threshold_input_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/integer_field.h"
#include "app/ui/shell/threshold_editor.h"

namespace ui {

CThresholdInputDlg::CThresholdInputDlg(QWidget* parent)
    : QDialog(parent), nameEdit(new QLineEdit), valueEdit(new QLineEdit) {
    setWindowTitle(QStringLiteral("输入阀值"));
    setFont(WidgetFont());
    // Disabled rather than read-only, so the field takes no focus and Tab passes it by.
    nameEdit->setEnabled(false);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("名称："), nameEdit);
    fields->addRow(QStringLiteral("阀值："), valueEdit);
    auto* buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    resize(DialogUnitsToPixels(*this, 191, 126));
}

void CThresholdInputDlg::SetName(const QString& name) { nameEdit->setText(name); }

void CThresholdInputDlg::SetValue(int shown) {
    value = shown;
    valueEdit->setText(QString::number(shown));
}

void CThresholdInputDlg::accept() {
    const IntegerFieldResult entered = ReadIntegerField(valueEdit->text().toStdString(), ThresholdEditor::kMinInputValue,
                                                        ThresholdEditor::kMaxInputValue);
    // The dialog stays open and the stored value is kept. Selecting the whole text lets the next
    // keystroke replace it.
    if (!entered.value) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(entered.message));
        valueEdit->setFocus();
        valueEdit->selectAll();
        return;
    }
    // Stored before the base call, which emits accepted: a handler of that signal already reads
    // the new number.
    value = *entered.value;
    QDialog::accept();
}

}  // namespace ui
