/*
 * Runs the analysis dialog against a scripted run and checks how it ends, what its log box shows
 * and how it counts minutes. The scripted metric step finds the dialog through the window registry
 * by its title and sends it progress, so the dialog must exist before the step starts. An atomic
 * flag decides whether that step ends after one message or keeps sending until a stop is
 * requested. The log test starts no run and sends its messages straight to the registered window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "model/loader/flow_data_loader.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace KELVO_TEST_UNIT {

// A file run over an empty data set whose metric step sends progress to the dialog (as
// metrikon does, waiting for each) until it is told to stop or, unstopped, ends at once.
struct SlowRun {
    reports::AnalysisRun run;
    // Atomic because the metric step counts on the run's worker while the tests read it from the
    // GUI thread.
    std::atomic<int> sent{0};
    // Clear this before RunAnalysis in a test that stops nothing; left true, the metric step loops
    // until a stop is requested.
    std::atomic<bool> holdUntilStopped{true};

    SlowRun() {
        run.SetSourceFile("/p/slow.c");
        run.SetMode(3);
        run.SetStepSwitches({});
        run.SetDataSetLoader([](const reports::RunFolders&, const std::string&) {
            return std::make_unique<CFlowDataLoader>();
        });
        reports::AnalysisRun::ReportSteps steps;
        // The step captures this, so a SlowRun has to stay in place and outlive its worker.
        steps.metric = [this](reports::AnalysisRun& r) {
            const platform::WindowHandle window = platform::FindWindow(platform::kAnlyInfoWindow);
            // The body runs before the condition is tested, so even an unheld run sends one
            // progress message.
            do {
                platform::SendMessage(window, platform::WM_ANLY_PROGRESS, 8, 1);
                ++sent;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            } while (holdUntilStopped && !r.StopRequested());
            return 1;
        };
        steps.ruleCheck = [](reports::AnalysisRun&) { return 1; };
        run.SetReportSteps(std::move(steps));
    }
};

TEST(AnalysisDialog, TheDoneMessageClosesItWithOkAfterItShowedTheRun) {
    SlowRun slow;
    slow.holdUntilStopped = false;
    ui::CAnlyInfoDlg dialog(slow.run);
    EXPECT_EQ(dialog.RunAnalysis(), QDialog::Accepted);
    EXPECT_TRUE(slow.run.PostedDone());
    EXPECT_EQ(dialog.CurrentFileBox()->text().toStdString(), "/p/slow.c");
    EXPECT_NE(dialog.LogBox()->toPlainText().toStdString().find("开始生成分析报告【/p/slow.c】"), std::string::npos);
    EXPECT_EQ(dialog.windowTitle().toStdString(), platform::kAnlyInfoWindow);
}

// Progress entries go on top of the log, error entries at its bottom; the box shows the
// whole log after each, whichever end it grew at.
TEST(AnalysisDialog, TheLogBoxShowsTheWholeLogAfterEveryMessage) {
    SlowRun slow;
    ui::CAnlyInfoDlg dialog(slow.run);
    const platform::WindowHandle window = platform::FindWindow(platform::kAnlyInfoWindow);
    struct Message {
        unsigned msg;
        std::uintptr_t wParam;
    };
    // Errors and progress alternate, so the log grows at either end in turn, and the repeated
    // progress 8 covers the same stage arriving twice.
    const Message messages[] = {{platform::WM_ANLY_ERROR, 1},    {platform::WM_ANLY_PROGRESS, 8},
                                {platform::WM_ANLY_PROGRESS, 8}, {platform::WM_ANLY_ERROR, 2},
                                {platform::WM_ANLY_ERROR, 3},    {platform::WM_ANLY_PROGRESS, 9}};
    for (const Message& message : messages) {
        platform::SendMessage(window, message.msg, message.wParam, 1);
        QCoreApplication::processEvents();
        // The log separates lines with "\r\n", while toPlainText gives "\n"; without the
        // replacement equal texts would differ.
        const QString log = QString::fromStdString(dialog.Log().GetFields().log).replace("\r\n", "\n");
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(dialog.LogBox()->toPlainText(), log) << message.msg << " " << message.wParam;
    }
}

TEST(AnalysisDialog, ForceExitStopsTheRunAndEndsWithoutOkOnlyOnceTheWorkerHasEnded) {
    for (bool byEscape : {false, true}) {
        SlowRun slow;
        ui::CAnlyInfoDlg dialog(slow.run);
        QTimer press;
        press.setInterval(5);
        QObject::connect(&press, &QTimer::timeout, [&] {
            // The timer fires every 5 ms but waits for 20 messages; with 2 ms sleeps between them
            // that takes at least 38 ms, so the exit lands in the middle of the sending.
            if (slow.sent < 20 || !dialog.isVisible()) return;
            // Stopped before the key or click, so that the exit is requested once only.
            press.stop();
            if (byEscape) QTest::keyClick(&dialog, Qt::Key_Escape);
            else dialog.ForceExitButton()->click();
        });
        press.start();
        EXPECT_EQ(dialog.RunAnalysis(), QDialog::Rejected);
        EXPECT_TRUE(slow.run.WorkerEnded()) << "the dialog waited for the worker, which still sent to it";
        EXPECT_FALSE(slow.run.PostedDone());
        EXPECT_GE(slow.sent, 20);
        EXPECT_FALSE(dialog.ForceExitButton()->isEnabled());
    }
}

TEST(AnalysisDialog, MinutesCountFromZeroByTheTimer) {
    SlowRun slow;
    slow.holdUntilStopped = false;
    ui::CAnlyInfoDlg dialog(slow.run);
    EXPECT_EQ(ui::CAnlyInfoDlg::kMinuteMilliseconds, 60000);
    EXPECT_EQ(dialog.RunAnalysis(), QDialog::Accepted);
    EXPECT_EQ(dialog.MinutesBox()->text(), "0");
    // Called by hand, since waiting for the timer would take a real minute per step.
    dialog.AddMinute();
    dialog.AddMinute();
    EXPECT_EQ(dialog.MinutesBox()->text(), "2");
}

TEST(AnalysisDialog, TheProgramsHostReportsAGivenUpRunAsFailed) {
    SlowRun slow;
    QWidget parent;
    ui::DialogAnalysisHost host(&parent);
    host.SetDialogShown([](ui::CAnlyInfoDlg& dialog) {
        // The dialog is the timer's context object, so the call is dropped if the dialog is
        // destroyed within the 30 ms.
        QTimer::singleShot(30, &dialog, [&dialog] { dialog.ForceExit(); });
    });
    EXPECT_FALSE(host.RunAnalysis(slow.run, {}));
    SlowRun quick;
    quick.holdUntilStopped = false;
    // Clears the hook, which would otherwise schedule a forced exit for the second dialog too.
    host.SetDialogShown({});
    EXPECT_TRUE(host.RunAnalysis(quick.run, {}));
}

}  // namespace KELVO_TEST_UNIT
