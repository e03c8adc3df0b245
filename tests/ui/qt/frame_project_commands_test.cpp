#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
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
#include "app/reports/report_file.h"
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
    // The evaluation command on the file selected last, its report caught; false when no
    // report was shown.
    bool Evaluate() {
        return ui_testing::CatchModal<ui::CReportViewDlg>([&] { Action(ui::ID_QUALITY_EVALUATE).trigger(); },
                                                          [](QDialog&) {});
    }
    std::string Report(const char* suffix) {
        return platform::ReadFile(ui::FrameReportPath(Frame().State(), suffix)).value_or("");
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

// The reports as written, read back: the rule report's rows by the part they stand in, and
// the evaluation report's rule-check scores.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The part of a report a line opens: "file" for the file's part, "function NAME" for a
// function's section; empty for any other line.
std::string PartOpenedBy(const std::string& line) {
    if (StartsWith(line, "第一部分：")) return "file";
    if (StartsWith(line, "函数名称：")) return "function " + line.substr(std::string("函数名称：").size());
    return {};
}

struct RuleReportRow {
    std::string severity;  // the level's word
    std::string text;      // the row after its number: line, level, rule, origin, place, message
    bool operator==(const RuleReportRow&) const = default;
};

// Every part of the rule report with its rows in order (a part without violations too).
std::map<std::string, std::vector<RuleReportRow>> RuleReportRows(const std::string& report) {
    std::map<std::string, std::vector<RuleReportRow>> parts;
    std::string part;
    for (const std::string& line : ReportLines(report)) {
        if (std::string opened = PartOpenedBy(line); !opened.empty()) {
            part = opened;
            parts[part];
            continue;
        }
        std::istringstream fields(line);
        std::string number, sourceLine, severity;
        if (part.empty() || !StartsWith(line, "   ") || !(fields >> number >> sourceLine >> severity) ||
            number.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::size_t afterNumber = line.find(number) + number.size();
        parts[part].push_back({severity, line.substr(line.find_first_not_of(' ', afterNumber))});
    }
    return parts;
}

// The evaluation report's "规则检查部分得分" of each part, as written.
std::map<std::string, std::string> RuleCheckScores(const std::string& report) {
    const std::string label = "规则检查部分得分：";
    std::map<std::string, std::string> scores;
    std::string part;
    for (const std::string& line : ReportLines(report)) {
        if (std::string opened = PartOpenedBy(line); !opened.empty()) part = opened;
        if (StartsWith(line, label) && !part.empty()) scores[part] = line.substr(label.size());
    }
    return scores;
}

// Whether the row is of the rule with that header: the rule column follows the level's.
bool IsRowOfRule(const RuleReportRow& row, const std::string& header) {
    const std::size_t level = row.text.find(row.severity);
    const std::size_t rule = row.text.find_first_not_of(' ', level + row.severity.size());
    return rule != std::string::npos && row.text.compare(rule, header.size(), header) == 0 &&
           row.text.size() > rule + header.size() && row.text[rule + header.size()] == ' ';
}

// The rule check's score from the rows the rule report lists: 25 less a penalty per row by
// its level, at the file level 1, 0.2 and 0.05, at the function level 1, 0.1 and nothing;
// never below 0. One decimal, as the report writes it.
float RowPenalty(const RuleReportRow& row, bool fileLevel) {
    if (row.severity == "最严重") return 1.0f;
    if (row.severity == "严重") return fileLevel ? 0.2f : 0.1f;
    return fileLevel ? 0.05f : 0.0f;
}

float PenaltyOf(const std::vector<RuleReportRow>& rows, bool fileLevel) {
    float penalty = 0;
    for (const RuleReportRow& row : rows) penalty += RowPenalty(row, fileLevel);
    return penalty;
}

std::string ScoreFromRows(const std::vector<RuleReportRow>& rows, bool fileLevel) {
    const float score = 25.0f - PenaltyOf(rows, fileLevel);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", score < 0 ? 0.0f : score);
    return text;
}

// Each part of the rule report scored from its rows, against the evaluation report's score.
void ExpectScoresFollowTheRows(const std::map<std::string, std::vector<RuleReportRow>>& rows,
                               const std::map<std::string, std::string>& scores) {
    ASSERT_EQ(rows.count("file"), 1u);
    for (const auto& [part, partRows] : rows) {
        ASSERT_EQ(scores.count(part), 1u) << part << " has no score";
        EXPECT_EQ(scores.at(part), ScoreFromRows(partRows, part == "file")) << part;
    }
}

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

// End to end through the frame: a rule cleared in the rule-selection dialog, then the
// project built again, leaves the rule report and lowers the evaluation's penalty by what its
// rows cost; checked again, both reports are as they were. Every score is the one the rule
// report's rows give.
TEST(FrameProjectCommands, AClearedRuleLeavesTheRuleReportAndTheEvaluationPenalty) {
    OpenedProject project;
    project.SelectFile("core/main.c");
    ASSERT_TRUE(project.Evaluate());
    const std::string ruleReport = project.Report(reports::kRuleReportSuffix);
    const std::string evaluationReport = project.Report(reports::kEvaluationReportSuffix);
    const auto rowsBefore = RuleReportRows(ruleReport);
    const auto scoresBefore = RuleCheckScores(evaluationReport);
    ExpectScoresFollowTheRows(rowsBefore, scoresBefore);

    // The rule of the most file-level rows on the quality page (the file node is selected).
    std::map<int, int> rowsPerRule;
    std::map<int, std::string> headers;
    for (const ui::QualityRow& row : project.QualityPage().Rows()) {
        ++rowsPerRule[row.ruleId];
        headers[row.ruleId] = row.cells[3];
    }
    ASSERT_FALSE(rowsPerRule.empty());
    int rule = rowsPerRule.begin()->first;
    for (const auto& [id, count] : rowsPerRule) {
        if (count > rowsPerRule[rule]) rule = id;
    }
    const std::string header = headers[rule];
    // What the rule report should hold without the rule: every other row, in order.
    std::map<std::string, std::vector<RuleReportRow>> rowsWithout;
    std::map<std::string, float> penaltyDropped;
    for (const auto& [part, partRows] : rowsBefore) {
        std::vector<RuleReportRow>& kept = rowsWithout[part];
        std::vector<RuleReportRow> dropped;
        for (const RuleReportRow& row : partRows) {
            (IsRowOfRule(row, header) ? dropped : kept).push_back(row);
        }
        penaltyDropped[part] = PenaltyOf(dropped, part == "file");
    }
    ASSERT_GT(penaltyDropped["file"], 0.0f) << "rule " << rule << " has no file-level row in the rule report";
    ASSERT_LT(PenaltyOf(rowsBefore.at("file"), true), 25.0f) << "a score at 0 would not show the change";

    project.ClickRuleAndConfirm(rule);
    project.Reopen();
    project.SelectFile("core/main.c");
    ASSERT_TRUE(project.Evaluate());
    const auto rowsAfter = RuleReportRows(project.Report(reports::kRuleReportSuffix));
    const auto scoresAfter = RuleCheckScores(project.Report(reports::kEvaluationReportSuffix));
    EXPECT_EQ(rowsAfter, rowsWithout) << "rule " << rule << " (" << header << ")";
    ExpectScoresFollowTheRows(rowsAfter, scoresAfter);
    for (const auto& [part, dropped] : penaltyDropped) {
        if (scoresBefore.count(part) == 0 || scoresAfter.count(part) == 0) continue;
        // Each score is rounded to one decimal: the difference is within 0.1 of the penalty.
        const double risen = std::atof(scoresAfter.at(part).c_str()) - std::atof(scoresBefore.at(part).c_str());
        EXPECT_NEAR(risen, dropped, 0.1) << part;
    }

    project.ClickRuleAndConfirm(rule);
    project.Reopen();
    project.SelectFile("core/main.c");
    ASSERT_TRUE(project.Evaluate());
    EXPECT_EQ(project.Report(reports::kRuleReportSuffix), ruleReport);
    EXPECT_EQ(project.Report(reports::kEvaluationReportSuffix), evaluationReport);
}

}  // namespace KELVO_TEST_UNIT
