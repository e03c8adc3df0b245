/*
 * Turns a tree selection into analysis runs and page inputs. OnSelchanged stores the node id and
 * picks a branch by its range; the branches then read that id and fileKind as shared state, so
 * both must be set before runs are configured or inputs built. For a file the order is data set,
 * missing results, inputs, refresh. Results come from the caches, which successful runs fill. Each
 * run also drops the kept data sets and raises a counter that tells a selection whether its own
 * data set is still fit to keep.
 */
#include "app/ui/shell/selection_controller.h"

#include "app/reports/data_sets.h"
#include "app/reports/rule_run_setup.h"
#include "app/ui/shell/result_tabs.h"
#include "model/loader/flow_data_loader.h"

namespace ui {

namespace {

// The code page's tab: a project selection refreshes every other page on top.
constexpr int kCodeTab = kResultTabs[1].index;

}  // namespace

const char* AnalysisKindName(AnalysisKind kind) {
    switch (kind) {
    case AnalysisKind::RuleCheck: return "rulecheck";
    case AnalysisKind::Project: return "project";
    case AnalysisKind::CallTree: return "calltree";
    case AnalysisKind::NamespaceCallTree: return "nscalltree";
    }
    return "";
}

// Keeps references to all four arguments, so they must outlive the controller.
SelectionController::SelectionController(const ProjectTree& tree, FrameMessages& frame, SelectionPages& pages,
                                         AnalysisHost& host)
    : tree(tree), frame(frame), pages(pages), host(host) {}

SelectionController::~SelectionController() = default;

// Id 0 counts as a function here, while the file and namespace bases themselves are excluded.
// Namespaces and classes are tested as one span.
bool SelectionController::IsAnalysable(int id) {
    return (id >= 0 && id <= node_ids::kLastFunction) || (id > node_ids::kFileBase && id <= node_ids::kLastFile) ||
           (id > node_ids::kNamespaceBase && id <= node_ids::kLastClass);
}

void SelectionController::SetSettings(SelectionSettings value) {
    settings = std::move(value);
    DataSetsMayHaveChanged();
}

void SelectionController::BeginBuild(bool folderBuild, const std::set<std::string>& parsedFiles) {
    DataSetsMayHaveChanged();
    // A build that is not a folder build loses only the results of the files parsed again; those
    // of other files stay usable.
    caches.DropFiles(parsedFiles);
    if (folderBuild) {
        caches.Clear();
        projectCheckDone = false;
    }
    // The definitions are copied from the tree's catalogues, so they are made anew from the new
    // tree at first use.
    cppRuleDefs.reset();
    javaRuleDefs.reset();
    currentNodeId = -1;
    previousNodeId = -1;
}

void SelectionController::OnSelchanged(int item) {
    const int id = tree.Item(item).id;
    currentNodeId = id;
    if (IsAnalysable(id)) {
        SelectFileNode(item);
    } else if (id == node_ids::kFolderRoot && settings.folderMode && previousNodeId != -1) {
        // Needs an earlier selection: straight after a build previousNodeId is -1, so the root
        // falls to the next branch and no project run starts by itself.
        SelectProjectRoot();
    } else if (id == node_ids::kFolderRoot || (id > node_ids::kFolderBase && id <= node_ids::kLastFolder)) {
        SelectWithoutFile(item);
    } else if (id > node_ids::kNoSelection) {
        host.ShowMessage(kInlineFunctionMessage);
    }
    // Updated last because the root branch above still needs the old value. A selection that only
    // showed a message counts as well.
    previousNodeId = currentNodeId;
}

// Relies on currentNodeId and fileKind being set already. The class index is the id without its
// base, so node 50007 gives 7, and other nodes give 0.
NodeSelection SelectionController::NodeOf(int item, const std::string& path) const {
    NodeSelection node;
    node.nodeId = currentNodeId;
    node.filePath = path;
    node.fileKind = fileKind;
    node.classIndex = node_ids::IsClassNode(currentNodeId) ? currentNodeId - node_ids::kClassBase : 0;
    node.nodeName = tree.Item(item).text;
    node.rootFolder = settings.rootFolder;
    return node;
}

void SelectionController::SelectFileNode(int item) {
    const std::string path = tree.GetFileOfNode(currentNodeId, item);
    currentFilePath = path;
    // Without a file the pages, their inputs and the loader stay as they were.
    if (path.empty()) return;
    // Must come before EnsureFileResults, NodeOf and RuleDefsFor, which choose catalogue and run
    // settings by it.
    fileKind = reports::GetFileKind(path);
    // The pages read the previous loader until they are handed a new one.
    std::shared_ptr<const CFlowDataLoader> selectionLoader;
    unsigned read = 0;
    const bool kept = TakeKeptDataSet(path, selectionLoader, read);
    // Noted before the data set is read. If it is 5 here and a rule check below raises it to 6,
    // the data set is not kept and the next click on the file reads again.
    const unsigned changesAtRead = dataSetChanges;
    if (!kept) {
        const reports::RunFolders folders{settings.rootFolder, settings.programFolder, settings.programFolder};
        selectionLoader = reports::LoadPageDataSet(folders, path);
        // Every read gets a new number, while a kept data set brings its old one along, so equal
        // numbers mean the same data.
        read = ++dataSetReads;
    }

    const int tab = pages.ActiveTab();
    frame.SendWmTreeSelect(static_cast<std::uintptr_t>(tab), currentNodeId);
    // Has to finish before the inputs below are built, as they take what the caches hold at that
    // moment.
    EnsureFileResults(path);

    NodeSelection node = NodeOf(item, path);
    // The node carries a plain pointer; selectionLoader, and later the member `loader`, keeps the
    // object alive.
    node.loader = selectionLoader.get();
    node.dataSetRead = read;
    // The right side is built before the assignment, so the project results of the old value carry
    // over into the new input.
    lastQuality = {node, caches.Violations(path), RuleDefsFor(fileKind), lastQuality.projectViolations};
    lastMetric = {node, caches.Metrics(path), lastMetric.projectMetrics};
    lastFlow = {node, caches.Flows(path), caches.FileCallTrees(), caches.NamespaceCallTrees(), lastFlow.fileUses};
    pages.SetCodeInput({node});
    pages.SetFlowInput(lastFlow);
    pages.SetMetricInput(lastMetric);
    pages.SetQualityInput(lastQuality);
    // A data set read before a run of this selection may not hold what the run wrote: the
    // pages show it this time, as a selection always has, but it is not kept.
    if (!kept && selectionLoader && changesAtRead == dataSetChanges) {
        recentDataSets.Keep({path, read, selectionLoader});
    }
    // Only now may the previous loader be released: the pages have their new inputs and no longer
    // depend on it.
    loader = std::move(selectionLoader);
    pages.RefreshPage(tab);
}

bool SelectionController::TakeKeptDataSet(const std::string& path, std::shared_ptr<const CFlowDataLoader>& taken,
                                          unsigned& read) {
    const RecentDataSets::Entry* kept = recentDataSets.Find(path);
    if (!kept) return false;
    // Shares ownership instead of pointing into the entry, because a run later in the same
    // selection clears the kept data sets.
    taken = kept->loader;
    read = kept->read;
    return true;
}

// Clearing alone is not enough: a selection may hold a data set it read earlier and has not kept
// yet. The counter lets it notice the change.
void SelectionController::DataSetsMayHaveChanged() {
    ++dataSetChanges;
    recentDataSets.Clear();
}

bool SelectionController::RunAnalysis(reports::AnalysisRun& run, const AnalysisRequest& request) {
    // Marked before the run and whatever its outcome, since a failed run may already have written
    // something.
    DataSetsMayHaveChanged();
    return host.RunAnalysis(run, request);
}

void SelectionController::TakeFileRun(const std::string& path, const reports::AnalysisRun& run) {
    // This run did not pass through RunAnalysis, so the change is recorded here.
    DataSetsMayHaveChanged();
    caches.ReplaceFileRun(path, run);
    // The results are cached in any case. The test for an empty path matters because folder and
    // project selections leave an empty filePath, which would otherwise match.
    if (path.empty() || lastQuality.node.filePath != path) return;
    lastQuality.violations = caches.Violations(path);
    lastMetric.metrics = caches.Metrics(path);
    lastFlow.floMap = caches.Flows(path);
    pages.SetQualityInput(lastQuality);
    pages.SetMetricInput(lastMetric);
    pages.SetFlowInput(lastFlow);
    // A page shows its node again only when the node changes, so each result page is
    // rebuilt now, not only the one on top; the code page reads no results.
    for (const ResultTab& tab : kResultTabs) {
        if (tab.index != kCodeTab) pages.RefreshPage(tab.index);
    }
}

void SelectionController::SelectProjectRoot() {
    // An incomplete project shows only the message; the pages keep their content, though
    // currentNodeId is already the root.
    if (!tree.projectComplete) {
        host.ShowMessage(kIncompleteProjectMessage);
        return;
    }
    RunProjectCheckOnce();
    const int tab = pages.ActiveTab();
    frame.SendWmTreeSelect(static_cast<std::uintptr_t>(tab), node_ids::kFolderRoot);

    // Only the node id and the project part change, so the metrics of the last file stay in the
    // input beside them.
    lastMetric.node.nodeId = node_ids::kFolderRoot;
    lastMetric.projectMetrics = caches.ProjectMetrics();
    pages.SetMetricInput(lastMetric);

    // With the path cleared, a later TakeFileRun no longer takes that file for the selected one.
    lastQuality.node.filePath.clear();
    lastQuality.node.nodeId = node_ids::kFolderRoot;
    lastQuality.ruleDefs = RuleDefsFor(fileKind);
    lastQuality.projectViolations = caches.ProjectViolations();
    pages.SetQualityInput(lastQuality);

    lastFlow.node.nodeId = node_ids::kFolderRoot;
    lastFlow.node.rootFolder = settings.rootFolder;
    // A copy of its own, so the page's map does not change when the tree is built again.
    lastFlow.fileUses = std::make_shared<const std::map<int, project::FileUseEntry>>(tree.fileUses);
    pages.SetFlowInput(lastFlow);

    if (tab != kCodeTab) pages.RefreshPage(tab);
}

void SelectionController::SelectWithoutFile(int item) {
    currentFilePath.clear();
    NodeSelection node = NodeOf(item, std::string());
    // Project results are dropped from the inputs too, but stay in the caches, from which
    // SelectProjectRoot takes them again.
    lastQuality = {node, nullptr, RuleDefsFor(fileKind), nullptr};
    lastMetric = {node, nullptr, nullptr};
    lastFlow = {node, nullptr, nullptr, nullptr, nullptr};
    if (currentNodeId == node_ids::kFolderRoot) {
        lastFlow.fileUses = std::make_shared<const std::map<int, project::FileUseEntry>>(tree.fileUses);
    }
    pages.SetCodeInput({node});
    pages.SetFlowInput(lastFlow);
    pages.SetMetricInput(lastMetric);
    pages.SetQualityInput(lastQuality);
    pages.RefreshPage(pages.ActiveTab());
}

void SelectionController::EnsureFileResults(const std::string& path) {
    // A failed check stores nothing, so selecting the file again tries again.
    if (!caches.HasFileResults(path)) RunRuleCheck(path);
    // Function and class nodes need no call tree here. Namespace trees are looked up by file and
    // namespace id, so node 40003 asks for namespace 3.
    if (node_ids::IsFileNode(currentNodeId)) {
        if (!caches.HasFileCallTree(path)) BuildCallTree(path, AnalysisKind::CallTree);
    } else if (node_ids::IsNamespaceNode(currentNodeId)) {
        if (!caches.HasNamespaceCallTree(path, currentNodeId - node_ids::kNamespaceBase)) {
            BuildCallTree(path, AnalysisKind::NamespaceCallTree);
        }
    }
}

void SelectionController::ConfigureCommon(reports::AnalysisRun& run) const {
    run.SetProjectFiles(tree.nodePaths);
    run.SetProjectFolder(settings.rootFolder);
    run.SetProgramFolder(settings.programFolder);
    run.SetOutputFolder(settings.programFolder);
}

void SelectionController::RunRuleCheck(const std::string& path) {
    // Without its catalogue the check would find nothing and score the file clean.
    const app::rules::RuleCatalogue& catalogue = tree.CatalogueFor(fileKind);
    if (!catalogue.Readable()) {
        host.ShowMessage("<<" + path + ">>规则检查失败！" + catalogue.FailureText());
        return;
    }
    const FrameSettings& frameSettings = settings.settings;
    // With rule reports chosen the run writes the reports; otherwise it only computes.
    const int mode = frameSettings.checkVioRule == 1 ? reports::AnalysisRun::kReportFileMode : 3;
    reports::AnalysisRun run;
    ConfigureCommon(run);
    run.SetSourceFile(path);
    run.SetMode(mode);
    run.SetFileKind(fileKind);
    reports::SetRuleInputs(run, catalogue, tree.thresholds);
    run.SetMaxPathCount(frameSettings.maxFunAnlyPathCount);
    // Any non-zero setting switches its step on.
    run.SetStepSwitches({frameSettings.checkReadable != 0, frameSettings.checkMaintainable != 0,
                         frameSettings.checkTestable != 0, frameSettings.checkSynEva != 0});
    if (RunAnalysis(run, {AnalysisKind::RuleCheck, path, currentNodeId, mode})) {
        // Stored only on success; after a failure the caches stay as they were.
        caches.StoreFileRun(path, run);
    } else {
        host.ShowMessage("<<" + path + ">>规则检查失败！");
    }
}

void SelectionController::RunProjectCheckOnce() {
    if (projectCheckDone) return;
    RunProjectCheck();
    // Set after a failed run or an unreadable catalogue as well; only a folder build clears it.
    projectCheckDone = true;
}

void SelectionController::RunProjectCheck() {
    constexpr int kMode = 3;
    // The project has no kind of its own: the last selected file's kind picks the catalogue, or C
    // before any file was selected.
    const app::rules::RuleCatalogue& catalogue = tree.CatalogueFor(fileKind);
    if (!catalogue.Readable()) {
        host.ShowMessage("<<" + reports::AnalysisRun::ProjectName(settings.rootFolder) + ">>规则检查失败！" +
                         catalogue.FailureText());
        return;
    }
    reports::AnalysisRun run;
    ConfigureCommon(run);
    // An empty source path goes with the project run, where a file run names its file.
    run.SetSourceFile(std::string());
    run.SetMode(kMode);
    run.SetFileKind(fileKind);
    // The include-file map stays empty: nothing in the program fills it.
    reports::SetRuleInputs(run, catalogue, tree.thresholds);
    if (RunAnalysis(run, {AnalysisKind::Project, std::string(), currentNodeId, kMode})) {
        caches.StoreProjectRun(run);
    } else {
        host.ShowMessage("<<" + reports::AnalysisRun::ProjectName(settings.rootFolder) + ">>规则检查失败！");
    }
}

void SelectionController::BuildCallTree(const std::string& path, AnalysisKind kind) {
    reports::AnalysisRun run;
    ConfigureCommon(run);
    run.SetSourceFile(path);
    run.SetMode(reports::AnalysisRun::kCallTreeMode);
    run.SetFileKind(fileKind);
    run.SetTreeNode(currentNodeId);
    run.SetCallTreeOption(2);
    // The run's trees replace the whole kept set afterwards, so it is given a copy of the trees
    // collected so far. Working on a copy also leaves the kept set intact if the run fails.
    if (kind == AnalysisKind::CallTree) run.SetFileCallTrees(caches.FileCallTreesCopy());
    else run.SetNamespaceCallTrees(caches.NamespaceCallTreesCopy());
    run.SetMaxPathCount(settings.settings.maxFunAnlyPathCount);
    if (!RunAnalysis(run, {kind, path, currentNodeId, reports::AnalysisRun::kCallTreeMode})) {
        host.ShowMessage("<<" + path + ">>函数调用关系树构建失败！");
        return;
    }
    if (kind == AnalysisKind::CallTree) caches.ReplaceFileCallTrees(run.GetFileCallTrees());
    else caches.ReplaceNamespaceCallTrees(run.GetNamespaceCallTrees());
}

std::shared_ptr<const RuleDefinitions> SelectionController::RuleDefsFor(int kind) {
    // A reference to the slot, so the assignment below fills the member itself. Every kind but
    // Java shares the C/C++ slot.
    std::shared_ptr<const RuleDefinitions>& defs = kind == FILE_KIND_JAVA ? javaRuleDefs : cppRuleDefs;
    if (!defs) defs = std::make_shared<const RuleDefinitions>(tree.CatalogueFor(kind).definitions);
    return defs;
}

}  // namespace ui
