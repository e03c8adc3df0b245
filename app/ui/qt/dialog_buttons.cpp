#include "app/ui/qt/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

QHBoxLayout* ClosingButtonRow(QDialog& dialog, const QString& text, DialogClose close, bool isDefault) {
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

}  // namespace ui
