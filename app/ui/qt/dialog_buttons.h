#pragma once
// The row of a dialog's closing button: the button at the right end, the rest stretch.
#include <QString>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;

namespace ui {

// What a click on the closing button does to its dialog.
enum class DialogClose { Accept, Reject };

// Makes the button with TEXT, connects it to the dialog's accept or reject, makes it the
// default button when asked, and returns its row for the dialog's layout to take.
QHBoxLayout* ClosingButtonRow(QDialog& dialog, const QString& text, DialogClose close, bool isDefault);

// The settings dialogs' 确定 (default, accepts) and 取消 (rejects) buttons, connected to the
// dialog, for its layout to take.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);

}  // namespace ui
