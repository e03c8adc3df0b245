#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <QTreeWidget>
#include <set>
#include <string>
#include <vector>

#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/frame_tool_commands.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/rule_set_dlg.h"
#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/report_commands.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/frame_fixture.h"
#include "ui/modal_answer.h"
#include "ui/modal_catcher.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::TestFolder;

// The fixture folder project opened in a frame whose program folder is the test's own (its
// catalogue and opt_rule.dat are the dialogs' to change), with every report box off. Runs
// go behind the real analysis dialog; messages are collected.
struct OpenedProject {
    TestFolder program;
    std::string root = std::string(KELVO_FIXTURES_DIR) + "/ui/project";
    std::unique_ptr<ui_testing::FrameFixture> fixture;
    std::vector<std::string> told;

    OpenedProject() {
        ui_testing::CopyParseData(program);
        ui_testing::CopyRuleCatalogues(program);
        ui::FrameState state;
        state.programFolder = program.Path();
        for (int ui::FrameSettings::*box :
             {&ui::FrameSettings::checkSynEva, &ui::FrameSettings::checkMaintainable, &ui::FrameSettings::checkReadable,
              &ui::FrameSettings::checkTestable, &ui::FrameSettings::checkVioRule}) {
            state.settings.*box = 0;
        }
        fixture = std::make_unique<ui_testing::FrameFixture>(state);
        auto tell = [this](const std::string& text) { told.push_back(text); };
        Frame().Opener().SetTeller(tell);
        Frame().AnalysisHost().SetTeller(tell);
        Frame().ToolCommands().SetTeller(tell);
        Reopen();
    }
    ui::CMainFrame& Frame() { return *fixture->frame; }
    ui::CQualityPage& QualityPage() { return Frame().ContentView()->Sheet().qualityPage; }
    QAction& Action(int id) { return *Frame().Commands().Action(id); }
    std::string Path(const std::string& relative) const { return platform::JoinPath(root, relative); }

    // Builds the project again, as the open command does for a folder chosen a second time.
    void Reopen() { Frame().Opener().OpenConfirmed({root, 1, 0, 100}); }
    // Clicks the item of the file's node in the navigation tree; its runs end before this returns.
    void SelectFile(const std::string& relative) {
        const ui::ProjectTree& tree = Frame().FileTreePane()->Project();
        int item = ui::ProjectTree::kNone;
        for (const auto& [id, path] : tree.nodePaths) {
            if (path == Path(relative)) item = tree.FindItemById(id);
        }
        ASSERT_NE(item, ui::ProjectTree::kNone) << relative;
        ui::CFileTree& widget = *Frame().FileTreePane();
        widget.setCurrentItem(nullptr);  // a click on the item already current selects it again
        widget.setCurrentItem(widget.WidgetItem(item));
        Frame().ToolCommands().UpdateCommandStates();
    }
    // The rule ids of the quality page's rows.
    std::multiset<int> RuleIdsShown() {
        std::multiset<int> ids;
        for (const ui::QualityRow& row : QualityPage().Rows()) ids.insert(row.ruleId);
        return ids;
    }
    // The rule-selection dialog confirmed after a click on the rule's check box.
    void ClickRuleAndConfirm(int ruleId) {
        ASSERT_TRUE(ui_testing::AnswerModal<ui::CRuleSetDlg>([&] { Action(ui::ID_TB_SET_RULES_CPP).trigger(); },
                                                             [&](ui::CRuleSetDlg& dialog) {
                                                                 const int item = dialog.Selection().FindItem(ruleId);
                                                                 ASSERT_GE(item, 0) << ruleId;
                                                                 QTreeWidgetItem* box = dialog.WidgetItem(item);
                                                                 box->setCheckState(0, box->checkState(0) == Qt::Checked
                                                                                           ? Qt::Unchecked
                                                                                           : Qt::Checked);
                                                                 dialog.accept();
                                                             }));
    }
};

// The evaluation runs the whole file run behind the analysis dialog, all six reports with
// every report box off, shows the evaluation report, and its results reach the pages: after
// a selection whose own rule check was stopped, the quality page lists the file's rows.
TEST(FrameProjectCommands, TheEvaluationRunsBehindTheAnalysisDialogAndFillsTheQualityPage) {
    OpenedProject project;
    bool stopNext = true;
    int dialogs = 0;
    project.Frame().AnalysisHost().SetDialogShown([&](ui::CAnlyInfoDlg& dialog) {
        ++dialogs;
        if (!stopNext) return;
        stopNext = false;
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.ForceExit(); });
    });
    project.SelectFile("core/main.c");
    ASSERT_FALSE(project.told.empty());
    EXPECT_NE(project.told.back().find("规则检查失败"), std::string::npos) << project.told.back();
    EXPECT_TRUE(project.QualityPage().Rows().empty());
    for (const ui::ReportCommand& report : ui::ReportCommands()) {
        EXPECT_FALSE(project.Action(report.menuId).isEnabled()) << report.suffix;
    }

    ASSERT_TRUE(project.Action(ui::ID_TB_QUALITY_EVALUATE).isEnabled());
    const int dialogsBefore = dialogs;
    std::string title;
    EXPECT_TRUE(ui_testing::CatchModal<ui::CReportViewDlg>(
        [&] { project.Action(ui::ID_QUALITY_EVALUATE).trigger(); },
        [&](QDialog& shown) { title = static_cast<ui::CReportViewDlg&>(shown).TitleLabel()->text().toStdString(); }));
    EXPECT_EQ(dialogs, dialogsBefore + 1) << "one run, behind the analysis dialog";
    EXPECT_EQ(title, "《core/main.c》综合质量分析报告");
    for (const ui::ReportCommand& report : ui::ReportCommands()) {
        EXPECT_TRUE(platform::IsRegularFile(ui::FrameReportPath(project.Frame().State(), report.suffix)))
            << report.suffix;
        EXPECT_TRUE(project.Action(report.menuId).isEnabled()) << report.suffix;
    }
    EXPECT_FALSE(project.QualityPage().Rows().empty()) << "the evaluation's violations are on the page";
    const std::multiset<int> evaluated = project.RuleIdsShown();
    // A selection of the file again uses the evaluation's results: no further run.
    project.SelectFile("core/flow.c");
    const int dialogsAfterFlow = dialogs;
    project.SelectFile("core/main.c");
    EXPECT_EQ(dialogs, dialogsAfterFlow);
    EXPECT_EQ(project.RuleIdsShown(), evaluated);
}

// A rule cleared in the rule-selection dialog applies from the next build: the file's rows
// no longer show it, the rest stay; checked again and rebuilt, its rows come back.
TEST(FrameProjectCommands, ARuleClearedInTheDialogLeavesTheQualityPageAfterTheNextBuild) {
    OpenedProject project;
    project.SelectFile("core/main.c");
    const std::multiset<int> before = project.RuleIdsShown();
    ASSERT_FALSE(before.empty());
    // The rule with the most rows, so its absence is plain.
    int rule = *before.begin();
    for (int id : before) {
        if (before.count(id) > before.count(rule)) rule = id;
    }
    std::multiset<int> without = before;
    without.erase(rule);
    ASSERT_FALSE(without.empty()) << "another rule must stay to show the rest is kept";

    project.ClickRuleAndConfirm(rule);
    project.Reopen();
    project.SelectFile("core/main.c");
    EXPECT_EQ(project.RuleIdsShown(), without) << "rule " << rule;

    project.ClickRuleAndConfirm(rule);
    project.Reopen();
    project.SelectFile("core/main.c");
    EXPECT_EQ(project.RuleIdsShown(), before) << "rule " << rule;
}

}  // namespace KELVO_TEST_UNIT
