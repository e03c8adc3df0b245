/*
 * Shows one node's properties in read-only fields that are filled once, when the dialog is first
 * shown, so the properties and the position must be set before that.
 */
#include "app/ui/qt/node_prop_dlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/ui/qt/ui_fonts.h"

namespace ui {

CNodePropDlg::CNodePropDlg(QWidget* parent)
    : QDialog(parent),
      lineLabel(new QLabel(QStringLiteral("行号："))),
      nameEdit(new QLineEdit),
      lineEdit(new QLineEdit),
      descriptionEdit(new QPlainTextEdit) {
    setWindowTitle(QStringLiteral("节点属性"));
    setFont(WidgetFont());
    for (QLineEdit* edit : {nameEdit, lineEdit}) edit->setReadOnly(true);
    descriptionEdit->setReadOnly(true);
    descriptionEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    descriptionEdit->setFixedHeight(DialogUnitsToPixels(*this, 108, 32).height());
    auto* layout = new QFormLayout(this);
    layout->addRow(new QLabel(QStringLiteral("节点名称：")), nameEdit);
    layout->addRow(lineLabel, lineEdit);
    layout->addRow(new QLabel(QStringLiteral("说明：")), descriptionEdit);
    resize(DialogUnitsToPixels(*this, 187, 118));
}

// The move in OnInitDialog has to come before QDialog::showEvent, which places a dialog itself
// unless it has already been moved. The flag keeps a later show from refilling the fields or
// jumping back to the first position.
void CNodePropDlg::showEvent(QShowEvent* event) {
    if (!initialised) {
        initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CNodePropDlg::OnInitDialog() {
    lineLabel->setText(QString::fromStdString(properties.lineLabel));
    nameEdit->setText(QString::fromStdString(properties.nodeName));
    lineEdit->setText(QString::fromStdString(properties.lineText));
    descriptionEdit->setPlainText(QString::fromStdString(properties.description));
    move(position);
}

}  // namespace ui
