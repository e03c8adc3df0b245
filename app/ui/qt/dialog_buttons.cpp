/*
 * Makes closing buttons already wired to a dialog's accept or reject, so the caller only has to
 * place them.
 */
#include "app/ui/qt/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

QHBoxLayout* ClosingButtonRow(QDialog& dialog, const QString& text, DialogClose close, bool isDefault) {
    // Neither the button nor its row has a parent yet; they get an owner when the caller puts the
    // row into the dialog's layout, so the returned row must not be dropped.
    auto* button = new QPushButton(text);
    button->setDefault(isDefault);
    if (close == DialogClose::Accept) {
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    } else {
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    return row;
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox;
    // The roles decide which signal a click emits, and the button box orders the buttons by role
    // in the platform's manner.
    buttons->addButton(QStringLiteral("确  定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取  消"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace ui
