#pragma once
// Catches the modal dialog that an action opens: while `open` runs the dialog's loop, a timer
// finds the dialog, hands it to `inspect` and closes it.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace ui_testing {

// True when `open` opened a modal dialog of type Dialog; `inspect` saw it before it was
// closed. Modal dialogs of other types (a loading dialog that comes first) run their course.
template <class Dialog = QDialog>
bool CatchModal(const std::function<void()>& open, const std::function<void(QDialog&)>& inspect) {
    bool caught = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || caught) return;
        caught = true;
        inspect(*dialog);
        dialog->reject();
    });
    poll.start();
    open();
    poll.stop();
    return caught;
}

}  // namespace ui_testing
