#pragma once
// What a selection in the navigation tree does: from the item's TreeNodeId it decides what
// to analyse and what to show. A file, namespace, class or function loads the file's
// intermediate data, tells the frame, runs what the file still lacks (rule check with
// metrics, the file's or namespace's call-relation trees) through the host, hands each page
// its input (selection_pages.h) and refreshes the page on top. The folder root runs the
// project analysis once per folder build; an inline function of a header only says why it
// is not analysed. Every selection ends with the previous node id set to the current one.
//
// Results are kept in ResultCaches until the next folder build; a build also drops the
// results of every file its load parsed again. The controller holds the selection's loader
// until an analysable selection has handed the pages a new one.
//
// Reading a file's data set is most of what a click costs, so the selection reads only the
// tables the pages read (reports::LoadPageDataSet) and keeps the data sets of the last few
// files it read (RecentDataSets): a selection in one of those files takes its loader again.
// Anything that may rewrite or move the files' intermediate data drops them all, and the
// next selection reads anew: an analysis run (also one that ran for the selection that read
// the loader), a build, new settings.
#include <memory>
#include <set>
#include <string>

#include "app/ui/shell/analysis_host.h"
#include "app/ui/shell/frame_messages.h"
#include "app/ui/shell/frame_settings.h"
#include "app/ui/shell/project_tree.h"
#include "app/ui/shell/recent_data_sets.h"
#include "app/ui/shell/result_caches.h"
#include "app/ui/shell/selection_pages.h"

class CFlowDataLoader;

namespace ui {

// The frame's values a selection's runs take.
struct SelectionSettings {
    std::string programFolder;  // also the output folder of every run
    std::string rootFolder;     // the folder project's root; empty for a single file
    bool folderMode = false;
    FrameSettings settings;     // report switches, path limit, _check_vio_rule
};

class SelectionController {
public:
    SelectionController(const ProjectTree& tree, FrameMessages& frame, SelectionPages& pages, AnalysisHost& host);
    ~SelectionController();
    SelectionController(const SelectionController&) = delete;
    SelectionController& operator=(const SelectionController&) = delete;

    void SetSettings(SelectionSettings value);
    const SelectionSettings& Settings() const { return settings; }

    // Before a build shows its tree: the results of the files the load parsed are dropped; a
    // folder build also empties every cache and allows the project run again. The build's
    // own first selection then sees the previous node id -1.
    void BeginBuild(bool folderBuild, const std::set<std::string>& parsedFiles);

    // The tree selected its item (index into the tree's items).
    void OnSelchanged(int item);

    // A file run made outside a selection (the evaluation command): its results replace the
    // file's, and when the file is the one selected its result pages show them at once.
    void TakeFileRun(const std::string& path, const reports::AnalysisRun& run);

    int CurrentNodeId() const { return currentNodeId; }
    int PreviousNodeId() const { return previousNodeId; }
    // The file of the last analysable selection (empty when its file was not found).
    const std::string& CurrentFilePath() const { return currentFilePath; }
    int FileKind() const { return fileKind; }
    const ResultCaches& Caches() const { return caches; }
    bool ProjectCheckDone() const { return projectCheckDone; }
    // The loader of the last analysable selection; null before one.
    const CFlowDataLoader* Loader() const { return loader.get(); }

    // The analysable ranges of TreeNodeIds: functions, files, namespaces and classes.
    static bool IsAnalysable(int nodeId);

    static constexpr const char* kIncompleteProjectMessage =
        "工程文件夹下的代码文件没有装载完成，不能进行工程整体分析！";
    static constexpr const char* kInlineFunctionMessage = "在包含文件（.h）中实现的内联函数，不进行分析。";

private:
    void SelectFileNode(int item);
    void SelectProjectRoot();
    // A folder, or the root before its project run: the pages show no file's results, and
    // the flow page draws the project's file-use graph for the root.
    void SelectWithoutFile(int item);
    // Runs what the selected file still lacks; fileKind is already the file's.
    void EnsureFileResults(const std::string& path);
    void RunRuleCheck(const std::string& path);
    void RunProjectCheckOnce();
    void RunProjectCheck();
    void BuildCallTree(const std::string& path, AnalysisKind kind);
    // The inputs every run shares: project files, project, program and output folders.
    void ConfigureCommon(reports::AnalysisRun& run) const;
    std::shared_ptr<const RuleDefinitions> RuleDefsFor(int kind);
    NodeSelection NodeOf(int item, const std::string& path) const;
    // Every analysis goes through here: it may rewrite the data sets.
    bool RunAnalysis(reports::AnalysisRun& run, const AnalysisRequest& request);
    // After anything that may have changed the files' intermediate data: no data set read
    // before it is taken again.
    void DataSetsMayHaveChanged();
    // The kept data set of the path, with its read number; false when none is kept.
    bool TakeKeptDataSet(const std::string& path, std::shared_ptr<const CFlowDataLoader>& taken, unsigned& read);

    const ProjectTree& tree;
    FrameMessages& frame;
    SelectionPages& pages;
    AnalysisHost& host;
    SelectionSettings settings;

    ResultCaches caches;
    bool projectCheckDone = false;
    int currentNodeId = -1;
    int previousNodeId = -1;
    std::string currentFilePath;
    int fileKind = FILE_KIND_C;
    // The loader the pages were handed last; it may also be one of the kept ones.
    std::shared_ptr<const CFlowDataLoader> loader;
    // The files' data sets kept for clicks back into them: a user moves between a few files.
    static constexpr std::size_t kKeptDataSets = 4;
    RecentDataSets recentDataSets{kKeptDataSets};
    // Counts what may have changed the data sets on disk: runs, builds, new settings.
    unsigned dataSetChanges = 0;
    unsigned dataSetReads = 0;  // numbers each read for NodeSelection::dataSetRead
    // Each catalogue's definitions as the quality page reads them, made once per build.
    std::shared_ptr<const RuleDefinitions> cppRuleDefs;
    std::shared_ptr<const RuleDefinitions> javaRuleDefs;
    // What the pages were last handed: a project selection changes only some of it.
    QualityPageInput lastQuality;
    MetricPageInput lastMetric;
    FlowPageInput lastFlow;
};

}  // namespace ui
