/*
 * Carries an open from the user's choice to a shown tree: the choice is applied to the frame's
 * state, the files are loaded behind a dialog, failures are listed, and the tree is built for a
 * folder or for a single file. Each stage can end the open early, and the OpenEnd value tells
 * which one did. The frame's state is shared by all stages, so later ones read the paths, mode and
 * failed files that earlier ones stored.
 */
#include "app/ui/qt/frame_open.h"

#include <QMessageBox>
#include <QStatusBar>

#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/folder_tree_build.h"
#include "app/ui/qt/load_info_dlg.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/open_file_dlg.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/sheet_selection_pages.h"
#include "app/ui/shell/selection_controller.h"
#include "app/ui/shell/vexmor_doc.h"
#include "core/paths/file_kind.h"
#include "parser/pipeline/reform_src_file.h"

namespace ui {

OpenEnd FrameOpen::OnFileOpen() {
    COpenFileDlg dialog(frame.State().programFolder, OpenChoosers::System(), &frame);
    if (dialog.exec() != QDialog::Accepted) return OpenEnd::Cancelled;  // the project stays as it was
    const OpenDialogState& chosen = dialog.State();
    return OpenConfirmed({chosen.path, chosen.mode, chosen.reparse, chosen.fileKind});
}

OpenEnd FrameOpen::OpenConfirmed(const OpenChoice& choice) {
    FrameState& state = frame.State();
    std::string notice;
    ApplyOpenChoice(state, choice, &notice);
    // A notice does not stop the open; it is shown and the load goes on.
    if (!notice.empty()) Tell(notice);

    project::LoadingRun run(state.programFolder, parser ? parser : project::ReformFunction(ReformSrcFile),
                            state.settings.includeDealStyle);
    // An empty open path goes with single-file mode; the files to load come from the source list
    // in both modes.
    run.SetOpenPath(state.folderMode != 0 ? state.projectFolderPath : std::string());
    run.SetSourceFiles(state.sourceFiles);
    run.SetMaxFileCount(state.settings.maxFileCount);
    run.SetReparse(state.reparse);
    CLoadInfoDlg loading(run, &frame);
    if (loading.RunLoading() != QDialog::Accepted) {
        // A run that refused to start gives its own reason; any other failure gets the general
        // message.
        Tell(loading.StartRefusal().empty() ? kLoadFailedMessage : loading.StartRefusal());
        return OpenEnd::LoadFailed;
    }
    const std::string projectFile = run.GetProjectFilePath();
    state.failedFiles = run.GetFailedFiles();
    // emplace keeps an existing entry, so without this a reason from an earlier open would hide
    // the new one for the same file.
    state.failureReasons.clear();
    for (const auto& [source, outcome] : run.Outcomes()) {
        if (!outcome.failureReason.empty()) state.failureReasons.emplace(source, outcome.failureReason);
    }
    if (!state.failedFiles.empty()) {
        CParseFailDlg failed(&frame);
        failed.SetFailedFiles(state.failedFiles, state.failureReasons);
        failed.exec();
    }
    // A folder goes on to its tree despite failed files as long as it has any source file, while a
    // single file that failed leaves nothing to show. So 3 failures among 10 files in a folder
    // still give a tree, but 1 failure in single-file mode ends as NoTree.
    if ((state.folderMode != 0 && state.sourceFiles.empty()) || (state.folderMode == 0 && !state.failedFiles.empty())) {
        ForgetTree();
        return OpenEnd::NoTree;
    }

    PrepareSelection(run);
    TreeBuildInput input;
    input.programFolder = state.programFolder;
    input.projectFilePath = projectFile;
    input.forbiddenFiles = state.forbiddenPaths;
    CFileTree& tree = *frame.FileTreePane();
    TreeBuildOutcome built;
    if (state.folderMode != 0) {
        // The failed files are passed on only for a folder, since a single-file open with a
        // failure has already returned above.
        input.projectFolder = state.projectFolderPath;
        input.failedFiles = state.failedFiles;
        built = BuildFolderTreeBehindDialog(tree, input, &frame);
    } else {
        input.currentFilePath = state.currentFilePath;
        built = BuildSingleFileTree(tree, input);
    }
    frame.SetNavigationTree(&tree);
    lastStatus = built.staFailure;
    // The tree stands without its catalogue, but every rule check of it will fail: said at once.
    const app::rules::RuleCatalogue& catalogue =
        tree.Project().CatalogueFor(state.folderMode != 0 ? FILE_KIND_C : state.singleFileKind);
    // The catalogue's failure goes before the one already stored, with a separator only when both
    // exist: "A" and "B" give "A; B", and "A" alone stays "A".
    if (!catalogue.Readable()) lastStatus = catalogue.FailureText() + (lastStatus.empty() ? "" : "; ") + lastStatus;
    if (!lastStatus.empty()) frame.statusBar()->showMessage(QString::fromStdString(lastStatus));
    frame.OnSize(state.lastWelcomeWidth, state.lastWelcomeHeight);
    frame.update();
    return OpenEnd::TreeShown;
}

// Only files whose outcome is Parsed enter the set given to BeginBuild; a file with another
// outcome is left out, so it is not treated as freshly parsed. The project folder is empty for a
// single file.
void FrameOpen::PrepareSelection(const project::LoadingRun& run) {
    const FrameState& state = frame.State();
    const bool folder = state.folderMode != 0;
    frame.Selection().SetSettings({state.programFolder, folder ? state.projectFolderPath : std::string(), folder,
                                   state.settings});
    std::set<std::string> parsed;
    for (const auto& [path, outcome] : run.Outcomes()) {
        if (outcome.kind == project::FileOutcome::Kind::Parsed) parsed.insert(path);
    }
    frame.Selection().BeginBuild(folder, parsed);
}

void FrameOpen::ForgetTree() {
    frame.FileTreePane()->ResetTree();
    // Every page is handed an empty selection and the page on top shows it now: no page may
    // go on showing the tree that is gone.
    SheetSelectionPages pages(frame.ContentView()->Sheet());
    NodeSelection none;
    // -1 stands for no node; the same empty selection is copied into the input of all four pages.
    none.nodeId = -1;
    QualityPageInput quality;
    quality.node = none;
    MetricPageInput metric;
    metric.node = none;
    FlowPageInput flow;
    flow.node = none;
    pages.SetQualityInput(quality);
    pages.SetCodeInput(CodePageInput{none});
    pages.SetMetricInput(metric);
    pages.SetFlowInput(flow);
    frame.SetNavigationTree(nullptr);
    // Refreshed last, once all the inputs are empty and the frame has let go of its tree.
    pages.RefreshPage(pages.ActiveTab());
}

// Goes to the injected teller when one is set; otherwise a modal box holds the caller until it is
// closed.
void FrameOpen::Tell(const std::string& text) {
    if (teller) {
        teller(text);
        return;
    }
    QMessageBox::information(&frame, QString::fromUtf8(kApplicationName), QString::fromStdString(text));
}

}  // namespace ui
