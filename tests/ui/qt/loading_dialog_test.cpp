#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/project/loading_run.h"
#include "app/ui/qt/dispatch_waker.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/load_info_dlg.h"
#include "app/ui/qt/main_frame.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "ui/frame_fixture.h"
#include "ui/modal_catcher.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::TestFolder;

// A folder of three sources and a stand-in parser that makes no results: every file fails,
// which is all the loading dialog needs to run its course.
struct ThreeSources {
    TestFolder program;
    TestFolder sources;
    std::string root = sources.Below("proj");
    project::SourceFileSet files;
    ThreeSources() {
        int number = 0;
        for (const char* name : {"a.c", "b.c", "c.c"}) files.emplace(sources.Write(std::string("proj/") + name, "int x;\n"), ++number);
    }
};

TEST(LoadingDialog, CloseBoxAsksThenStopsBetweenFilesAndTheRunDoesNotEndWithOk) {
    ThreeSources fixture;
    std::atomic<int> parsed{0};
    // The user closes the dialog while the first file loads: the worker asks for the click
    // and waits until the GUI thread has handled it. The hand-over goes through the standard
    // library, which ThreadSanitizer sees; a blocking Qt call's wait is hidden from it.
    std::atomic<bool> clickWanted{false};
    std::promise<void> clicked;
    std::future<void> clickDone = clicked.get_future();
    ui::CLoadInfoDlg* shown = nullptr;
    project::LoadingRun run(
        fixture.program.Path(),
        [&](const char*, const char*, const char*, int, int, int) {
            if (++parsed == 1) {
                clickWanted.store(true, std::memory_order_release);
                clickDone.wait();
            }
            return 0;
        },
        0);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!clickWanted.exchange(false, std::memory_order_acquire)) return;
        shown->close();
        clicked.set_value();
    });
    user.start(5);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles(fixture.files);
    ui::CLoadInfoDlg dialog(run);
    shown = &dialog;
    std::vector<std::string> asked;
    dialog.SetAsker([&](const std::string& question) {
        asked.push_back(question);
        return true;
    });
    dialog.SetTeller([](const std::string&) {});
    EXPECT_EQ(dialog.RunLoading(), QDialog::Rejected);
    EXPECT_EQ(asked, (std::vector<std::string>{ui::CLoadInfoDlg::kStopQuestion}));
    EXPECT_TRUE(run.Stopped());
    EXPECT_EQ(parsed.load(), 1) << "the run stopped before the second file";
}

// The log as the dialog's box shows it: one line end for each CR LF.
std::string Shown(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

TEST(LoadingDialog, ShowsTheLogAndEndsWithOkWhenTheRunEnds) {
    ThreeSources fixture;
    project::LoadingRun run(fixture.program.Path(), [](const char*, const char*, const char*, int, int, int) { return 0; }, 0);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles(fixture.files);
    auto dialog = std::make_unique<ui::CLoadInfoDlg>(run);
    dialog->SetTeller([](const std::string&) {});
    EXPECT_EQ(dialog->RunLoading(), QDialog::Accepted);
    EXPECT_EQ(run.GetFailedFiles().size(), 3u);
    EXPECT_FALSE(run.Log().LogText().empty());
    // The box took the log message by message and shows it whole, newest lines on top.
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>()->toPlainText().toStdString(), Shown(run.Log().LogText()));
    dialog.reset();
    EXPECT_EQ(platform::FindWindow(platform::kLoadInfoWindow), 0u) << "the dialog's title is gone with it";
}

// srcparse waits for every message it sends; the reformatter alone sends one per few lines.
// Each message enters the log at once, but the box lays the log out at most once an
// interval: once per message cost a load several times its parse.
TEST(LoadingDialog, AFloodOfMessagesEntersTheLogAtOnceAndTheBoxOncePerInterval) {
    ThreeSources fixture;
    project::LoadingRun run(fixture.program.Path(), [](const char*, const char*, const char*, int, int, int) { return 0; }, 0);
    ui::CLoadInfoDlg dialog(run);
    auto* box = dialog.findChild<QPlainTextEdit*>();
    int layouts = 0;
    QObject::connect(box, &QPlainTextEdit::textChanged, [&layouts] { ++layouts; });
    constexpr int kMessages = 2000;
    for (int line = 1; line <= kMessages; ++line) {
        platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_PROGRESS, 3, line);
    }
    const std::string log = run.Log().LogText();
    EXPECT_NE(log.find("[2000]"), std::string::npos) << "the log holds every message";
    EXPECT_EQ(layouts, 0) << "nothing laid out while the messages come";
    QTest::qWait(3 * ui::CLoadInfoDlg::kShowInterval);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(box->toPlainText().toStdString(), Shown(log));
}

// Counts the calls queued for an object (the GUI dispatcher's wake-ups).
struct QueuedCallCounter : QObject {
    int calls = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall) ++calls;
        return false;
    }
};

// A worker's flood of srcparse's progress does not wait for the GUI thread: it is sent
// while the GUI thread is busy, and the GUI thread then takes it in one batch, every
// message in order with the file it was sent for. An error keeps the worker waiting until
// it is handled, since the run reads back what the errors told right after the parse.
TEST(LoadingDialog, AWorkersFloodOfProgressWaitsNotForTheGuiThreadWhichTakesItInOrderInOneBatch) {
    ThreeSources fixture;
    project::LoadingRun run(fixture.program.Path(), [](const char*, const char*, const char*, int, int, int) { return 0; }, 0);
    ui::CLoadInfoDlg dialog(run);
    QCoreApplication::processEvents();
    auto* waker = QCoreApplication::instance()->findChild<ui::DispatchWaker*>();
    ASSERT_NE(waker, nullptr);
    QueuedCallCounter wakeUps;
    waker->installEventFilter(&wakeUps);

    constexpr int kLinesPerFile = 1500;
    std::atomic<bool> floodSent{false};
    std::atomic<bool> errorAnswered{false};
    std::set<std::uintptr_t> errorsSeenByTheWorker;
    std::thread worker([&] {
        for (const char* file : {"a.c", "b.c"}) {
            run.Log().BeginFile(file, fixture.program.Below(file));
            platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_PROGRESS, 1, 0);
            for (int line = 1; line <= kLinesPerFile; ++line) {
                platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_PROGRESS, 3, 1000 + line);
            }
        }
        floodSent = true;
        platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_ERROR, 3, 0);
        errorsSeenByTheWorker = run.Log().LiveFileErrors().codes;
        errorAnswered = true;
    });
    // The GUI thread takes no message until the flood is sent (or a worker waiting for it
    // gives up the wait).
    for (int waited = 0; waited < 10000 && !floodSent; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(floodSent) << "the worker waited for the GUI thread";
    EXPECT_TRUE(run.Log().LogText().empty());
    EXPECT_FALSE(errorAnswered) << "an error waits until it is handled";
    QElapsedTimer watchdog;
    watchdog.start();
    while (!errorAnswered && watchdog.elapsed() < 60000) QCoreApplication::processEvents();
    worker.join();
    waker->removeEventFilter(&wakeUps);

    EXPECT_EQ(errorsSeenByTheWorker, std::set<std::uintptr_t>{3});
    EXPECT_LE(wakeUps.calls, 3) << "one wake-up for the batch (and one more while it runs)";
    // Newest on top: b.c's lines above b.c's start, above a.c's lines, above a.c's start.
    const std::string log = run.Log().LogText();
    std::size_t previous = std::string::npos;
    for (const char* file : {"a.c", "b.c"}) {
        const std::size_t start = log.rfind(std::string("开始对文件《") + file + "》进行阶段2分析");
        ASSERT_NE(start, std::string::npos) << file;
        EXPECT_LT(start, previous) << file;
        previous = start;
        for (int line = 1; line <= kLinesPerFile; ++line) {
            const std::size_t entry = log.rfind("已经进行了[" + std::to_string(1000 + line) + "]行", previous);
            ASSERT_NE(entry, std::string::npos) << file << " line " << line;
            ASSERT_LT(entry, previous) << file << " line " << line;
            previous = entry;
        }
    }
    EXPECT_NE(log.find("格式化文件阶段发生《表达式解析》错误！"), std::string::npos);
}

TEST(FrameOpen, AFolderWithoutSourcesLeavesTheFrameWithoutATree) {
    TestFolder program;
    TestFolder empty;
    empty.Write("proj/readme.txt", "no sources");
    ui::FrameState state;
    state.programFolder = program.Path();
    ui_testing::FrameFixture fixture(state);
    ui::ProjectTree shownBefore;
    shownBefore.AddItem(ui::ProjectTree::kNone, 40000, "old", 4, 5);
    fixture.frame->FileTreePane()->ShowProject(shownBefore);
    fixture.frame->SetNavigationTree(fixture.frame->FileTreePane());
    std::vector<std::string> told;
    fixture.frame->Opener().SetTeller([&told](const std::string& text) { told.push_back(text); });
    EXPECT_EQ(fixture.frame->Opener().OpenConfirmed({empty.Below("proj"), 1, 0, 100}), ui::OpenEnd::NoTree);
    EXPECT_EQ(fixture.frame->NavigationTree(), nullptr);
    EXPECT_EQ(fixture.frame->FileTreePane()->topLevelItemCount(), 0) << "the old project is not left on show";
    EXPECT_TRUE(told.empty());
}

// The stop on a real run: srcparse parses the fixture project's first file while the loading
// dialog is asked to stop. The run ends before the second file; the project document is
// saved with the one file loaded and is not marked complete; the open reports the failed load
// and the tree shows what it showed before.
TEST(FrameOpen, AStopDuringARealLoadKeepsTheLoadedFileAndTheTreeShown) {
    TestFolder program;
    ui_testing::CopyParseData(program);
    TestFolder sources;
    const std::string root = sources.Below("project");
    std::filesystem::copy(std::string(KELVO_FIXTURES_DIR) + "/ui/project", root,
                          std::filesystem::copy_options::recursive);
    ui::FrameState state;
    state.programFolder = program.Path();
    ui_testing::FrameFixture fixture(state);
    ui::ProjectTree shownBefore;
    shownBefore.AddItem(ui::ProjectTree::kNone, 40000, "old", 4, 5);
    fixture.frame->FileTreePane()->ShowProject(shownBefore);
    fixture.frame->SetNavigationTree(fixture.frame->FileTreePane());
    std::vector<std::string> told;
    fixture.frame->Opener().SetTeller([&told](const std::string& text) { told.push_back(text); });
    std::vector<std::string> parsed;
    std::vector<int> results;
    fixture.frame->Opener().SetParser([&](const char* source, const char* base, const char* prog, int mode, int policy,
                                          int unused) {
        results.push_back(ReformSrcFile(source, base, prog, mode, policy, unused));
        parsed.emplace_back(source);
        if (parsed.size() == 1) {
            // The user confirms the stop while the first file loads.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    if (auto* loading = dynamic_cast<ui::CLoadInfoDlg*>(QApplication::activeModalWidget())) {
                        loading->StopLoading();
                    }
                },
                Qt::BlockingQueuedConnection);
        }
        return results.back();
    });

    EXPECT_EQ(fixture.frame->Opener().OpenConfirmed({root, 1, 1, 100}), ui::OpenEnd::LoadFailed);
    const std::string first = root + "/core/flow.c";
    EXPECT_EQ(parsed, (std::vector<std::string>{first})) << "the stop is honoured before the second file";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GT(results[0], 0) << "srcparse parsed the file under way to its end";
    EXPECT_EQ(told, (std::vector<std::string>{ui::FrameOpen::kLoadFailedMessage}));
    const std::string prj = platform::ReadFile(program.Below("project/project.prj")).value_or("");
    EXPECT_NE(prj.find("WholePath=\"" + first + "\""), std::string::npos) << "the loaded file is saved";
    EXPECT_EQ(prj.find("WholePath=\"" + root + "/core/main.c\""), std::string::npos);
    EXPECT_EQ(prj.find("IfComplete=\"1\""), std::string::npos);
    ASSERT_EQ(fixture.frame->FileTreePane()->topLevelItemCount(), 1);
    EXPECT_EQ(fixture.frame->FileTreePane()->topLevelItem(0)->text(0), QStringLiteral("old"));
    EXPECT_EQ(fixture.frame->NavigationTree(), fixture.frame->FileTreePane());
}

}  // namespace KELVO_TEST_UNIT
