/*
 * Drives the main frame's tool commands the way a user would: it triggers their actions, answers
 * or catches the dialogs they open, and checks the files, messages and enabled states that result.
 * Most tests start from ProjectFrame, which builds a frame over a temporary folder and selects one
 * source file. The frame reads report files and settings from that folder, so a test writes a file
 * or edits the frame's state, calls UpdateCommandStates, and only then looks at an action.
 * Commands that tell the user something are given a teller that collects the text. The last test
 * does without the ready-made project and runs a real evaluation on a parsed file.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <string>
#include <vector>

#include "app/reports/report_file.h"
#include "app/ui/qt/basic_set_dlg.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/frame_tool_commands.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/rule_set_dlg.h"
#include "app/ui/qt/src_view_dlg.h"
#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/report_commands.h"
#include "app/ui/shell/selection_controller.h"
#include "metrics/parsed_sources.h"
#include "platform/files.h"
#include "ui/frame_fixture.h"
#include "ui/modal_answer.h"
#include "ui/modal_catcher.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::FrameFixture;
using ui_testing::TestFolder;

// A folder project "src" shown with a tree whose file node 20001 is a.c below lib/.
struct ProjectFrame {
    // Declared before the fixture because members are built in this order: StateIn needs the
    // folder's paths while the fixture is being constructed. Destruction runs the other way, so
    // the frame is gone before its folder.
    TestFolder folder;
    FrameFixture fixture;

    ProjectFrame() : fixture(StateIn(folder)) {
        fixture.frame->SetNavigationTree(fixture.frame->FileTreePane());
        // Every test starts with this file selected. Its path below the project folder is lib/a.c,
        // which is the name the report title shows later.
        Select(folder.Write("src/lib/a.c", "int a;\n"), 20001);
    }
    // Static, since it runs in the constructor's initializer list before the fixture exists; the
    // folder is all it may use. It creates the program folder on disk but only names the project
    // folder, whose first file comes from the constructor's Write.
    static ui::FrameState StateIn(const TestFolder& folder) {
        ui::FrameState state;
        state.programFolder = folder.Below("prog");
        platform::CreateFolders(state.programFolder);
        state.projectFolderPath = folder.Below("src");
        return state;
    }
    ui::CMainFrame& Frame() { return *fixture.frame; }
    ui::FrameToolCommands& Tools() { return Frame().ToolCommands(); }
    // Selects a node in three steps: the pane gets the path and id, the frame is told of the
    // selection, and the command states are computed again last. A caller can therefore read
    // isEnabled right after this returns.
    void Select(const std::string& path, int nodeId) {
        Frame().FileTreePane()->SetCurrentSelection(path, nodeId);
        Frame().SendWmTreeSelect(0, nodeId);
        Tools().UpdateCommandStates();
    }
    // Puts a result file where a run would have left it, creating its folder first. It doesn't
    // refresh the command states: call UpdateCommandStates or Select afterwards, or the actions
    // still show the state from before the file existed.
    void WriteBeside(const std::string& path, const std::string& text) {
        platform::CreateFolders(platform::ParentFolder(path));
        platform::WriteFile(path, text);
    }
    // The id must be one the command set has an action for, as the pointer is dereferenced
    // unchecked.
    QAction& Action(int id) { return *Frame().Commands().Action(id); }
};

// No analysis runs here. The report is written by hand, so the test covers only how a standing
// file enables its commands and reaches the viewer.
TEST(FrameToolCommands, AReportOpensInTheViewerUnderItsTitle) {
    ProjectFrame project;
    EXPECT_FALSE(project.Action(ui::ID_TB_REPORT_RULE_CHECK).isEnabled());
    project.WriteBeside(ui::FrameReportPath(project.Frame().State(), reports::kRuleReportSuffix), "规则 1\r\n行 2\r\n");
    project.Tools().UpdateCommandStates();
    EXPECT_TRUE(project.Action(ui::ID_TB_REPORT_RULE_CHECK).isEnabled());
    EXPECT_TRUE(project.Action(ui::ID_REPORT_RULE_CHECK).isEnabled());
    // Each report's command depends on its own file: only the one with the rule report's suffix
    // was written, so the evaluation command stays off.
    EXPECT_FALSE(project.Action(ui::ID_REPORT_EVALUATION).isEnabled());
    std::string title;
    std::string text;
    EXPECT_TRUE(ui_testing::CatchModal<ui::CReportViewDlg>([&] { project.Action(ui::ID_TB_REPORT_RULE_CHECK).trigger(); },
                                                           [&](QDialog& shown) {
                                                               auto& viewer = static_cast<ui::CReportViewDlg&>(shown);
                                                               title = viewer.TitleLabel()->text().toStdString();
                                                               text = viewer.TextBox()->toPlainText().toStdString();
                                                           }));
    EXPECT_EQ(title, "《lib/a.c》规则检查分析报告");
    // The file holds CRLF line ends and closes with one; the text box gives back plain \n and no
    // empty last line.
    EXPECT_EQ(text, "规则 1\n行 2");
    // A function node of the same file: no report.
    project.Select(project.Frame().State().currentFilePath, 50001);
    EXPECT_FALSE(project.Action(ui::ID_TB_REPORT_RULE_CHECK).isEnabled());
}

// Both .ref files are found through the frame's current file, so the order of Select and
// WriteBeside decides which source a formatted text belongs to.
TEST(FrameToolCommands, ASecondFormattedSourceShowsInTheSameViewer) {
    ProjectFrame project;
    // A copy, not a reference: the state's current path changes with the next Select, and this one
    // is needed to come back to a.c.
    const std::string first = project.Frame().State().currentFilePath;
    const std::string second = project.folder.Write("src/b.c", "int b;\n");
    project.WriteBeside(ui::FormattedSourcePath(project.Frame().State()), "int a;\r\n");
    project.Select(second, 20002);
    EXPECT_FALSE(project.Action(ui::ID_VIEW_FORMATTED_CODE).isEnabled());  // b.c has no .ref yet
    // b.c is the current file at this point, so the path names its formatted source and not a.c's.
    project.WriteBeside(ui::FormattedSourcePath(project.Frame().State()), "int b;\r\n");
    project.Select(first, 20001);
    ASSERT_TRUE(project.Action(ui::ID_VIEW_FORMATTED_CODE).isEnabled());
    // Nothing has to catch this viewer: trigger returns while the window is still open, which is
    // why the test can go on to select another file beside it.
    project.Action(ui::ID_VIEW_FORMATTED_CODE).trigger();
    ui::CSrcViewDlg* viewer = project.Tools().FormattedSourceViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_NE(viewer->TextBox()->toPlainText().toStdString().find("int a;"), std::string::npos);
    project.Select(second, 20002);
    project.Action(ui::ID_TB_FORMATTED_CODE).trigger();
    // The same pointer means the open window was given the new text and no second one was made.
    EXPECT_EQ(project.Tools().FormattedSourceViewer(), viewer);
    EXPECT_NE(viewer->TextBox()->toPlainText().toStdString().find("int b;"), std::string::npos);
}

// Replaces the exporter to check the frame's part alone. The returned count picks the message: 0
// rows says nothing was chosen, 2 rows says the output is done, and no value at all says nothing.
TEST(FrameToolCommands, ExportNeedsTheQualityPageAndTellsWhatItWrote) {
    ProjectFrame project;
    std::vector<std::string> told;
    int exports = 0;
    // Captured by reference, so setting it to 2 below changes what the same exporter returns the
    // second time.
    int rows = 0;
    project.Tools().SetTeller([&](const std::string& text) { told.push_back(text); });
    project.Tools().SetViolationExporter([&]() -> std::optional<int> {
        ++exports;
        return rows;
    });
    ASSERT_TRUE(project.Action(ui::ID_TB_EXPORT_VIOLATIONS).isEnabled());
    project.Action(ui::ID_TB_EXPORT_VIOLATIONS).trigger();
    rows = 2;
    project.Action(ui::ID_TOOL_EXPORT_VIOLATIONS).trigger();
    EXPECT_EQ(told, (std::vector<std::string>{"没有选择任何数据输出", "输出完毕！"}));
    EXPECT_EQ(exports, 2);
    // A cancelled dialog, or a file the page could not write and has named itself: the
    // frame adds nothing.
    project.Tools().SetViolationExporter([]() -> std::optional<int> { return std::nullopt; });
    project.Action(ui::ID_TOOL_EXPORT_VIOLATIONS).trigger();
    EXPECT_EQ(told.size(), 2u);
    // Leaves the quality page for another tab. The command follows the visible page, so it goes
    // off once the states are computed again.
    project.Frame().ContentView()->Sheet().setCurrentIndex(1);
    project.Tools().UpdateCommandStates();
    EXPECT_FALSE(project.Action(ui::ID_TB_EXPORT_VIOLATIONS).isEnabled());
}

// Three rows of a.c's function f on the quality page, with the rules' headers and messages.
ui::QualityPageInput ThreeViolationsOfF(const std::string& path) {
    ui::FileViolationSet set;
    ui::RuleDefinitions defs;
    for (int rule = 1; rule <= 3; ++rule) {
        ViolationEntry entry;
        entry.ruleId = rule;
        entry.line = entry.sourceLine = 10 * rule;
        entry.message = "消息" + std::to_string(rule);
        // The key 7 has to match the node id set on the input below, as the violations are filed
        // by function node.
        set.functions[7].emplace(rule, entry);
        app::rules::RuleDefInfo def;
        def.severity = rule;
        def.header = "规则" + std::to_string(rule);
        def.category = "分类";
        defs.emplace(rule, def);
    }
    ui::QualityPageInput input;
    input.node.nodeId = 7;
    input.node.filePath = path;
    input.node.nodeName = "f";
    input.violations = std::make_shared<const ui::FileViolationSet>(std::move(set));
    input.ruleDefs = std::make_shared<const ui::RuleDefinitions>(std::move(defs));
    return input;
}

// The export command writes the quality page's ticked rows to the file named in the file
// dialog; a file it cannot write the page names, and the frame says nothing more.
TEST(FrameToolCommands, ExportWritesTheTickedRowsOfTheQualityPageToTheChosenFile) {
    ProjectFrame project;
    std::vector<std::string> told;
    project.Tools().SetTeller([&](const std::string& text) { told.push_back(text); });
    ui::CQualityPage& page = project.Frame().ContentView()->Sheet().qualityPage;
    // Both tellers write to one list, and the prefix shows which of the two spoke. A message from
    // the frame and the page together would make the list one entry too long.
    page.SetTeller([&](const std::string& text) { told.push_back("page: " + text); });
    page.SetInput(ThreeViolationsOfF(project.Frame().State().currentFilePath));
    page.RefreshFromSelection();
    ASSERT_EQ(page.List()->GetItemCount(), 3);
    // Rows 0 and 2 carry 消息1 and 消息3. The gap between them shows that the export goes by the ticks
    // and not by a range.
    page.List()->SetChecked(0, true);
    page.List()->SetChecked(2, true);
    auto exportTo = [&](const std::string& path) {
        return ui_testing::AnswerModal<QFileDialog>([&] { project.Action(ui::ID_TB_EXPORT_VIOLATIONS).trigger(); },
                                                    [&](QFileDialog& dialog) {
                                                        dialog.selectFile(QString::fromStdString(path));
                                                        // accept is protected in QFileDialog but public in
                                                        // QDialog. The call is virtual, so the file dialog's
                                                        // own version still runs.
                                                        static_cast<QDialog&>(dialog).accept();  // QFileDialog hides it
                                                    });
    };
    const std::string chosen = project.folder.Below("out/violations");  // no extension added
    platform::CreateFolders(platform::ParentFolder(chosen));
    ASSERT_TRUE(exportTo(chosen));
    ASSERT_EQ(told, std::vector<std::string>{"输出完毕！"});
    const std::string written = platform::ReadFile(chosen).value_or("");
    std::vector<std::string> lines;
    // Cuts the text at each CRLF and steps over its two characters. For "H\r\nA\r\nB", of size 7,
    // the pieces start at 0, 3 and 6; the last ends at 7, and the next start, 9, ends the loop. A
    // closing CRLF would add an empty piece, so the count of 3 below means a header and two rows
    // with no line end after the last.
    for (std::size_t start = 0, end = 0; start <= written.size(); start = end + 2) {
        end = written.find("\r\n", start);
        if (end == std::string::npos) end = written.size();
        lines.push_back(written.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 3u) << written;
    EXPECT_NE(lines[0].find("序号"), std::string::npos);
    EXPECT_NE(lines[1].find("消息1"), std::string::npos);
    EXPECT_NE(lines[1].find("10"), std::string::npos);
    EXPECT_NE(lines[2].find("消息3"), std::string::npos);
    EXPECT_EQ(written.find("消息2"), std::string::npos) << "row 2 was not ticked";
    told.clear();
    // The folder "missing" is never created, so the file can't be opened for writing. The single
    // message must be the page's own and must name the path.
    ASSERT_TRUE(exportTo(project.folder.Below("missing/violations.txt")));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].find("page: "), 0u);
    EXPECT_NE(told[0].find("missing/violations.txt"), std::string::npos);
}

// The export names an existing file: the save dialog asks before replacing it, and "No"
// leaves the file as it was and writes nothing; "Yes" replaces it. An open-style dialog
// replaced it without a word.
TEST(FrameToolCommands, ExportAsksBeforeItReplacesAFile) {
    ProjectFrame project;
    std::vector<std::string> told;
    project.Tools().SetTeller([&](const std::string& text) { told.push_back(text); });
    ui::CQualityPage& page = project.Frame().ContentView()->Sheet().qualityPage;
    page.SetInput(ThreeViolationsOfF(project.Frame().State().currentFilePath));
    page.RefreshFromSelection();
    ASSERT_EQ(page.List()->GetItemCount(), 3);
    // Row 1 holds 消息2, the text looked for once the file has been replaced.
    page.List()->SetChecked(1, true);
    const std::string victim = project.folder.Write("victim.txt", "the user's own text\n");
    struct Answer {
        QMessageBox::StandardButton button;
        bool replaced;
    };
    // "No" has to come first: it is checked against the user's original text, which the "Yes"
    // round overwrites.
    for (const Answer answer : {Answer{QMessageBox::No, false}, Answer{QMessageBox::Yes, true}}) {
        told.clear();
        std::string question;
        const bool chosen = ui_testing::AnswerModal<QFileDialog>(
            [&] { project.Action(ui::ID_TOOL_EXPORT_VIOLATIONS).trigger(); },
            [&](QFileDialog& dialog) {
                // Two dialogs are nested here: the question box opens inside the file dialog's
                // accept, so its answer is arranged before accept is called.
                dialog.selectFile(QString::fromStdString(victim));
                // The dialog's own accept, as its Save button calls it, asks the question.
                ui_testing::AnswerModal<QMessageBox>([&] { QMetaObject::invokeMethod(&dialog, "accept"); },
                                                     [&](QMessageBox& box) {
                                                         question = box.text().toStdString();
                                                         box.button(answer.button)->click();
                                                     });
            });
        ASSERT_TRUE(chosen);
        EXPECT_NE(question.find("victim.txt"), std::string::npos) << "no question before replacing: " << question;
        const std::string text = platform::ReadFile(victim).value_or("");
        if (answer.replaced) {
            EXPECT_NE(text.find("消息2"), std::string::npos) << text;
            EXPECT_EQ(told, std::vector<std::string>{"输出完毕！"});
        } else {
            EXPECT_EQ(text, "the user's own text\n");
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(told.empty()) << told.front();
        }
    }
}

TEST(FrameToolCommands, TheParseFailureButtonOpensTheListAsItsMenuTwinDoes) {
    ProjectFrame project;
    EXPECT_FALSE(project.Action(ui::ID_TB_PARSE_FAILURES).isEnabled());
    // The list in the state is enough to enable the commands; the file itself doesn't exist. As
    // the state is edited directly, the refresh on the next line is needed.
    project.Frame().State().failedFiles = {"/src/bad.c"};
    project.Tools().UpdateCommandStates();
    for (int id : {ui::ID_TB_PARSE_FAILURES, ui::ID_VIEW_PARSE_FAILURES}) {
        ASSERT_TRUE(project.Action(id).isEnabled()) << id;
        EXPECT_TRUE(ui_testing::CatchModal<ui::CParseFailDlg>([&] { project.Action(id).trigger(); }, [](QDialog&) {})) << id;
    }
}

// The frame takes back all eight values at once: the next open uses the new count.
TEST(FrameToolCommands, BasicSettingsAreTakenBackWholeAndKeepThePathLimit) {
    ProjectFrame project;
    // The test doesn't touch this value in the dialog. An unusual number shows that it survives
    // when the settings are taken back, and isn't reset to a default.
    project.Frame().State().settings.maxFunAnlyPathCount = 1234;
    EXPECT_TRUE(ui_testing::AnswerModal<ui::CBasicSetDlg>([&] { project.Action(ui::ID_TB_SET_BASIC).trigger(); },
                                                          [](ui::CBasicSetDlg& dialog) {
                                                              dialog.Box(&ui::FrameSettings::checkSynEva)->click();
                                                              dialog.MaxFileCountEdit()->setText(QStringLiteral("7"));
                                                              dialog.MaxFileLenEdit()->setText(QStringLiteral("900"));
                                                              dialog.accept();
                                                          }));
    const ui::FrameSettings& taken = project.Frame().State().settings;
    EXPECT_EQ(taken.maxFileCount, 7);
    EXPECT_EQ(taken.maxFileLen, 900);
    EXPECT_EQ(taken.checkSynEva, 0);
    EXPECT_EQ(taken.maxFunAnlyPathCount, 1234);
    EXPECT_EQ(project.Frame().Selection().Settings().settings, taken) << "the selection's next runs use them too";
    // Read back from the disk, so the confirmed values have also been saved and are not just held
    // in the frame.
    EXPECT_EQ(ui::ReadFrameSettings(project.Frame().State().programFolder + "/kelvo.ini"), taken);
}

TEST(FrameToolCommands, ConfirmedRuleSettingsSayWhenTheyApply) {
    ProjectFrame project;
    // The program folder starts without a rule catalogue, so the real one is copied in. The rule
    // choice is then saved beside this copy and not in the real program folder.
    platform::WriteFile(project.Frame().State().programFolder + "/c_cpp_rules.xml",
                        platform::ReadFile(std::string(KELVO_PROGRAM_DIR) + "/c_cpp_rules.xml").value_or(""));
    // Confirmed with no rule changed: the status text and the saved file come from accepting the
    // dialog, not from a difference in the choice.
    EXPECT_TRUE(ui_testing::AnswerModal<ui::CRuleSetDlg>([&] { project.Action(ui::ID_SET_RULES_CPP).trigger(); },
                                                         [](ui::CRuleSetDlg& dialog) { dialog.accept(); }));
    EXPECT_EQ(project.Frame().statusBar()->currentMessage().toStdString(), ui::FrameToolCommands::kRulesSavedStatus);
    EXPECT_TRUE(platform::IsRegularFile(project.Frame().State().programFolder + "/opt_rule.dat"));
}

// The evaluation command runs the whole file run, report boxes or not, and shows its
// evaluation report; all six reports stand afterwards.
TEST(FrameToolCommands, QualityEvaluationWritesAllSixReportsWhateverTheBoxes) {
    metrics_test::ParsedSources sources;
    const std::string source = sources.Parse("e.c", "int e(int a) { while (a) { a--; } return a; }\n");
    ASSERT_FALSE(source.empty());
    ui::FrameState state;
    state.programFolder = sources.Prog();
    state.currentFilePath = source;
    state.singleFileKind = 100;
    // Goes through pointers to members, so that one loop clears several boxes of the settings.
    for (int ui::FrameSettings::*box : {&ui::FrameSettings::checkSynEva, &ui::FrameSettings::checkMaintainable,
                                        &ui::FrameSettings::checkReadable, &ui::FrameSettings::checkTestable}) {
        state.settings.*box = 0;
    }
    FrameFixture fixture(state);
    ui::CMainFrame& frame = *fixture.frame;
    frame.SetNavigationTree(frame.FileTreePane());
    // A single file without a project folder: the report title below is then just the file name,
    // e.c.
    frame.FileTreePane()->SetCurrentSelection(source, 0);
    frame.ToolCommands().UpdateCommandStates();
    ASSERT_TRUE(frame.Commands().Action(ui::ID_TB_QUALITY_EVALUATE)->isEnabled());
    std::string title;
    EXPECT_TRUE(ui_testing::CatchModal<ui::CReportViewDlg>(
        [&] { frame.Commands().Action(ui::ID_QUALITY_EVALUATE)->trigger(); },
        [&](QDialog& shown) { title = static_cast<ui::CReportViewDlg&>(shown).TitleLabel()->text().toStdString(); }));
    EXPECT_EQ(title, "《e.c》综合质量分析报告");
    // Checks the file and its menu command together: the evaluation must refresh the command
    // states itself, as the test doesn't call UpdateCommandStates after the run.
    for (const ui::ReportCommand& report : ui::ReportCommands()) {
        EXPECT_TRUE(platform::IsRegularFile(ui::FrameReportPath(frame.State(), report.suffix))) << report.suffix;
        EXPECT_TRUE(frame.Commands().Action(report.menuId)->isEnabled()) << report.suffix;
    }
    // A run that did not end with its reports shows no report, not even the one standing.
    frame.ToolCommands().SetFileEvaluation([] { return false; });
    EXPECT_FALSE(ui_testing::CatchModal<ui::CReportViewDlg>(
        [&] { frame.Commands().Action(ui::ID_QUALITY_EVALUATE)->trigger(); }, [](QDialog&) {}));
}

}  // namespace KELVO_TEST_UNIT
