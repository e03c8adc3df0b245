#pragma once
// The row of a dialog's closing button: the button at the right end, the rest stretch.
#include <QString>

class QDialog;
class QHBoxLayout;

namespace ui {

// What a click on the closing button does to its dialog.
enum class DialogClose { Accept, Reject };

// Makes the button with TEXT, connects it to the dialog's accept or reject, makes it the
// default button when asked, and returns its row for the dialog's layout to take.
QHBoxLayout* ClosingButtonRow(QDialog& dialog, const QString& text, DialogClose close, bool isDefault);

}  // namespace ui
