// The screens of opening a project: the open dialog in both modes, the loading dialog, the
// tree's progress dialog, the navigation tree of a folder and of one file, the failed-files
// list after a load, and the project still shown after a cancelled open.
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/project/loading_run.h"
#include "app/ui/qt/display_window_dlg.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/load_info_dlg.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/open_file_dlg.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/paths.h"
#include "screen_harness.h"
#include "screen_pictures.h"
#include "ui/modal_catcher.h"

namespace screens {

namespace {

// qWait keeps the event loop running for 150 ms, so pending shows, layouts and paints happen
// before a picture is grabbed; a plain sleep would hold them back.
void SettleOpenScreen() { QTest::qWait(150); }

// Stands in for the choosers a user would answer: each returns its fixed path at once, whatever it
// is asked, and messages are dropped. The paths are captured by value, so the choosers stay valid
// after the arguments are gone.
ui::OpenChoosers Chooser(std::string folder, std::string file) {
    ui::OpenChoosers choosers;
    choosers.folder = [folder](QWidget*, const std::string&) { return folder; };
    choosers.file = [file](QWidget*, const std::string&) { return file; };
    choosers.message = [](QWidget*, const std::string&) {};
    return choosers;
}

}  // namespace

// The index lists these rows in this order, so 18 comes before 17. Each name must equal the one
// passed to Save in OpenScreens; nothing compares the two.
std::vector<std::pair<QString, QString>> OpenPictures() {
    return {
        {"10-open-folder.png",
         "the open dialog \"打开待分析文件(夹)\" in folder mode after a browse: the fixture folder in the white path "
         "field, the include-folder list shown with the fixture folder as its default first row, a second row chosen, "
         "and its hint below"},
        {"11-open-file.png", "the open dialog in file mode (\"  文  件\") with a C++ file chosen"},
        {"12-loading.png",
         "the loading dialog: the last file under \"当前文件：\", two or more files under \"已经解析文件个数：\", and "
         "srcparse's lines in the log"},
        {"13-tree-progress.png",
         "the progress dialog \"DISPLAYWINDOW\": the newest file's line on top, the two opening lines at the bottom"},
        {"14-tree-folder.png",
         "the fixture folder's tree, all expanded, in dark red: the sub-folder util.v2 shown by its whole name, files, "
         "namespaces, classes and functions, each with its image"},
        {"15-tree-file.png", "the tree of the one C++ file shapes.cpp: the file, its namespace, classes and functions"},
        {"16-failed-files.png", "the failed-files list after loading the broken fixture: bad.c as row 1"},
        {"18-loading-reason.png",
         "the loading dialog after loading the broken fixture: at the log's end \"装载文件过程中发生错误。《bad.c》：missing "
         "include file no_such_header_anywhere.h\""},
        {"17-open-cancelled.png",
         "the folder project still shown (tree and result sheet, no welcome view) after a cancelled open and a resize"},
    };
}

void ScreenHarness::OpenScreens() {
    // Both paths come from SetOpenFolders. Without them no open picture can be made, and the whole
    // run ends as failed instead of passing with pictures left out.
    if (programFolder.empty() || fixtures.empty()) {
        failed = true;
        return;
    }
    frame->State().programFolder = programFolder;
    const std::string folder = platform::JoinPath(fixtures, "project");
    {
        // The browse chooses the fixture folder, which heads the list as its default; the click
        // on the second row chooses the broken one.
        ui::OpenChoosers choosers = Chooser("", "");
        // The answers form a queue shared through the pointer: a std::function may be copied, and
        // each copy must take from the same list. The first call gives the project folder, the
        // second the broken one, later calls an empty string.
        auto folders = std::make_shared<std::vector<std::string>>(
            std::vector<std::string>{folder, platform::JoinPath(fixtures, "broken")});
        choosers.folder = [folders](QWidget*, const std::string&) {
            std::string next = folders->empty() ? std::string() : folders->front();
            if (!folders->empty()) folders->erase(folders->begin());
            return next;
        };
        // Shown with show, not exec, so control comes straight back and the calls below can work
        // the dialog by its own slots.
        ui::COpenFileDlg dialog(programFolder, choosers, frame);
        dialog.show();
        // The browse must come before the click on the list. It takes the first queued folder,
        // project, and leaves broken for row index 1, the second row.
        dialog.OnBrowse();
        dialog.OnClickIncludeList(1);
        SettleOpenScreen();
        Save(QStringLiteral("10-open-folder.png"), WindowPicture(dialog));
    }
    {
        ui::COpenFileDlg dialog(programFolder, Chooser("", platform::JoinPath(folder, "shapes.cpp")), frame);
        dialog.show();
        // The mode changes before the browse, because only the file chooser has a path to give
        // here.
        dialog.OnModeFile();
        dialog.OnBrowse();
        SettleOpenScreen();
        Save(QStringLiteral("11-open-file.png"), WindowPicture(dialog));
    }
    {
        ui::FrameState& state = frame->State();
        // Must come before the run is set up: the run takes its file list from state.sourceFiles.
        ui::ApplyOpenChoice(state, {folder, 1, 1, 100});
        // Declared before the dialog that works on it, so that it is destroyed after the dialog.
        project::LoadingRun run(programFolder, ReformSrcFile, 1);
        run.SetOpenPath(folder);
        run.SetSourceFiles(state.sourceFiles);
        run.SetReparse(1);
        ui::CLoadInfoDlg loading(run, frame);
        loading.RunLoading();
        loading.show();
        SettleOpenScreen();
        Save(QStringLiteral("12-loading.png"), WindowPicture(loading));
        loading.hide();
    }
    {
        ui::CDisplayWindowDlg progress({{1, "core/flow.c"}, {2, "core/main.c"}, {3, "shapes.cpp"}}, frame);
        // No tree is built here. The slot is called by hand with the numbers paired with the three
        // files in the constructor, in rising order, so 3, shapes.cpp, is the newest line.
        for (int index : {1, 2, 3}) progress.OnTreeProgress(1, index);
        progress.show();
        SettleOpenScreen();
        Save(QStringLiteral("13-tree-progress.png"), WindowPicture(progress));
        progress.hide();
    }
    // Messages of the opens below go nowhere; one that waited for an answer would hold up an
    // unattended run.
    frame->Opener().SetTeller([](const std::string&) {});
    // The single file is opened before the folder, although its picture has the higher number: the
    // project opened last stays in the frame, and the cancelled-open picture and the page screens
    // need that to be the folder.
    frame->Opener().OpenConfirmed({platform::JoinPath(folder, "shapes.cpp"), 0, 0, 101});
    // Items under a collapsed parent are not drawn, so the tree is opened out before the grab.
    frame->FileTreePane()->expandAll();
    SettleOpenScreen();
    Save(QStringLiteral("15-tree-file.png"), WindowPicture(*frame));

    // The list's path column is 300 pixels wide: the broken project is opened from a short
    // copy, so the failed file's name shows whole.
    const QTemporaryDir shortFolder(QDir::tempPath() + QStringLiteral("/k-XXXXXX"));
    const std::string broken = platform::JoinPath(shortFolder.path().toStdString(), "broken");
    // Creates the target folder itself. The recursive option is needed for any sub-folders, which
    // a plain copy of a directory leaves out; a failed copy throws.
    std::filesystem::copy(platform::JoinPath(fixtures, "broken"), broken, std::filesystem::copy_options::recursive);
    {
        // A missing include stops the file: the log ends with its reason.
        ui::FrameState state;
        // This load works on a state of its own, so the frame keeps the project it shows. The
        // state is new, so its program folder is set before the choice is applied.
        state.programFolder = programFolder;
        ui::ApplyOpenChoice(state, {broken, 1, 1, 100});
        project::LoadingRun run(programFolder, ReformSrcFile, 0);
        run.SetOpenPath(broken);
        run.SetSourceFiles(state.sourceFiles);
        run.SetReparse(1);
        ui::CLoadInfoDlg loading(run, frame);
        loading.RunLoading();
        loading.resize(720, loading.height());  // the log's lines whole
        loading.show();
        SettleOpenScreen();
        Save(QStringLiteral("18-loading-reason.png"), WindowPicture(loading));
        loading.hide();
    }
    // The open does not return while the failed-files list is up. The picture is therefore taken
    // in the second function, which runs inside the open, and a list that never comes counts as a
    // failure.
    const bool failedShown = ui_testing::CatchModal<ui::CParseFailDlg>(
        [&] { frame->Opener().OpenConfirmed({broken, 1, 1, 100}); },
        [this](QDialog& dialog) {
            SettleOpenScreen();
            Save(QStringLiteral("16-failed-files.png"), WindowPicture(dialog));
        });
    // Joined with the old value, so a later success cannot wipe out an earlier failure.
    failed = failed || !failedShown;

    // The last open that goes through: this project is the one the cancelled open must leave in
    // place.
    frame->Opener().OpenConfirmed({folder, 1, 0, 100});
    frame->FileTreePane()->expandAll();
    SettleOpenScreen();
    Save(QStringLiteral("14-tree-folder.png"), WindowPicture(*frame));

    // The empty handler picks nothing in the open dialog, so the open ends without a confirmed
    // choice.
    const bool cancelled = ui_testing::CatchModal([&] { frame->Opener().OnFileOpen(); }, [](QDialog&) {});
    failed = failed || !cancelled;
    // The resize makes the frame lay itself out again, which would bring a lost project to light.
    // From 1280 by 800 it goes to 1160 by 740, and this function does not put the size back.
    frame->resize(frame->width() - 120, frame->height() - 60);
    SettleOpenScreen();
    Save(QStringLiteral("17-open-cancelled.png"), WindowPicture(*frame));
}

}  // namespace screens
