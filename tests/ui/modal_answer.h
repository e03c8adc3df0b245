#pragma once
// Answers the modal dialog that an action opens: while `open` runs the dialog's loop, a
// timer finds the dialog of type Dialog and hands it to `answer`, which closes it as the
// user would (accept, reject or a click); a dialog `answer` left open is rejected.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace ui_testing {

template <class Dialog>
bool AnswerModal(const std::function<void()>& open, const std::function<void(Dialog&)>& answer) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || answered) return;
        answered = true;
        answer(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    open();
    poll.stop();
    return answered;
}

}  // namespace ui_testing
