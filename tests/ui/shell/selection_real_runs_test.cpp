/*
 * Runs the selection controller against real analyses: a fixture folder is parsed into a program
 * folder, its tree is built, and clicks go through a headless host that performs the runs.
 * LoadedProject does this setup in its constructor, including the selections the tree build asks
 * for, so a test starts with one leaf already selected. Page, frame, message and run events share
 * one log, from which Runs keeps the runs and messages. The tests then compare those events, the
 * report files on disk and the data handed to the recorded pages.
 */
#include "app/ui/shell/selection_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/project/loading_receiver.h"
#include "app/project/loading_run.h"
#include "app/project/source_files.h"
#include "app/reports/data_sets.h"
#include "app/ui/shell/headless_analysis_host.h"
#include "app/ui/shell/quality_page_model.h"
#include "app/ui/shell/tree_builder.h"
#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/selection_recorders.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::EventLog;
using ui_testing::TestFolder;

// Appended to a source's auxiliary base path. A rule check with readability switched on is
// expected to leave all six; with checkReadable at 0 the _clarity_rep.txt one must be absent.
const char* const kReportSuffixes[] = {"_met_rep.txt", "_vrr_rep.txt", "_clarity_rep.txt",
                                       "_maint_rep.txt", "_testa_rep.txt", "_eva_rep.txt"};

// The fixture folder project loaded into a program folder of its own and its tree built,
// with the selection's runs made headless.
struct LoadedProject {
    TestFolder program;
    std::string root = std::string(KELVO_FIXTURES_DIR) + "/ui/project";
    ui::ProjectTree tree;
    ui::ProjectTreeBuilder builder;
    // Declared before frame and pages, which hold references to it. The host's callbacks capture
    // this, so a LoadedProject must stay at its address.
    EventLog log;
    ui_testing::LoggingFrame frame{log};
    ui_testing::LoggingPages pages{log};
    ui::HeadlessAnalysisHost host;
    // Created only once the tree is built. Being the last member it is destroyed first, before the
    // tree, frame, pages and host it was given.
    std::unique_ptr<ui::SelectionController> controller;

    explicit LoadedProject(int checkReadable = 1) {
        ui_testing::CopyParseData(program);
        ui_testing::CopyRuleCatalogues(program);
        project::SourceFileSet files;
        int sequence = 0;
        project::CollectSourceFiles(root, {}, files, sequence);
        project::LoadingRun loading(program.Path(), ReformSrcFile, 1);
        loading.SetOpenPath(root);
        loading.SetSourceFiles(files);
        loading.SetMaxFileCount(1000);
        project::LoadingReceiver receiver(loading);
        // Start returns an empty string on success, and Finish follows only a load that ended
        // within 600 seconds. A failure is not reported here; it shows up in the tests' own
        // assertions on node ids and paths.
        if (loading.Start().empty() && receiver.WaitForEnd(std::chrono::seconds(600))) loading.Finish();

        ui::TreeBuildInput input;
        input.programFolder = program.Path();
        input.projectFolder = root;
        input.projectFilePath = loading.GetProjectFilePath();
        builder.BuildFolderTree(tree, input);

        host.SetMessageShown([this](const std::string& text) { log.push_back("message " + text); });
        // Logged when a run ends, with its outcome and the clicked node's id but no file path, so
        // equal function ids in two files give equal events.
        host.SetRunEnded([this](const ui::AnalysisRequest& request, bool ok, const reports::AnalysisLog&) {
            log.push_back(std::string("run ") + ui::AnalysisKindName(request.kind) + " " + std::to_string(request.node) +
                          (ok ? " ok" : " failed"));
        });
        controller = std::make_unique<ui::SelectionController>(tree, frame, pages, host);
        ui::SelectionSettings settings;
        settings.programFolder = program.Path();
        settings.rootFolder = root;
        settings.folderMode = true;
        settings.settings.checkReadable = checkReadable;
        controller->SetSettings(settings);
        // Must precede the replayed selections: the first root selection after a folder build
        // starts no project run, and a later click on the root does. The empty list says that no
        // file's cached results need dropping.
        controller->BeginBuild(true, {});
        for (int id : builder.Selections()) controller->OnSelchanged(tree.FindItemById(id));
    }
    // Clicks items by index: function ids repeat from file to file.
    EventLog Runs(const std::vector<int>& items) {
        log.clear();
        for (int item : items) controller->OnSelchanged(item);
        // rfind at position 0 is a prefix test, so the page and frame events in the same log are
        // left out.
        EventLog runs;
        for (const std::string& event : log) {
            if (event.rfind("run ", 0) == 0 || event.rfind("message ", 0) == 0) runs.push_back(event);
        }
        return runs;
    }
    std::string Path(const std::string& relative) const { return platform::JoinPath(root, relative); }
    int FileNode(const std::string& relative) const {
        // The map goes from id to path, so this searches by value and needs an exact string match.
        // An unknown file gives -1, which the tests' checks for an id above 20000 reject.
        for (const auto& [id, path] : tree.nodePaths) {
            if (path == Path(relative)) return id;
        }
        return -1;
    }
    int ItemOf(int nodeId) const { return tree.FindItemById(nodeId); }
    // The first function item below the file's item.
    int FunctionItemOf(int fileNode) const { return tree.FindFirstFunctionItem(tree.FindItemById(fileNode)); }
    bool ReportWritten(const std::string& source, const char* suffix) const {
        const reports::RunFolders folders{root, program.Path(), program.Path()};
        return platform::IsRegularFile(reports::GetAuxBasePath(folders, source) + suffix);
    }
};

TEST(SelectionRealRuns, SelectionsRunOncePerFileAndNodeAndWriteTheChosenReports) {
    LoadedProject project;
    const int mainNode = project.FileNode("core/main.c");
    ASSERT_GT(mainNode, 20000);
    const int functionItem = project.FunctionItemOf(mainNode);
    ASSERT_NE(functionItem, ui::ProjectTree::kNone);
    const int function = project.tree.Item(functionItem).id;
    const int fileItem = project.ItemOf(mainNode);
    const std::string main = project.Path("core/main.c");
    // The build's own selections: the root (nothing) and the first leaf, analysed.
    ASSERT_EQ(project.builder.Selections().size(), 2u);
    EXPECT_TRUE(project.controller->Caches().HasFileResults(project.controller->CurrentFilePath()));

    // Read before the clicks, since they fill the cache. If the build's first leaf lies in main.c,
    // its rule check has already run and only the call tree is still expected.
    const bool mainDone = project.controller->Caches().HasFileResults(main);
    // Four clicks, at most two runs. The function's click comes first, so a rule check carries the
    // function's id; the file's first click adds the call tree, and the last two clicks find
    // everything cached.
    const EventLog runs = project.Runs({functionItem, fileItem, fileItem, functionItem});
    EventLog expected;
    if (!mainDone) expected.push_back("run rulecheck " + std::to_string(function) + " ok");
    expected.push_back("run calltree " + std::to_string(mainNode) + " ok");
    EXPECT_EQ(runs, expected);
    for (const char* suffix : kReportSuffixes) EXPECT_TRUE(project.ReportWritten(main, suffix)) << suffix;

    // The quality page lists the function's violations with the catalogue's texts.
    const std::optional<ui::QualityListing> listing = ui::BuildQualityListing(project.pages.quality);
    ASSERT_TRUE(listing);
    const auto& violations = project.pages.quality.violations;
    ASSERT_TRUE(violations);
    const auto found = violations->functions.find(function);
    // A function without violations has no entry in the map, which counts as 0 and so requires an
    // empty listing. The comparison is an upper bound: the page may show fewer rows than were
    // found.
    const std::size_t listed = found == violations->functions.end() ? 0 : found->second.size();
    EXPECT_LE(listing->rows.size(), listed);
    EXPECT_FALSE(listing->text.empty());

    // The root, once the build's selections have been made: the project run, once.
    EXPECT_EQ(project.Runs({project.ItemOf(40000), project.ItemOf(40000)}), (EventLog{"run project 40000 ok"}));
    ASSERT_TRUE(project.pages.quality.projectViolations);
}

TEST(SelectionRealRuns, WithoutReadabilityTheRunWritesNoReadabilityReport) {
    LoadedProject project(0);
    const std::string analysed = project.controller->CurrentFilePath();
    ASSERT_FALSE(analysed.empty());
    // These two reports prove that the constructor's selection did run an analysis, so the missing
    // readability report below cannot come from a run that never happened.
    EXPECT_TRUE(project.ReportWritten(analysed, "_vrr_rep.txt"));
    EXPECT_TRUE(project.ReportWritten(analysed, "_maint_rep.txt"));
    EXPECT_FALSE(project.ReportWritten(analysed, "_clarity_rep.txt"));
}

// Clicks in one file share the data set they read until a run: the run may have rewritten
// the file's intermediate data, and the next click shows what the run left.
TEST(SelectionRealRuns, ARunBetweenTwoClicksShowsTheDataSetTheRunLeft) {
    LoadedProject project;
    const int flowNode = project.FileNode("core/flow.c");
    ASSERT_GT(flowNode, 20000);
    const int first = project.FunctionItemOf(flowNode);
    ASSERT_NE(first, ui::ProjectTree::kNone);
    // Items are clicked by index, and the next index need not be a function of the same file; the
    // two assertions below establish that it is.
    const int second = first + 1;
    ASSERT_EQ(project.tree.Item(second).parent, project.tree.Item(first).parent);
    ASSERT_TRUE(ui::SelectionController::IsAnalysable(project.tree.Item(second).id));
    const std::string flow = project.Path("core/flow.c");
    auto shownFunctions = [&] {
        const CFlowDataLoader* loader = project.pages.code.node.loader;
        EXPECT_EQ(loader, project.pages.flow.node.loader);
        return loader == nullptr ? std::size_t{0} : loader->GetFunctionMap().size();
    };

    // The first click may start the rule check, which makes its loader stale. The second click
    // then reads after that run and starts none, so its loader is the one later clicks reuse.
    project.Runs({first, second});
    ASSERT_TRUE(project.controller->Caches().HasFileResults(flow));
    const std::size_t functions = shownFunctions();
    ASSERT_EQ(functions, 3u);

    // Rewritten as a run would rewrite it: with no run since, the clicks keep what they read.
    const reports::RunFolders folders{project.root, project.program.Path(), project.program.Path()};
    const std::string functionTable = reports::GetAuxBasePath(folders, flow) + ".fun";
    // Emptying the function table makes the source of the data visible: 3 functions mean the
    // loader kept in memory, 0 means a new read from disk.
    ASSERT_TRUE(platform::WriteFile(functionTable, ""));
    EXPECT_TRUE(project.Runs({first}).empty());
    EXPECT_EQ(shownFunctions(), functions);

    // A run of the file in between: the next click reads the data set anew.
    reports::AnalysisRun evaluation;
    // Even an empty result counts as a run: the file's cached results are replaced, so the next
    // click starts no rule check, but its loader is no longer reused.
    project.controller->TakeFileRun(flow, evaluation);
    EXPECT_TRUE(project.Runs({second}).empty());
    EXPECT_EQ(shownFunctions(), 0u) << "a data set read before the run";
}

}  // namespace KELVO_TEST_UNIT
