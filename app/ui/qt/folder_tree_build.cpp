/*
 * Builds a ProjectTree in a local variable, then moves it into the tree widget and replays the
 * builder's selections there. The folder build fills it on a worker thread while a modal dialog
 * shows progress; the single-file build does the same work directly and leaves the progress and
 * _sta.cwe texts empty.
 */
#include "app/ui/qt/folder_tree_build.h"

#include "app/ui/qt/display_window_dlg.h"
#include "app/ui/qt/file_tree.h"
#include "platform/messages.h"
#include "platform/thread_stack.h"

namespace ui {

namespace {

// Shows the built tree and makes the build's selections on it, in order.
void ShowBuilt(CFileTree& tree, ProjectTree built, TreeBuildOutcome& outcome, const std::vector<int>& selections) {
    tree.ShowProject(std::move(built));
    for (int id : selections) {
        // An id the tree refuses is left out, so the outcome can hold fewer selections than the
        // builder asked for.
        if (tree.SelectNode(id)) outcome.selections.push_back(id);
    }
}

}  // namespace

TreeBuildOutcome BuildFolderTreeBehindDialog(CFileTree& tree, const TreeBuildInput& input, QWidget* parent) {
    TreeBuildOutcome outcome;
    CDisplayWindowDlg dialog(ReadFileNameMap(input.projectFilePath, input.projectFolder), parent);
    // Taken before the worker starts, so its messages need only this copied handle and not the
    // dialog object.
    const platform::WindowHandle window = dialog.Handle();
    ProjectTree built;
    ProjectTreeBuilder builder;
    builder.SetFileDone([window](int index) { platform::SendMessage(window, platform::WM_ANLY_PROGRESS, 1, index); });
    // The worker writes these locals by reference, so nothing may read them or leave this function
    // before the join.
    platform::WorkerThread worker([&] {
        outcome.loaded = builder.BuildFolderTree(built, input);
        platform::SendMessage(window, platform::WM_TREE_DONE, 1, 0);
    });
    dialog.exec();
    // The worker's last message has been handled: it ends without waiting for the GUI.
    worker.join();
    outcome.staFailure = builder.StaFailure();
    outcome.progressText = dialog.LogText();
    ShowBuilt(tree, std::move(built), outcome, builder.Selections());
    return outcome;
}

TreeBuildOutcome BuildSingleFileTree(CFileTree& tree, const TreeBuildInput& input) {
    TreeBuildOutcome outcome;
    ProjectTree built;
    ProjectTreeBuilder builder;
    outcome.loaded = builder.BuildFileTree(built, input);
    ShowBuilt(tree, std::move(built), outcome, builder.Selections());
    return outcome;
}

}  // namespace ui
