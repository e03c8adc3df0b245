/*
 * Checks that work handed to the GUI thread arrives there, in order, even while a modal loop is
 * running. The first test floods a registered window from a worker thread, the second queues tasks
 * from inside a running task, and the third parses a real fixture behind the loading dialog. All
 * of them depend on the GUI thread processing events, so waits there keep the event loop turning
 * instead of simply blocking.
 */
#include "app/ui/qt/gui_dispatcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "app/project/loading_run.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "ui/loading_behind_dialog.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

constexpr const char* kTestWindow = "GUIDISPATCHERTESTWINDOW";
constexpr int kMessages = 10000;

using ui_testing::AppDispatcher;
using ui_testing::ModalLoop;

TEST(GuiDispatcher, AWorkersMessagesReachTheGuiThreadInOrderDuringAModalLoopWhichThenJoinsIt) {
    enum class Delivery { kSend, kPost };
    for (Delivery delivery : {Delivery::kSend, Delivery::kPost}) {
        ModalLoop run;
        std::vector<std::uintptr_t> received;
        bool allOnGuiThread = true;
        const std::thread::id gui = std::this_thread::get_id();
        // Both passes register the same title, so each has to unregister it before the next
        // begins. The handler uses locals of this pass by reference and must not outlive them.
        const platform::WindowHandle window = platform::RegisterWindow(
            kTestWindow,
            [&](unsigned msg, std::uintptr_t wParam, std::intptr_t) {
                allOnGuiThread = allOnGuiThread && std::this_thread::get_id() == gui;
                if (msg == platform::WM_ANLY_DONE) {
                    run.End();
                } else {
                    received.push_back(wParam);
                }
                // This is the answer the sender gets back; the worker counts the sends that return
                // 1.
                return 1L;
            },
            AppDispatcher());

        std::atomic<int> sendsAnswered{0};
        std::atomic<bool> workerDone{false};
        std::thread worker([&] {
            for (int i = 0; i < kMessages; ++i) {
                if (delivery == Delivery::kSend) {
                    // The comparison adds 1 or 0, so the total equals kMessages only if every send
                    // was answered by the handler.
                    sendsAnswered += platform::SendToTitle(kTestWindow, platform::WM_ANLY_PROGRESS, i, 0) == 1;
                } else {
                    platform::PostMessage(platform::FindWindow(kTestWindow), platform::WM_ANLY_PROGRESS, i, 0);
                }
            }
            // Sent, not posted, in both passes, and after the last progress message. The loop ends
            // on it, so the messages before it are expected to have been handled by then.
            platform::SendToTitle(kTestWindow, platform::WM_ANLY_DONE, 0, 0);
            // Set only once the last send has returned. The GUI thread processes events until it
            // sees this, because a plain join could block the thread that the worker is still
            // waiting for.
            workerDone = true;
        });
        run.Exec();
        // After the end message the worker sends nothing more: joining cannot wait for us.
        platform::UnregisterWindow(window);
        while (!workerDone) QCoreApplication::processEvents();
        worker.join();

        const char* name = delivery == Delivery::kSend ? "send" : "post";
        EXPECT_FALSE(run.timedOut) << name;
        EXPECT_TRUE(run.ended) << name;
        EXPECT_TRUE(allOnGuiThread) << name;
        ASSERT_EQ(received.size(), static_cast<std::size_t>(kMessages)) << name;
        // wParam carries the loop counter, so received[i] == i rules out loss, repeats and
        // reordering together.
        for (int i = 0; i < kMessages; ++i) ASSERT_EQ(received[i], static_cast<std::uintptr_t>(i)) << name;
        if (delivery == Delivery::kSend) {
            EXPECT_EQ(sendsAnswered, kMessages);
        }
    }
}

TEST(GuiDispatcher, TasksQueuedWhileATaskRunsAModalLoopRunInsideThatLoopInOrder) {
    const std::shared_ptr<ui::GuiDispatcher>& dispatcher = AppDispatcher();
    std::vector<int> order;
    // Trace: this task is queued, then the one pushing 2. When it runs it pushes 1 and queues 3
    // and 4 behind 2; inner.exec() runs 2, 3 and 4, and the accept in the last lets it return to
    // push 5. If Post() ran its task at once, 2 would come last.
    dispatcher->Post([&] {
        order.push_back(1);
        QDialog inner;
        dispatcher->Post([&] { order.push_back(3); });
        // Refers to a dialog on the outer task's stack, which is still alive because exec()
        // returns only after this accept().
        dispatcher->Post([&] {
            order.push_back(4);
            inner.accept();
        });
        inner.exec();
        order.push_back(5);
    });
    dispatcher->Post([&] { order.push_back(2); });
    while (order.size() < 5) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(GuiDispatcher, AFixtureParsedByTheSharedLibrarySendsItsProgressToTheLoadingWindowOnTheGuiThread) {
    ui_testing::TestFolder program;
    ui_testing::CopyParseData(program);
    project::LoadingRun loading(program.Path(), ReformSrcFile, 1);
    loading.SetSourceFiles({{platform::JoinPath(KELVO_FIXTURES_DIR, "ui/progress.c"), 0}});
    const ui_testing::LoadingOutcome outcome = ui_testing::RunLoadingBehindDialog(loading);

    EXPECT_EQ(outcome.startRefusal, "");
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_TRUE(outcome.allOnGuiThread);
    // Stage 4 is not asserted for this fixture.
    for (std::uintptr_t stage : {1u, 2u, 3u, 5u}) EXPECT_EQ(outcome.progressStages.count(stage), 1u) << "stage " << stage;
    EXPECT_TRUE(loading.GetFailedFiles().empty());
    EXPECT_EQ(loading.FilesLoaded(), 1);
}

}  // namespace KELVO_TEST_UNIT
