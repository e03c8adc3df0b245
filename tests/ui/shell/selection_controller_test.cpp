#include "app/ui/shell/selection_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/selection_recorders.h"

namespace KELVO_TEST_UNIT {

using ui_testing::EventLog;

// A folder project: a.c with a namespace (a class with a method, two functions), a header's
// inline function and an item that selects nothing; b.c; a sub-folder; z.c, the file of the
// largest index (10000).
ui::ProjectTree FolderTree(bool complete) {
    ui::ProjectTree tree;
    const int root = tree.AddItem(ui::ProjectTree::kNone, 40000, "proj", 4, 5);
    const int a = tree.AddItem(root, 20001, "a.c", 2, 0);
    const int space = tree.AddItem(a, 40001, "ns", 2, 0);
    const int cls = tree.AddItem(space, 50002, "K", 2, 0);
    tree.AddItem(cls, 5, "m", 2, 0);
    tree.AddItem(space, 1, "f", 2, 0);
    tree.AddItem(space, 2, "g", 2, 0);
    tree.AddItem(a, 70001, "inl", 2, 0);
    tree.AddItem(a, 70000, "far", 2, 0);
    tree.AddItem(root, 20002, "b.c", 2, 0);
    tree.AddItem(root, 30001, "sub", 4, 5);
    tree.AddItem(root, 30000, "z.c", 2, 0);  // the file of the largest index
    tree.nodePaths = {{20001, "/p/a.c"}, {20002, "/p/b.c"}, {30000, "/p/z.c"}};
    tree.projectComplete = complete;
    return tree;
}

ui::ProjectTree SingleFileTree() {
    ui::ProjectTree tree;
    const int root = tree.AddItem(ui::ProjectTree::kNone, 0, "s.c", 2, 0);
    tree.AddItem(root, 3, "main", 2, 0);
    tree.currentFilePath = "/p/s.c";
    return tree;
}

// The controller over a tree with recorders, after a build of the tree.
struct Selection {
    explicit Selection(ui::ProjectTree built, bool folder = true) : tree(std::move(built)) {
        ui::SelectionSettings settings;
        settings.programFolder = "/prog";
        settings.rootFolder = folder ? "/p" : "";
        settings.folderMode = folder;
        controller.SetSettings(settings);
        controller.BeginBuild(folder, {});
    }
    // Clicks the item of each id; the events the clicks caused.
    EventLog Click(const std::vector<int>& ids) {
        log.clear();
        for (int id : ids) controller.OnSelchanged(tree.FindItemById(id));
        return log;
    }
    std::vector<std::string> Runs(const std::vector<int>& ids) {
        std::vector<std::string> runs;
        for (const std::string& event : Click(ids)) {
            if (event.rfind("run ", 0) == 0 || event.rfind("message ", 0) == 0) runs.push_back(event);
        }
        return runs;
    }
    std::string QualityMessage() const {
        const auto& set = pages.quality.violations;
        if (!set || !set->functions.contains(1)) return "";
        return set->functions.at(1).begin()->second.message;
    }

    ui::ProjectTree tree;
    EventLog log;
    ui_testing::LoggingFrame frame{log};
    ui_testing::LoggingPages pages{log};
    ui_testing::RecordingHost host{log};
    ui::SelectionController controller{tree, frame, pages, host};
};

const char* const kIncomplete = "message 工程文件夹下的代码文件没有装载完成，不能进行工程整体分析！";

TEST(SelectionController, EachSelectionRunsOnlyWhatItsFileAndNodeStillLack) {
    struct Case {
        const char* name;
        bool complete;
        std::vector<int> clicks;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"two functions of one file: one rule check, no call tree", true, {1, 2}, {"run rulecheck /p/a.c 1 mode 1"}},
        {"file, namespace, file again",
         true,
         {20001, 40001, 20001},
         {"run rulecheck /p/a.c 20001 mode 1", "run calltree /p/a.c 20001 mode 4",
          "run nscalltree /p/a.c 40001 mode 4"}},
        {"a class runs the rule check only", true, {50002, 50002}, {"run rulecheck /p/a.c 50002 mode 1"}},
        {"the build's root selection starts nothing; a later click on the root does",
         true,
         {40000, 1, 40000, 40000},
         {"run rulecheck /p/a.c 1 mode 1", "run project  40000 mode 3"}},
        {"an incomplete project says so at every root click", false, {40000, 1, 40000, 40000}, {
             "run rulecheck /p/a.c 1 mode 1", kIncomplete, kIncomplete}},
        {"an inline function of a header says why; 70000 and a sub-folder run nothing",
         true,
         {70001, 70000, 30001},
         {"message 在包含文件（.h）中实现的内联函数，不进行分析。"}},
        {"a second file is analysed once of its own", true, {1, 20002, 2}, {
             "run rulecheck /p/a.c 1 mode 1", "run rulecheck /p/b.c 20002 mode 1", "run calltree /p/b.c 20002 mode 4"}},
        {"the file of the largest index is a file, not the project", true, {1, 30000}, {
             "run rulecheck /p/a.c 1 mode 1", "run rulecheck /p/z.c 30000 mode 1", "run calltree /p/z.c 30000 mode 4"}},
    };
    for (const Case& c : cases) {
        Selection selection(FolderTree(c.complete));
        EXPECT_EQ(selection.Runs(c.clicks), c.runs) << c.name;
    }
}

// A catalogue the tree's build could not read fails every rule check with the file and
// the reason, and no run starts: without it the run found nothing and scored the file clean.
// The call tree needs no catalogue and still runs.
TEST(SelectionController, AnUnreadableCatalogueFailsEveryRuleCheckNamingIt) {
    ui::ProjectTree tree = FolderTree(true);
    tree.cppCatalogue.path = "/prog/c_cpp_rules.xml";
    tree.cppCatalogue.failure = "not a well-formed XML document";
    Selection selection(std::move(tree));
    const std::string why = "cannot read the rule catalogue /prog/c_cpp_rules.xml: not a well-formed XML document";
    EXPECT_EQ(selection.Runs({1, 20001, 40000}),
              (std::vector<std::string>{"message <</p/a.c>>规则检查失败！" + why, "message <</p/a.c>>规则检查失败！" + why,
                                        "run calltree /p/a.c 20001 mode 4", "message <<p>>规则检查失败！" + why}));
}

TEST(SelectionController, TheFrameIsToldBeforeTheRunsAndThePagesAfterThemThenTheTopPageRefreshes) {
    Selection selection(FolderTree(true));
    selection.pages.tab = 2;
    const EventLog expected = {"select 50002 tab 2", "run rulecheck /p/a.c 50002 mode 1",
                               "code 50002",        "flow 50002",
                               "metric 50002",      "quality 50002",
                               "refresh 2"};
    EXPECT_EQ(selection.Click({50002}), expected);
    EXPECT_EQ(selection.pages.code.node.classIndex, 2);
    EXPECT_EQ(selection.pages.metric.node.classIndex, 2);
    EXPECT_EQ(selection.pages.quality.node.nodeName, "K");
    EXPECT_EQ(selection.pages.flow.node.filePath, "/p/a.c");
    EXPECT_EQ(selection.controller.CurrentFilePath(), "/p/a.c");
    // The project root: its run first, then the frame, the metric, quality and flow pages; the
    // code page keeps its node.
    const EventLog root = {"run project  40000 mode 3", "select 40000 tab 2", "metric 40000", "quality 40000",
                           "flow 40000", "refresh 2"};
    EXPECT_EQ(selection.Click({40000}), root);
    EXPECT_EQ(selection.pages.code.node.nodeId, 50002);
    EXPECT_EQ(selection.pages.quality.node.filePath, "") << "the project's violations are keyed by file";
    EXPECT_EQ(selection.controller.CurrentFilePath(), "/p/a.c") << "a project selection keeps the current file";
    ASSERT_TRUE(selection.pages.quality.projectViolations);
    EXPECT_EQ(selection.pages.quality.projectViolations->size(), 1u);
    ASSERT_TRUE(selection.pages.flow.fileUses);
}

// A sub-folder, and the root before its project may run, show no file's results: every page
// is handed the node without a file and the page on top is rebuilt, so that no page goes on
// showing the node before. The root's flow page gets the project's file uses.
TEST(SelectionController, AFolderSelectionEmptiesEveryPageAndTheRootKeepsItsFileUseGraph) {
    Selection selection(FolderTree(true));
    selection.tree.fileUses[1].sons = {2};
    selection.pages.tab = 0;
    EXPECT_EQ(selection.Click({40000}), (EventLog{"code 40000", "flow 40000", "metric 40000", "quality 40000",
                                                  "refresh 0"}))
        << "the build's own root selection";
    ASSERT_TRUE(selection.pages.flow.fileUses);
    EXPECT_EQ(selection.pages.flow.fileUses->at(1).sons, (std::set<int>{2}));
    selection.Click({1});
    ASSERT_TRUE(selection.pages.quality.violations);
    EXPECT_EQ(selection.Click({30001}), (EventLog{"code 30001", "flow 30001", "metric 30001", "quality 30001",
                                                  "refresh 0"}));
    EXPECT_EQ(selection.pages.quality.node.filePath, "");
    EXPECT_FALSE(selection.pages.quality.violations);
    EXPECT_FALSE(selection.pages.metric.metrics);
    EXPECT_FALSE(selection.pages.flow.floMap);
    EXPECT_FALSE(selection.pages.flow.fileUses);
    EXPECT_EQ(selection.pages.code.node.loader, nullptr);
    EXPECT_EQ(selection.controller.CurrentFilePath(), "");
}

TEST(SelectionController, WithTheCodePageOnTopAProjectSelectionRefreshesNothing) {
    Selection selection(FolderTree(true));
    selection.pages.tab = 1;
    selection.Click({1});
    const EventLog events = selection.Click({40000});
    EXPECT_EQ(std::count(events.begin(), events.end(), "refresh 1"), 0);
    EXPECT_EQ(events.back(), "flow 40000");
    EXPECT_EQ(selection.Click({2}).back(), "refresh 1") << "a file node still refreshes the code page";
}

TEST(SelectionController, TheRootOfASingleFileAnalysesTheFileAndBuildsItsCallTree) {
    Selection selection(SingleFileTree(), false);
    EXPECT_EQ(selection.Runs({0, 3, 0}),
              (std::vector<std::string>{"run rulecheck /p/s.c 0 mode 1", "run calltree /p/s.c 0 mode 4"}));
}

TEST(SelectionController, AFailedRunSaysSoCachesNothingAndRunsAgainNextTime) {
    Selection selection(FolderTree(true));
    selection.host.failing = {"rulecheck"};
    EXPECT_EQ(selection.Runs({1}), (std::vector<std::string>{"run rulecheck /p/a.c 1 mode 1",
                                                            "message <</p/a.c>>规则检查失败！"}));
    EXPECT_EQ(selection.pages.quality.violations, nullptr) << "the pages get the caches as they are";
    EXPECT_EQ(selection.Runs({2}), (std::vector<std::string>{"run rulecheck /p/a.c 2 mode 1"}));
    selection.host.failing = {"calltree"};
    EXPECT_EQ(selection.Runs({20001, 20001}),
              (std::vector<std::string>{"run calltree /p/a.c 20001 mode 4", "message <</p/a.c>>函数调用关系树构建失败！",
                                        "run calltree /p/a.c 20001 mode 4"}));
}

TEST(SelectionController, AFailedProjectRunWaitsForTheNextFolderBuild) {
    Selection selection(FolderTree(true));
    selection.host.failing = {"project"};
    EXPECT_EQ(selection.Runs({1, 40000, 40000}),
              (std::vector<std::string>{"run rulecheck /p/a.c 1 mode 1", "run project  40000 mode 3",
                                        "message <<p>>规则检查失败！"}));
    // A folder build starts over: the root selection the build makes runs nothing, a click does.
    selection.controller.BeginBuild(true, {});
    EXPECT_EQ(selection.Runs({40000, 1, 40000}),
              (std::vector<std::string>{"run rulecheck /p/a.c 1 mode 1", "run project  40000 mode 3"}));
}

TEST(SelectionController, ABuildDropsTheResultsOfTheFilesItsLoadParsedAgain) {
    Selection selection(SingleFileTree(), false);
    selection.Click({3});
    EXPECT_EQ(selection.QualityMessage(), "run 1");
    const auto shown = selection.pages.quality.violations;
    // Reopened without parsing: the results stay.
    selection.controller.BeginBuild(false, {});
    EXPECT_TRUE(selection.Runs({3}).empty());
    EXPECT_EQ(selection.pages.quality.violations, shown) << "the page is handed the cached value itself";
    // Reopened with 重新解析: the file is analysed again and shows the new results.
    selection.controller.BeginBuild(false, {"/p/s.c"});
    EXPECT_EQ(selection.Runs({3}), (std::vector<std::string>{"run rulecheck /p/s.c 3 mode 1"}));
    EXPECT_EQ(selection.QualityMessage(), "run 2");
    EXPECT_EQ(shown->functions.at(1).begin()->second.message, "run 1") << "what a page kept is unchanged";
}

TEST(SelectionController, TheRuleCheckWritesReportsOnlyWhenRuleReportsAreChosen) {
    for (int vioRule : {1, 0}) {
        Selection selection(FolderTree(true));
        ui::SelectionSettings settings = selection.controller.Settings();
        settings.settings.checkVioRule = vioRule;
        selection.controller.SetSettings(settings);
        selection.Click({1});
        ASSERT_EQ(selection.host.configured.size(), 1u);
        EXPECT_EQ(selection.host.configured[0], vioRule == 1 ? 1 : 3);
    }
}

TEST(SelectionController, AnUnknownFileChangesOnlyTheCurrentFileAndTheIds) {
    ui::ProjectTree tree = FolderTree(true);
    tree.nodePaths.erase(20002);
    Selection selection(std::move(tree));
    selection.Click({1});
    EXPECT_TRUE(selection.Click({20002}).empty());
    EXPECT_EQ(selection.controller.CurrentFilePath(), "");
    EXPECT_EQ(selection.controller.PreviousNodeId(), 20002);
    EXPECT_EQ(selection.pages.quality.node.nodeId, 1) << "the pages keep the last selection";
}

// A file run made outside the selection (the evaluation) replaces the file's results: the
// selected file's quality, metric and flow pages get them and are rebuilt, whichever is on
// top; another file's results are only kept, and its selection then runs no rule check.
TEST(SelectionController, AFileRunFromOutsideReplacesTheResultsAndRebuildsTheSelectedFilesPages) {
    Selection selection(FolderTree(true));
    selection.pages.tab = 1;
    selection.Click({1});
    ASSERT_EQ(selection.QualityMessage(), "run 1");
    reports::AnalysisRun evaluation;
    selection.host.runs = 7;
    selection.host.FillResults(evaluation, {ui::AnalysisKind::RuleCheck, "/p/a.c", 1, 1});
    selection.log.clear();
    selection.controller.TakeFileRun("/p/a.c", evaluation);
    EXPECT_EQ(selection.QualityMessage(), "run 7");
    EXPECT_EQ(selection.log, (EventLog{"quality 1", "metric 1", "flow 1", "refresh 0", "refresh 2", "refresh 3"}));
    EXPECT_EQ(selection.Runs({2}), std::vector<std::string>{}) << "a.c's results stand";
    EXPECT_EQ(selection.QualityMessage(), "run 7");

    selection.log.clear();
    selection.controller.TakeFileRun("/p/b.c", evaluation);
    EXPECT_TRUE(selection.log.empty()) << "b.c is not the selected file";
    EXPECT_EQ(selection.Runs({20002}), std::vector<std::string>{"run calltree /p/b.c 20002 mode 4"});
}

// A click reads its file's data set only when the loader at hand may not hold it as it is
// now: another file, or a run, a build or new settings since it was read. Each case clicks
// 1 (a.c's first click, its rule check runs), does its steps, then clicks its last id.
TEST(SelectionController, ASelectionTakesTheLoaderAgainUntilSomethingMayHaveChangedItsData) {
    using Step = std::function<void(Selection&)>;
    const Step click2 = [](Selection& s) { s.Click({2}); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int last;
        bool readAgain;
    };
    const Case cases[] = {
        {"the run of the first click: the next click reads anew", {}, 2, true},
        {"no run since the last click in the same file", {click2}, 1, false},
        {"a class of the same file (no run)", {click2}, 50002, false},
        {"the file node's call-tree run", {click2, [](Selection& s) { s.Click({20001}); }}, 1, true},
        {"another file", {click2}, 20002, true},
        {"a namespace's call-tree run", {click2, [](Selection& s) { s.Click({40001}); }}, 2, true},
        {"the project run", {click2, [](Selection& s) { s.Click({40000}); }}, 2, true},
        {"the root again, no run", {click2, [](Selection& s) { s.Click({40000, 2}); }, [](Selection& s) {
             s.Click({40000});
         }}, 1, false},
        {"a file run from outside",
         {click2, [](Selection& s) { s.controller.TakeFileRun("/p/a.c", reports::AnalysisRun()); }}, 1, true},
        {"a build without parsing", {click2, [](Selection& s) { s.controller.BeginBuild(false, {}); }}, 1, true},
        {"new settings", {click2, [](Selection& s) { s.controller.SetSettings(s.controller.Settings()); }}, 1, true},
    };
    for (const Case& c : cases) {
        Selection selection(FolderTree(true));
        selection.Click({1});
        for (const Step& step : c.steps) step(selection);
        const CFlowDataLoader* before = selection.controller.Loader();
        ASSERT_NE(before, nullptr) << c.name;
        selection.Click({c.last});
        const CFlowDataLoader* after = selection.controller.Loader();
        // The loader read before the click is alive while the new one is made: a new one
        // never has its address.
        EXPECT_EQ(after != before, c.readAgain) << c.name;
        for (const ui::NodeSelection* node : {&selection.pages.code.node, &selection.pages.flow.node,
                                              &selection.pages.metric.node, &selection.pages.quality.node}) {
            EXPECT_EQ(node->loader, after) << c.name << ": every page gets the selection's loader";
        }
    }
}

// A click back into a file whose data set a recent click read, with no run, build or new
// settings since, takes that loader again, with its read number; after a run it reads anew.
TEST(SelectionController, AClickBackIntoARecentlyReadFileTakesItsLoaderAgain) {
    Selection selection(FolderTree(true));
    // Both files analysed first (a.c's rule check, b.c's rule check and call tree).
    selection.Click({1, 20002});
    selection.Click({2});
    const CFlowDataLoader* readA = selection.controller.Loader();
    const unsigned readNumberA = selection.pages.code.node.dataSetRead;
    selection.Click({20002});
    const CFlowDataLoader* readB = selection.controller.Loader();
    ASSERT_NE(readA, nullptr);
    ASSERT_NE(readB, nullptr);
    EXPECT_NE(readB, readA);
    EXPECT_NE(selection.pages.code.node.dataSetRead, readNumberA);

    EXPECT_TRUE(selection.Runs({1}).empty());
    EXPECT_EQ(selection.controller.Loader(), readA) << "a.c's data set was kept";
    for (const ui::NodeSelection* node : {&selection.pages.code.node, &selection.pages.flow.node,
                                          &selection.pages.metric.node, &selection.pages.quality.node}) {
        EXPECT_EQ(node->loader, readA);
        EXPECT_EQ(node->dataSetRead, readNumberA) << "the same read: a page may keep what it took from it";
    }
    selection.Click({20002});
    EXPECT_EQ(selection.controller.Loader(), readB) << "b.c's data set was kept";

    // A run may have rewritten any file's data: none is taken again. (A new loader may be
    // given a freed one's address, so the read numbers tell the reads apart.)
    selection.controller.TakeFileRun("/p/b.c", reports::AnalysisRun());
    selection.Click({2});
    EXPECT_NE(selection.pages.code.node.dataSetRead, readNumberA) << "read anew after the run";
}

}  // namespace KELVO_TEST_UNIT
