/*
 * Follows a project from the open dialog to the navigation tree. HandMadeProject writes a small
 * project to temporary folders for the tree build, and StubChoosers answers in place of the
 * folder, file and message dialogs, so that browsing needs no user. The include list outlives a
 * dialog through incl_path.txt and incl_default.txt in the program folder: the tests write them
 * before the dialog is made and read them back after accept(). The last test opens through the
 * frame itself and cancels.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/folder_tree_build.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/open_file_dlg.h"
#include "app/ui/shell/open_steps.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "ui/frame_fixture.h"
#include "ui/modal_catcher.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::TestFolder;

// Both texts go in unchanged, so `objects` can carry nested elements; a path or name with XML
// special characters would have to be escaped by the caller.
std::string FileElement(int index, const std::string& path, const std::string& objects) {
    return "<File Index=\"" + std::to_string(index) + "\" WholePath=\"" + path + "\"><ObjDef>" + objects +
           "</ObjDef></File>";
}

// A folder project of two files under a sub-folder, with its hand-made .prj.
struct HandMadeProject {
    TestFolder program;
    TestFolder sources;
    ui::TreeBuildInput input;
    HandMadeProject() {
        // The sources are written first because Write returns the full paths that the .prj must
        // hold in WholePath.
        const std::string a = sources.Write("proj/lib.x/a.c", "");
        const std::string b = sources.Write("proj/b.c", "");
        // Only fa has a P under ProbInfo, which is what sets its tree item apart from fb's. The
        // files are indexed a.c, then b.c, while the tree sorts them the other way round.
        program.Write("p.prj", "<Project IfComplete=\"1\"><FileInfo>" +
                                   FileElement(1, a, "<Fun Id=\"1\" Name=\"fa\"><ProbInfo><P/></ProbInfo></Fun>") +
                                   FileElement(2, b, "<Fun Id=\"2\" Name=\"fb\"/>") + "</FileInfo></Project>");
        input.programFolder = program.Path();
        input.projectFilePath = program.Below("p.prj");
        input.projectFolder = sources.Below("proj");
    }
};

TEST(NavigationTree, FolderBuildRunsBehindTheProgressDialogAndShowsTheTreeOnTheGuiThread) {
    HandMadeProject project;
    ui::CFileTree tree;
    std::vector<std::pair<int, std::string>> reported;
    std::vector<int> previous;
    // The previous node is read inside the callback, since its value belongs to that moment: -1 at
    // the first selection, then the root's 40000.
    tree.SetSelectionListener([&](int id, const std::string& file) {
        reported.emplace_back(id, file);
        previous.push_back(tree.GetPreviousNodeId());
    });
    const ui::TreeBuildOutcome outcome = ui::BuildFolderTreeBehindDialog(tree, project.input, nullptr);

    EXPECT_TRUE(outcome.loaded);
    EXPECT_EQ(platform::FindWindow(platform::kDisplayWindow), 0u) << "the dialog's title is gone with it";
    // The root, then the first leaf: b.c comes before lib.x in byte order.
    EXPECT_EQ(outcome.selections, (std::vector<int>{40000, 2}));
    // Stops the test before reported[1] is read if fewer selections came.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].second, project.sources.Below("proj/b.c"));
    EXPECT_EQ(previous, (std::vector<int>{-1, 40000}));
    // Newest file first, the two opening lines last.
    const std::string& text = outcome.progressText;
    // A smaller position in the text means nearer the top, so each comparison says which line
    // stands above the other.
    EXPECT_LT(text.find("《lib.x/a.c》"), text.find("《b.c》"));
    EXPECT_LT(text.find("《b.c》"), text.find("正在创建被测单元导航树"));

    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0).toStdString(), "proj");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0).toStdString(), "b.c");
    QTreeWidgetItem* folder = root->child(1);
    EXPECT_EQ(folder->text(0).toStdString(), "lib.x") << "a folder keeps its whole name";
    // From the folder lib.x down to its file a.c, then to that file's first function.
    QTreeWidgetItem* bad = folder->child(0)->child(0);
    EXPECT_EQ(bad->text(0).toStdString(), "fa");
    EXPECT_TRUE(bad->font(0).bold());
    EXPECT_EQ(bad->foreground(0).color(), QColor(127, 0, 0));
    // The item's user data holds the function's Id from the .prj, which is how a click finds its
    // way back to the node.
    EXPECT_EQ(bad->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_FALSE(bad->icon(0).isNull());
}

TEST(NavigationTree, NoSelectionIdSelectsNothingAndResetEmptiesTheTree) {
    ui::ProjectTree built;
    // AddItem returns a handle that serves as the parent of further items; kNone makes the item a
    // root.
    const int root = built.AddItem(ui::ProjectTree::kNone, 40000, "p", 4, 5);
    built.AddItem(root, 70000, "deep", 4, 5);
    ui::CFileTree tree;
    tree.ShowProject(built);
    EXPECT_TRUE(tree.SelectNode(40000));
    // The item with id 70000 is in the tree, yet selecting it is refused and the selection stays
    // on 40000.
    EXPECT_FALSE(tree.SelectNode(70000));
    EXPECT_EQ(tree.GetCurrentNodeId(), 40000);
    tree.ResetTree();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_TRUE(tree.Project().Empty());
}

// Scripted answers for the dialogs that an open would show. The callbacks from Make() keep a
// pointer to this object, so it must outlive the dialog that uses them; the tests declare it first
// for that reason. An empty path stands for a cancelled dialog.
struct StubChoosers {
    std::vector<std::string> folders;  // handed out in order
    std::string file;
    std::vector<std::string> messages;
    ui::OpenChoosers Make() {
        ui::OpenChoosers choosers;
        choosers.folder = [this](QWidget*, const std::string&) {
            // Once the prepared folders are used up, further calls count as cancelled. `file`, by
            // contrast, is returned again on each call.
            if (folders.empty()) return std::string();
            std::string folder = folders.front();
            folders.erase(folders.begin());
            return folder;
        };
        choosers.file = [this](QWidget*, const std::string&) { return file; };
        choosers.message = [this](QWidget*, const std::string& text) { messages.push_back(text); };
        return choosers;
    }
};

TEST(OpenDialog, IncludeRowsShowAfterTheFirstBrowseAndOkWritesThem) {
    TestFolder program;
    // Reading drops the blank line and trims the trailing space, so the two folders land in rows 0
    // and 1.
    program.Write("incl_path.txt", "/inc\n\n/usr/include/x \n");
    StubChoosers stub;
    // Used up in turn: the cancelled browse, the project folder, and the folder for the clicked
    // include row.
    stub.folders = {"", "/src/proj", "/opt/extra"};
    ui::COpenFileDlg dialog(program.Path(), stub.Make());
    dialog.show();
    EXPECT_EQ(dialog.IncludeList()->rowCount(), 30);
    EXPECT_EQ(dialog.IncludeList()->item(0, 0)->text().toStdString(), "/inc");
    EXPECT_EQ(dialog.IncludeList()->item(1, 0)->text().toStdString(), "/usr/include/x");
    EXPECT_FALSE(dialog.IncludeList()->isVisible());

    // Without a chosen path accept() only tells the user, and the dialog stays open for the steps
    // below.
    dialog.accept();
    EXPECT_EQ(stub.messages, (std::vector<std::string>{"您还没有选择文件！"}));
    dialog.OnBrowse();  // cancelled: the list shows all the same
    EXPECT_TRUE(dialog.IncludeList()->isVisible());
    EXPECT_EQ(dialog.State().path, "");
    dialog.OnBrowse();
    EXPECT_EQ(dialog.PathField()->text().toStdString(), "/src/proj");
    // The chosen folder heads the rows as its project's default include folder.
    EXPECT_EQ(dialog.IncludeList()->item(0, 0)->text().toStdString(), "/src/proj");
    // The rows now hold /src/proj, /inc and /usr/include/x. The click on row 4 puts /opt/extra
    // there, past an empty row 3, and the right click on row 1 takes /inc out. The saved file has
    // the three remaining folders without gaps.
    dialog.OnClickIncludeList(4);
    dialog.OnRClickIncludeList(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(platform::ReadFile(program.Below("incl_path.txt")).value_or(""), "/src/proj\n/usr/include/x\n/opt/extra");
    EXPECT_EQ(platform::ReadFile(program.Below("incl_default.txt")).value_or(""), "/src/proj");
}

// The include list a browse gives: the chosen project's defaults (its folder, its include/)
// first, in place of the defaults of the project the list held before, the user's other
// folders after them. A file's project is its folder.
TEST(OpenDialog, AChosenProjectsDefaultIncludeFoldersHeadTheList) {
    TestFolder place;
    place.Write("proj/include/p.h", "");
    place.Write("proj/a.c", "");
    place.Write("other/b.c", "");
    const std::string proj = place.Below("proj");
    const std::string other = place.Below("other");
    struct Case {
        const char* what;
        std::string list;      // incl_path.txt
        std::string defaults;  // incl_default.txt
        int mode;
        std::vector<std::string> chosen;  // browsed in turn
        std::vector<std::string> rows;
    };
    // In the second case the list starts as proj, proj/include and /usr/include/x, with proj
    // recorded as the default. Choosing other removes both proj rows and puts other on top; it has
    // no include/ folder, so it adds a single row and /usr/include/x follows.
    const Case cases[] = {
        {"first project", "/usr/include/x\n", "", 1, {proj}, {proj, proj + "/include", "/usr/include/x"}},
        {"the previous project's go", proj + "\n" + proj + "/include\n/usr/include/x\n", proj, 1, {other},
         {other, "/usr/include/x"}},
        {"browsed twice", "/usr/include/x\n", "", 1, {proj, other}, {other, "/usr/include/x"}},
        {"one file", "/usr/include/x\n", "", 0, {proj + "/a.c"}, {proj, proj + "/include", "/usr/include/x"}},
    };
    for (const Case& one : cases) {
        TestFolder program;
        program.Write("incl_path.txt", one.list);
        if (!one.defaults.empty()) program.Write("incl_default.txt", one.defaults);
        StubChoosers stub;
        ui::COpenFileDlg dialog(program.Path(), stub.Make());
        if (one.mode == 0) dialog.OnModeFile();
        for (const std::string& path : one.chosen) {
            // Both answers are set, because the dialog's mode decides which chooser is asked.
            stub.folders = {path};
            stub.file = path;
            dialog.OnBrowse();
        }
        std::vector<std::string> rows;
        for (int row = 0; row < dialog.IncludeList()->rowCount(); ++row) {
            const std::string text = dialog.IncludeList()->item(row, 0)->text().toStdString();
            // The table has more rows than folders; the empty ones are not part of the list.
            if (!text.empty()) rows.push_back(text);
        }
        EXPECT_EQ(rows, one.rows) << one.what;
        dialog.accept();
        // In file mode the recorded project is the folder that holds the file, so proj is expected
        // rather than the browsed path.
        EXPECT_EQ(ui::ReadIncludeDefaultsFolder(program.Path()), one.mode == 0 ? proj : one.chosen.back()) << one.what;
    }
}

TEST(OpenDialog, FileModeKindsAndTheInstrumentedCopy) {
    TestFolder program;
    StubChoosers stub;
    ui::COpenFileDlg dialog(program.Path(), stub.Make());
    dialog.OnModeFile();
    struct Case {
        const char* file;
        int kind;
        bool listShown;
    };
    // An unknown extension such as .txt gets the same kind as .c. It comes right after the Java
    // file to show that the include list returns once it was hidden.
    const Case cases[] = {{"/s/a.c", 100, true}, {"/s/a.cxx", 101, true}, {"/s/a.h", 102, true},
                          {"/s/A.java", 103, false}, {"/s/a.txt", 100, true}};
    for (const Case& one : cases) {
        stub.file = one.file;
        dialog.OnBrowse();
        EXPECT_EQ(dialog.State().fileKind, one.kind) << one.file;
        EXPECT_EQ(dialog.State().includeListShown, one.listShown) << one.file;
        EXPECT_EQ(dialog.State().path, one.file);
    }
    // The refused file leaves the path of the last case, /s/a.txt, in place.
    stub.file = "/s/inszt_a.c";
    dialog.OnBrowse();
    EXPECT_EQ(dialog.State().path, "/s/a.txt");
    EXPECT_EQ(stub.messages, (std::vector<std::string>{"该文件为插桩后的文件，请选择不带inszt前缀的文件！"}));
    dialog.OnModeFolder();
    EXPECT_EQ(dialog.State().path, "") << "a change of mode empties the path";
}

TEST(FrameOpen, ACancelledOpenKeepsTheProjectShownThroughAResize) {
    TestFolder program;
    ui::FrameState state;
    state.programFolder = program.Path();
    state.projectFolderPath = "/src/proj";
    state.currentFilePath = "/src/proj/a.c";
    ui_testing::FrameFixture fixture(state);
    fixture.ShowAt(800, 600);
    // Starts at another value, so that Cancelled can only come from the call.
    ui::OpenEnd end = ui::OpenEnd::TreeShown;
    EXPECT_TRUE(ui_testing::CatchModal([&] { end = fixture.frame->Opener().OnFileOpen(); }, [](QDialog&) {}));
    EXPECT_EQ(end, ui::OpenEnd::Cancelled);
    // A resize lays the panes out anew from the state. Had the cancelled open cleared the paths,
    // the welcome view would come back here.
    fixture.Resize(900, 640);
    EXPECT_EQ(fixture.frame->State().projectFolderPath, "/src/proj");
    EXPECT_EQ(fixture.frame->State().currentFilePath, "/src/proj/a.c");
    EXPECT_FALSE(fixture.frame->State().IsWelcomeState());
    EXPECT_GT(fixture.TreeWidth(), 0) << "the project's panes stay";
}

}  // namespace KELVO_TEST_UNIT
