#include "app/ui/qt/sheet_selection_pages.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/data_sets.h"
#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/flow_view.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/shell/flow_page_lines.h"
#include "app/ui/shell/node_ids.h"
#include "app/ui/shell/selection_controller.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/frame_fixture.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::TestFolder;

constexpr int kCodeTab = 1;
constexpr int kMetricTab = 2;
constexpr int kFlowTab = 3;

// The fixture folder project opened in the program's frame, its selections' runs made
// behind the analysis dialog.
struct OpenedProject {
    TestFolder program;
    std::string root = std::string(KELVO_FIXTURES_DIR) + "/ui/project";
    std::unique_ptr<ui_testing::FrameFixture> fixture;

    OpenedProject() {
        ui_testing::CopyParseData(program);
        ui_testing::CopyRuleCatalogues(program);
        ui::FrameState state;
        state.programFolder = program.Path();
        fixture = std::make_unique<ui_testing::FrameFixture>(state);
        fixture->ShowAt(900, 700);
        Frame().Opener().SetTeller([](const std::string&) {});
        Frame().Opener().OpenConfirmed({root, 1, 0, 100});
        Tree().expandAll();
    }
    ui::CMainFrame& Frame() { return *fixture->frame; }
    ui::CFileTree& Tree() { return *Frame().FileTreePane(); }
    const ui::ProjectTree& Project() { return Tree().Project(); }
    ui::contentSheet& Sheet() { return Frame().ContentView()->Sheet(); }
    std::string Source(const std::string& name) const { return platform::JoinPath(root, name); }

    int FileItem(const std::string& path) {
        for (const auto& [id, file] : Project().nodePaths) {
            if (file == path) return Project().FindItemById(id);
        }
        return ui::ProjectTree::kNone;
    }
    int Below(int item, int id) {
        if (item == ui::ProjectTree::kNone || Project().Item(item).id == id) return item;
        for (int child : Project().Item(item).children) {
            const int found = Below(child, id);
            if (found != ui::ProjectTree::kNone) return found;
        }
        return ui::ProjectTree::kNone;
    }
    // A click on the item; its runs end behind their dialogs.
    void Click(int item) {
        Tree().setCurrentItem(Tree().WidgetItem(item));
        QCoreApplication::processEvents();
    }
    reports::RunFolders Folders() const { return {root, program.Path(), program.Path()}; }
};

// What each page shows now.
struct Shown {
    std::string code;
    std::string codeEditor;
    std::string metric;
    std::vector<std::string> flow;  // the drawing with its inputs' source lines
    ui::GraphDrawing drawing;       // what the view was given
    bool operator==(const Shown&) const = default;
};

Shown ShownOn(ui::contentSheet& sheet) {
    const ui::FlowPageModel& flow = sheet.flowPage.Model();
    return {sheet.codePage.Text().Text(), sheet.codePage.Editor().toPlainText().toStdString(),
            sheet.metricPage.TextBox().toPlainText().toStdString(), ui::FlowPageLines(flow), flow.Drawing()};
}

std::string EditorLines(const ui::NumberedText& text) {
    std::string joined;
    for (std::size_t i = 0; i < text.lines.size(); ++i) joined += (i > 0 ? "\n" : "") + text.lines[i].text;
    return joined;
}

std::string WithoutCr(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
}

// A node as the test names it: its item, file and TreeNodeId.
struct Node {
    const char* name;
    int item;
    std::string file;
};

// What the pages show when handed the node directly: the code text from the file's own
// loader, the metric text from the file run's metrics, the drawing from the file's data set
// read back as a tool reads it.
Shown Expected(OpenedProject& project, const Node& node, const Node& codeNode, int flowWidth) {
    const ui::SelectionController& selection = project.Frame().Selection();
    const int id = project.Project().Item(node.item).id;
    const int classIndex = ui::node_ids::IsClassNode(id) ? id - ui::node_ids::kClassBase : 0;
    Shown shown;

    // The root selection leaves the code page with the file selected before it.
    const int codeId = project.Project().Item(codeNode.item).id;
    const auto codeLoader = reports::LoadFileDataSet(project.Folders(), codeNode.file);
    ui::CodePageText code;
    code.SetRootFolder(project.root);
    code.Select({codeId, reports::GetFileKind(codeNode.file), codeNode.file,
                 ui::node_ids::IsClassNode(codeId) ? codeId - ui::node_ids::kClassBase : 0, codeLoader.get()});
    EXPECT_TRUE(code.BuildNumberedText());
    shown.code = code.Text();
    shown.codeEditor = EditorLines(code.Shown());

    ui::MetricPageText metric;
    const auto metrics = selection.Caches().Metrics(node.file);
    EXPECT_NE(metrics, nullptr);
    if (metrics) metric.SetFileMetrics({{node.file, *metrics}});
    if (auto projectMetrics = selection.Caches().ProjectMetrics()) metric.SetProjectMetrics(projectMetrics->values);
    metric.Select(node.file, id, id >= 1 && id <= 19999 ? id : 0, classIndex);
    metric.Refresh();
    shown.metric = WithoutCr(metric.Text());

    ui::FlowPageModel flow;
    flow.Inputs() = ui::FlowInputsOfFile(project.Folders(), node.file);
    flow.Inputs().selectedNode = id;
    flow.Inputs().selectedClass = classIndex;
    flow.Inputs().fileUseTree = project.Project().fileUses;
    flow.Refresh(flowWidth);
    shown.flow = ui::FlowPageLines(flow);
    return shown;
}

// A function, a file, a class, a namespace and the root clicked in turn, then clicks back
// into the two files, each with another page on top: the page on top shows the node at
// once, the others keep what they showed until their tab comes on top, and then show what
// the page shows when handed the node directly.
TEST(SelectionPages, EachPageShowsTheClickedNodeAsWhenHandedItDirectlyOnceOnTop) {
    OpenedProject project;
    ui::contentSheet& sheet = project.Sheet();
    const std::string main = project.Source("core/main.c");
    const std::string shapes = project.Source("shapes.cpp");
    const int mainItem = project.FileItem(main);
    const int shapesItem = project.FileItem(shapes);
    ASSERT_NE(mainItem, ui::ProjectTree::kNone);
    ASSERT_NE(shapesItem, ui::ProjectTree::kNone);
    const std::vector<Node> nodes = {
        {"function", project.Project().FindFirstFunctionItem(mainItem), main},
        {"file", mainItem, main},
        {"class", project.Below(shapesItem, ui::node_ids::kClassBase + 2), shapes},
        {"namespace", project.Below(shapesItem, ui::node_ids::kNamespaceBase + 1), shapes},
        {"root", project.Project().Root(), shapes},
        // Back into main.c after the runs, into shapes.cpp with no run, then main.c again:
        // its data set kept by the selection, its flow tables set aside by the page.
        {"function again", project.Project().FindFirstFunctionItem(mainItem), main},
        {"class again", project.Below(shapesItem, ui::node_ids::kClassBase + 2), shapes},
        {"function, its data set kept", project.Project().FindFirstFunctionItem(mainItem), main},
    };
    const std::vector<int> tabs = {kCodeTab, kMetricTab, kFlowTab};
    Node codeNode = nodes[0];
    const CFlowDataLoader* mainLoader = nullptr;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const Node& node = nodes[n];
        SCOPED_TRACE(node.name);
        ASSERT_NE(node.item, ui::ProjectTree::kNone);
        if (node.item != project.Project().Root()) codeNode = node;
        const int onTop = tabs[n % tabs.size()];
        sheet.setCurrentIndex(onTop);
        const Shown before = ShownOn(sheet);
        project.Click(node.item);
        const CFlowDataLoader* loader = project.Frame().Selection().Loader();
        if (n == nodes.size() - 3) mainLoader = loader;
        if (n == nodes.size() - 1) {
            EXPECT_EQ(loader, mainLoader) << "main.c's data set taken again, not read";
        }
        const Shown clicked = ShownOn(sheet);
        // The pages not on top wait until they are.
        EXPECT_TRUE(onTop == kMetricTab || clicked.metric == before.metric);
        EXPECT_TRUE(onTop == kFlowTab || clicked.drawing == before.drawing);
        EXPECT_TRUE(onTop == kCodeTab || clicked.codeEditor == before.codeEditor);
        for (int tab : tabs) sheet.setCurrentIndex(tab);
        const Shown after = ShownOn(sheet);
        const Shown expected = Expected(project, node, codeNode, sheet.flowPage.Model().Width());
        EXPECT_EQ(after.code, expected.code);
        EXPECT_EQ(after.codeEditor, expected.codeEditor);
        EXPECT_EQ(after.metric, expected.metric);
        EXPECT_EQ(after.flow, expected.flow);
        EXPECT_FALSE(after.metric.empty());
        // The page on top showed the node at the click.
        EXPECT_TRUE(onTop != kCodeTab || clicked.code == expected.code);
        EXPECT_TRUE(onTop != kMetricTab || clicked.metric == expected.metric);
        EXPECT_TRUE(onTop != kFlowTab || clicked.flow == expected.flow);
        EXPECT_EQ(sheet.flowPage.View().Scene().Labels().size(), sheet.flowPage.Model().Drawing().Nodes().size());
    }
}

// The selection's edge cases through the program's frame and its analysis dialogs: a run
// the user stops reports the file's failure, caches nothing and runs again at the next
// selection; the modal dialog keeps a click on the tree from changing the selection while a
// run goes; the same node selected again runs nothing and shows the same pages; the root of
// a project not fully loaded says so each time and runs nothing.
TEST(SelectionPages, AStoppedRunAClickDuringARunTheSameNodeAgainAndAnIncompleteProject) {
    OpenedProject project;
    ui::contentSheet& sheet = project.Sheet();
    ui::SelectionController& selection = project.Frame().Selection();
    std::vector<std::string> told;
    std::vector<std::string> dialogs;
    std::function<void(ui::CAnlyInfoDlg&)> duringRun;
    project.Frame().AnalysisHost().SetTeller([&told](const std::string& text) { told.push_back(text); });
    project.Frame().AnalysisHost().SetDialogShown([&](ui::CAnlyInfoDlg& dialog) {
        dialogs.push_back(dialog.windowTitle().toStdString());
        if (duringRun) duringRun(dialog);
    });
    const std::string helpers = project.Source("util.v2/helpers.c");
    const std::string flow = project.Source("core/flow.c");
    const int helpersItem = project.FileItem(helpers);
    const int flowItem = project.FileItem(flow);
    const int helpersFunction = project.Project().FindFirstFunctionItem(helpersItem);
    ASSERT_NE(helpersFunction, ui::ProjectTree::kNone);
    ASSERT_NE(flowItem, ui::ProjectTree::kNone);
    ASSERT_FALSE(selection.Caches().HasFileResults(helpers)) << "not the file the build selected";
    sheet.setCurrentIndex(kMetricTab);

    // Stopped by the user: the failure's message, nothing cached, the metric page empty.
    duringRun = [](ui::CAnlyInfoDlg& dialog) { QTimer::singleShot(0, &dialog, [&dialog] { dialog.ForceExit(); }); };
    project.Click(helpersFunction);
    EXPECT_EQ(told, std::vector<std::string>{"<<" + helpers + ">>规则检查失败！"});
    EXPECT_FALSE(selection.Caches().HasFileResults(helpers));
    EXPECT_EQ(sheet.metricPage.TextBox().toPlainText().toStdString(), "");
    EXPECT_EQ(dialogs.size(), 1u);

    // While the next run goes, a click on the tree reaches nothing.
    ui::CFileTree& tree = project.Tree();
    // The click goes to the frame's window, as the window system delivers it.
    const QPoint elsewhere =
        tree.viewport()->mapTo(tree.window(), tree.visualItemRect(tree.WidgetItem(flowItem)).center());
    // The timer can fire in the same pass of the dialog's loop that closes it, once the run
    // has ended: a click then is no click during the run, and is not sent.
    duringRun = [&tree, elsewhere](ui::CAnlyInfoDlg& dialog) {
        QTimer::singleShot(0, &dialog, [&tree, &dialog, elsewhere] {
            if (!dialog.isVisible()) return;
            QTest::mouseClick(tree.window()->windowHandle(), Qt::LeftButton, {}, elsewhere);
        });
    };
    project.Click(helpersItem);
    EXPECT_EQ(tree.currentItem(), tree.WidgetItem(helpersItem));
    EXPECT_EQ(selection.CurrentNodeId(), project.Project().Item(helpersItem).id);
    EXPECT_TRUE(selection.Caches().HasFileResults(helpers)) << "the run after the failed one";
    EXPECT_EQ(dialogs.size(), 3u) << "the rule check and the file's call tree, nothing for the click";
    EXPECT_EQ(told.size(), 1u);
    // The same click with no run going selects the item.
    duringRun = {};
    QTest::mouseClick(tree.window()->windowHandle(), Qt::LeftButton, {}, elsewhere);
    EXPECT_EQ(selection.CurrentNodeId(), project.Project().Item(flowItem).id);
    project.Click(helpersItem);
    const std::size_t runsBefore = dialogs.size();

    // The same node again: no run, the same pages.
    for (int tab : {kCodeTab, kFlowTab, kMetricTab}) sheet.setCurrentIndex(tab);
    const Shown shown = ShownOn(sheet);
    for (int tab : {kMetricTab, kCodeTab, kFlowTab}) {
        sheet.setCurrentIndex(tab);
        selection.OnSelchanged(helpersItem);
        EXPECT_EQ(ShownOn(sheet), shown) << tab;
    }
    EXPECT_EQ(dialogs.size(), runsBefore);

    // The root of a project whose loading did not complete.
    ui::ProjectTree incomplete = project.Project();
    incomplete.projectComplete = false;
    selection.BeginBuild(true, {});
    tree.ShowProject(incomplete);
    tree.expandAll();
    project.Click(helpersFunction);
    const std::size_t runs = dialogs.size();
    const Shown before = ShownOn(sheet);
    for (int click = 0; click < 2; ++click) {
        project.Click(project.Project().Root());
        project.Click(helpersFunction);
    }
    const std::string incompleteMessage = ui::SelectionController::kIncompleteProjectMessage;
    EXPECT_EQ(told, (std::vector<std::string>{told[0], incompleteMessage, incompleteMessage}));
    EXPECT_EQ(dialogs.size(), runs) << "no project run";
    EXPECT_EQ(ShownOn(sheet), before);
}

}  // namespace KELVO_TEST_UNIT
