#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <atomic>
#include <string>
#include <vector>

#include "app/project/loading_run.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/load_info_dlg.h"
#include "app/ui/qt/main_frame.h"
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
    ui::CLoadInfoDlg* shown = nullptr;
    project::LoadingRun run(
        fixture.program.Path(),
        [&](const char*, const char*, const char*, int, int, int) {
            if (++parsed == 1) {
                // The user closes the dialog while the first file loads.
                QMetaObject::invokeMethod(shown, [&] { shown->close(); }, Qt::BlockingQueuedConnection);
            }
            return 0;
        },
        0);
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
    dialog.reset();
    EXPECT_EQ(platform::FindWindow(platform::kLoadInfoWindow), 0u) << "the dialog's title is gone with it";
}

TEST(FrameOpen, AFolderWithoutSourcesLeavesTheFrameWithoutATree) {
    TestFolder program;
    TestFolder empty;
    empty.Write("proj/readme.txt", "no sources");
    ui::FrameState state;
    state.programFolder = program.Path();
    ui_testing::FrameFixture fixture(state);
    ui::ProjectTree shownBefore;
    shownBefore.AddItem(ui::ProjectTree::kNone, 30000, "old", 4, 5);
    fixture.frame->FileTreePane()->ShowProject(shownBefore);
    fixture.frame->SetNavigationTree(fixture.frame->FileTreePane());
    std::vector<std::string> told;
    fixture.frame->Opener().SetTeller([&told](const std::string& text) { told.push_back(text); });
    EXPECT_EQ(fixture.frame->Opener().OpenConfirmed({empty.Below("proj"), 1, 0, 100}), ui::OpenEnd::NoTree);
    EXPECT_EQ(fixture.frame->NavigationTree(), nullptr);
    EXPECT_EQ(fixture.frame->FileTreePane()->topLevelItemCount(), 0) << "the old project is not left on show";
    EXPECT_TRUE(told.empty());
}

}  // namespace KELVO_TEST_UNIT
