#pragma once
// A loading run behind a modal dialog, as the program runs one: a receiver titled
// "LOADINFOWINDOW" on the program's GUI dispatcher feeds the run's log, the dialog's loop
// runs while the worker works and ends at the run's end message, and only then is the
// worker joined (LoadingRun::Finish). A watchdog ends a loop that would never end, so a
// test fails instead of hanging.
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <set>
#include <string>
#include <thread>

#include "app/project/loading_run.h"
#include "app/ui/qt/gui_dispatcher.h"
#include "app/ui/qt/vexmor_app.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace ui_testing {

inline const std::shared_ptr<ui::GuiDispatcher>& AppDispatcher() {
    return static_cast<ui::CVexmorApp*>(QCoreApplication::instance())->Dispatcher();
}

// A modal loop that ends at End(), or after two minutes.
struct ModalLoop {
    QDialog dialog;
    bool ended = false;
    bool timedOut = false;

    void Exec() {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            timedOut = true;
            dialog.reject();
        });
        watchdog.start(120000);
        dialog.exec();
    }
    void End() {
        ended = true;
        dialog.accept();
    }
};

struct LoadingOutcome {
    std::string startRefusal;
    bool timedOut = false;
    bool allOnGuiThread = true;
    std::set<std::uintptr_t> progressStages;  // the wParams of WM_ANLY_PROGRESS
};

inline LoadingOutcome RunLoadingBehindDialog(project::LoadingRun& loading) {
    LoadingOutcome outcome;
    ModalLoop loop;
    const std::thread::id gui = std::this_thread::get_id();
    const platform::WindowHandle window = platform::RegisterWindow(
        platform::kLoadInfoWindow,
        [&](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
            outcome.allOnGuiThread = outcome.allOnGuiThread && std::this_thread::get_id() == gui;
            if (msg == platform::WM_ANLY_DONE) {
                loop.End();
                return 1L;
            }
            if (msg == platform::WM_ANLY_PROGRESS) outcome.progressStages.insert(wParam);
            return loading.Log().Handle(msg, wParam, lParam);
        },
        AppDispatcher());
    outcome.startRefusal = loading.Start();
    if (outcome.startRefusal.empty()) loop.Exec();
    loading.Finish();
    platform::UnregisterWindow(window);
    outcome.timedOut = loop.timedOut;
    return outcome;
}

}  // namespace ui_testing
