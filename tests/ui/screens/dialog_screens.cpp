// The screens of the report, viewer and settings commands: the 评估结果 menu with the reports
// of a file node enabled after its evaluation, each report in the viewer, the formatted
// source, the export of ticked violations, the basic settings with their range message, the thresholds with the input
// dialog, and the rule selection with one category unchecked.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/ui/qt/basic_set_dlg.h"
#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/frame_tool_commands.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/rule_set_dlg.h"
#include "app/ui/qt/src_view_dlg.h"
#include "app/ui/qt/threshold_dlg.h"
#include "app/ui/qt/threshold_input_dlg.h"
#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/report_commands.h"
#include "platform/files.h"
#include "screen_harness.h"
#include "screen_pictures.h"
#include "ui/modal_answer.h"
#include "ui/modal_catcher.h"

namespace screens {

namespace {

// Qt keeps handling events during the wait, so a window that was just shown or changed is laid out
// and painted before it is grabbed; a blocking sleep would hold the painting back.
void SettleDialogScreen() { QTest::qWait(150); }

// Ties a report command to its picture. The name is the same string that DialogPictures lists, so
// a rename has to be made in both.
struct ReportShot {
    int commandId;
    const char* name;
};

// The order of the pictures 51 to 56; the evaluation comes from its own command.
constexpr ReportShot kReportShots[] = {
    {ui::ID_REPORT_RULE_CHECK, "51-report-vrr.png"},       {ui::ID_REPORT_METRIC_SUMMARY, "52-report-met.png"},
    {ui::ID_REPORT_READABILITY, "53-report-clarity.png"},  {ui::ID_REPORT_MAINTAINABILITY, "54-report-maint.png"},
    {ui::ID_REPORT_TESTABILITY, "55-report-testa.png"},
};

}  // namespace

// Pairs each picture's file name with what should be seen in it. The names are repeated in the
// Save calls and in kReportShots, so a picture added or renamed there needs its entry changed here
// too. The list goes by number, not by the order of taking: 56 is grabbed before 51.
std::vector<std::pair<QString, QString>> DialogPictures() {
    return {
        {"50-menu-reports.png",
         "the menu 评估结果 open with its sub-menu 度量指标 over the fixture folder project with the file "
         "core/flow.c selected after its evaluation: all six report commands enabled"},
        {"51-report-vrr.png", "the rule-check report of core/flow.c, titled \"《core/flow.c》规则检查分析报告\", its "
                              "columns aligned"},
        {"52-report-met.png", "the metric summary report of core/flow.c, titled \"《core/flow.c》度量指标汇总报告\""},
        {"53-report-clarity.png", "the readability report, titled \"《core/flow.c》可读性分析报告\""},
        {"54-report-maint.png", "the maintainability report, titled \"《core/flow.c》可维护性分析报告\""},
        {"55-report-testa.png", "the testability report, titled \"《core/flow.c》可测试性分析报告\""},
        {"56-report-eva.png",
         "the evaluation report that 综合质量分析 opened after its run, titled \"《core/flow.c》综合质量分析报告\""},
        {"57-formatted-source.png", "the source viewer with core/flow.c's formatted source, numbered lines"},
        {"58-export.png",
         "the quality page of core/flow.c with its first two rows ticked and the message \"输出完毕！\" after 工具 > "
         "输出违规信息 wrote them to the file chosen in the save dialog"},
        {"58-export-replace.png",
         "the save dialog of a second 工具 > 输出违规信息 to the same file, asking over it whether to replace "
         "violations.txt, the dialog and the question in Qt's Chinese words (\"另存为\", \"violations.txt 已存在。您想要替换它吗？\", \"是(Y)\"/\"否(N)\"), "
         "as the program installs them; answered No"},
        {"59-basic-settings.png",
         "the basic-settings dialog \"基本设置\": the include policy pair, the five analysis boxes, the two limits"},
        {"5a-basic-settings-range.png",
         "the message \"请输入一个介于 1 和 10000 之间的整数。\" after 10001 files were confirmed"},
        {"5b-thresholds.png", "the threshold dialog \"指标阀值设置\": 序号, 指标名称 (Chinese names), 阀值, 说明"},
        {"5c-threshold-input.png", "the input dialog \"输入阀值\" for the first threshold: its name greyed, its value"},
        {"5d-rule-selection.png",
         "the rule tree \"规则树\": 注释与版式 unchecked with all its rules, the last with \"(仅适用c文件)\"; 类 checked "
         "with rules ending in \"(仅适用cpp文件)\"; the root still checked"},
    };
}

// Selects the fixture file, evaluates it, and only then grabs the reports, the menu and the
// export, which show the results of that evaluation. Failures gather in the shared flag failed.
// The modal steps written as "failed || ..." are skipped once it is set, while ReportMenu,
// ExportScreen, the source viewer and SettingsScreens are still tried.
void ScreenHarness::DialogScreens() {
    ui::FrameToolCommands& tools = frame->ToolCommands();
    ui::CFileTree& tree = *frame->FileTreePane();
    // Stays at -1 when no path matches, which the check after the loop turns into a failure.
    int fileNode = -1;
    std::string filePath;
    for (const auto& [id, path] : tree.Project().nodePaths) {
        // Matches the end of the path, as the folder before it differs by machine; 11 is the
        // length of "core/flow.c". For "/x/core/flow.c", 14 characters long, the comparison starts
        // at 3. The size test comes first because the subtraction is unsigned and would wrap for a
        // shorter path.
        if (path.size() >= 11 && path.compare(path.size() - 11, 11, "core/flow.c") == 0) {
            fileNode = id;
            filePath = path;
        }
    }
    // Without the file or the navigation tree no later step has anything to work on, so the whole
    // group of pictures is given up here.
    if (fileNode < 0 || frame->NavigationTree() == nullptr) {
        failed = true;
        return;
    }
    // The selection is made in three places: the item in the tree, the path and id the pane holds
    // as current, and the message to the frame. The commands triggered below act on this file.
    tree.SelectNode(fileNode);
    tree.SetCurrentSelection(filePath, fileNode);
    frame->SendWmTreeSelect(0, fileNode);
    // Qt ignores trigger() on an action that was disabled, so the states have to follow the new
    // selection before the evaluation is triggered.
    tools.UpdateCommandStates();
    // Builds the callback that grabs a viewer. The name is captured by value because the callback
    // runs after this call, when the argument may already be gone.
    auto grabViewer = [this](const QString& name) {
        return [this, name](QDialog& dialog) {
            SettleDialogScreen();
            Save(name, WindowPicture(dialog));
        };
    };
    // The report viewer opens inside the trigger call and blocks it, so the catcher is set up
    // around the trigger. No viewer of this type counts as a failure.
    failed = failed || !ui_testing::CatchModal<ui::CReportViewDlg>(
                           [&] { frame->Commands().Action(ui::ID_QUALITY_EVALUATE)->trigger(); },
                           grabViewer(QStringLiteral("56-report-eva.png")));
    // The evaluation has changed what the report commands can show, so their states are brought up
    // to date before the loop triggers them.
    tools.UpdateCommandStates();
    // After the first report that does not open, the short-circuit keeps the remaining commands
    // from being triggered.
    for (const ReportShot& shot : kReportShots) {
        failed = failed || !ui_testing::CatchModal<ui::CReportViewDlg>(
                               [&] { frame->Commands().Action(shot.commandId)->trigger(); },
                               grabViewer(QString::fromUtf8(shot.name)));
    }
    ReportMenu();
    ExportScreen();

    // This viewer does not block: the trigger returns and the window is fetched afterwards, so no
    // catcher is needed. It is hidden rather than deleted, since only a pointer to it was handed
    // out by the tool commands.
    frame->Commands().Action(ui::ID_VIEW_FORMATTED_CODE)->trigger();
    if (ui::CSrcViewDlg* viewer = tools.FormattedSourceViewer()) {
        SettleDialogScreen();
        Save(QStringLiteral("57-formatted-source.png"), WindowPicture(*viewer));
        viewer->hide();
    } else {
        failed = true;
    }
    SettingsScreens();
}

// Opens the menu and its sub-menu for real and puts one picture together from three grabs. A popup
// is a window of its own and does not appear in a picture of the frame, so each is laid over it at
// its place on the screen.
void ScreenHarness::ReportMenu() {
    QMenu* menu = nullptr;
    for (QMenu* top : frame->Commands().TopMenus()) {
        // The title is compared as a whole, so a changed menu text ends in the failure below.
        if (top->title() == QStringLiteral("评估结果")) menu = top;
    }
    if (menu == nullptr) {
        failed = true;
        return;
    }
    // Opens the menu without blocking, unlike QMenu::exec, so the code can go on to grab it.
    frame->menuBar()->setActiveAction(menu->menuAction());
    SettleDialogScreen();
    // Most report commands sit in the 度量指标 sub-menu: it is opened beside its entry so that
    // the picture shows every report command's state.
    QMenu* metrics = frame->Commands().SubMenu(menu->title(), QStringLiteral("度量指标"));
    // The top menu is already open at this point and has to be closed again, or it would stand
    // over the pictures that follow.
    if (metrics == nullptr) {
        failed = true;
        menu->hide();
        frame->menuBar()->setActiveAction(nullptr);
        return;
    }
    // Highlights the entry the sub-menu belongs to, as it would be under the mouse. The popup's
    // corner then goes to the top right corner of that entry, converted from menu to screen
    // coordinates.
    menu->setActiveAction(metrics->menuAction());
    metrics->popup(menu->mapToGlobal(menu->actionGeometry(metrics->menuAction()).topRight()));
    SettleDialogScreen();
    Save(QStringLiteral("50-menu-reports.png"),
         WithOverlays(WindowPicture(*frame), {{menu->grab().toImage(), PlaceInWindowPicture(*frame, *menu)},
                                              {metrics->grab().toImage(), PlaceInWindowPicture(*frame, *metrics)}}));
    // Closes from the inside out, then clears the highlight in the menu bar; the later pictures of
    // the frame are to show neither.
    metrics->hide();
    menu->hide();
    frame->menuBar()->setActiveAction(nullptr);
    SettleDialogScreen();
}

// The export to a file that exists: the save dialog's question over it, answered No, so the
// file stays as the first export wrote it.
void ScreenHarness::ReplaceQuestionScreen(const std::string& exported) {
    // The content to compare with after the answer No. An unreadable file reads as empty text on
    // both sides; that the file exists has been checked by ExportScreen.
    const std::string before = platform::ReadFile(exported).value_or("");
    bool asked = false;
    // Two answers are nested here: the outer one handles the save dialog, the inner one the
    // question that the dialog's accept opens and waits in. The slot is called by name because
    // accept is protected in QFileDialog.
    const bool chosen = ui_testing::AnswerModal<QFileDialog>(
        [&] { frame->Commands().Action(ui::ID_TOOL_EXPORT_VIOLATIONS)->trigger(); },
        [&](QFileDialog& dialog) {
            dialog.selectFile(QString::fromStdString(exported));
            SettleDialogScreen();
            // The dialog's own accept, as its Save button calls it, asks the question.
            asked = ui_testing::AnswerModal<QMessageBox>([&] { QMetaObject::invokeMethod(&dialog, "accept"); }, [&](QMessageBox& box) {
                SettleDialogScreen();
                Save(QStringLiteral("58-export-replace.png"),
                     WithOverlays(WindowPicture(dialog), {{box.grab().toImage(), PlaceInWindowPicture(dialog, box)}}));
                // Clicking the real button makes the box return No to the file dialog, just as a
                // user's click would.
                box.button(QMessageBox::No)->click();
            });
        });
    // Passes only if the save dialog came, the question came, and the file still has its old
    // content.
    failed = failed || !chosen || !asked || platform::ReadFile(exported).value_or("") != before;
}

// Exports two ticked rows, grabs the closing message over the frame, then repeats the export for
// the replace question. The page must be the current one before the command states are updated,
// and at least two rows are required.
void ScreenHarness::ExportScreen() {
    ui::contentSheet& sheet = frame->ContentView()->Sheet();
    ui::CQualityPage& page = sheet.qualityPage;
    sheet.setCurrentWidget(&page);
    frame->ToolCommands().UpdateCommandStates();
    if (page.List()->GetItemCount() < 2) {
        failed = true;
        return;
    }
    page.List()->SetChecked(0, true);
    page.List()->SetChecked(1, true);
    SettleDialogScreen();
    // ReplaceQuestionScreen relies on this file being there afterwards. The name should be free
    // before the first export, otherwise the question about replacing would come up already here.
    const std::string exported = programFolder + "/violations.txt";
    // The file dialog is answered with the file; then the message it leads to is grabbed.
    const bool told = ui_testing::CatchModal<QMessageBox>(
        [&] {
            // The message follows within the same trigger call that opens the file dialog, so the
            // catcher for the message has to be in place before the dialog is answered.
            const bool chosen = ui_testing::AnswerModal<QFileDialog>(
                [&] { frame->Commands().Action(ui::ID_TB_EXPORT_VIOLATIONS)->trigger(); },
                [&](QFileDialog& dialog) {
                    dialog.selectFile(QString::fromStdString(exported));
                    static_cast<QDialog&>(dialog).accept();  // QFileDialog hides it
                });
            // Kept apart from the outer result, which only tells whether the message came.
            failed = failed || !chosen;
        },
        [this](QDialog& box) {
            SettleDialogScreen();
            Save(QStringLiteral("58-export.png"),
                 WithOverlays(WindowPicture(*frame), {{box.grab().toImage(), PlaceInWindowPicture(*frame, box)}}));
        });
    failed = failed || !told || !platform::IsRegularFile(exported);
    // Runs while the two rows are still ticked, so the second export starts from the same page
    // state as the first.
    ReplaceQuestionScreen(exported);
    page.List()->SetChecked(0, false);
    page.List()->SetChecked(1, false);
}

// Walks through three dialogs, each left with reject so that nothing entered here is confirmed.
// Their results are kept in locals and joined at the end, so a dialog that fails to open does not
// keep the next one from being tried.
void ScreenHarness::SettingsScreens() {
    const bool basic = ui_testing::AnswerModal<ui::CBasicSetDlg>(
        [&] { frame->Commands().Action(ui::ID_SET_BASIC)->trigger(); }, [this](ui::CBasicSetDlg& dialog) {
            SettleDialogScreen();
            Save(QStringLiteral("59-basic-settings.png"), WindowPicture(dialog));
            // The smallest number above the limit of 10000 that the message names. Confirming it
            // opens the message from within accept, which is why that call is wrapped in a
            // catcher.
            dialog.MaxFileCountEdit()->setText(QStringLiteral("10001"));
            const bool message = ui_testing::CatchModal<QMessageBox>([&] { QMetaObject::invokeMethod(&dialog, "accept"); }, [this](QDialog& box) {
                SettleDialogScreen();
                Save(QStringLiteral("5a-basic-settings-range.png"), WindowPicture(box));
            });
            // Recorded inside the callback, since the outer result only covers the settings dialog
            // itself.
            failed = failed || !message;
            dialog.reject();
        });
    const bool thresholds = ui_testing::AnswerModal<ui::CThresholdDlg>(
        [&] { frame->Commands().Action(ui::ID_SET_THRESHOLDS)->trigger(); }, [this](ui::CThresholdDlg& dialog) {
            SettleDialogScreen();
            Save(QStringLiteral("5b-thresholds.png"), WindowPicture(dialog));
            // Calls the list's click handler directly for row 0 and the value column, so no mouse
            // position has to be worked out. The input dialog opens on top of the threshold
            // dialog, which is still running.
            const bool input = ui_testing::CatchModal<ui::CThresholdInputDlg>(
                [&] { dialog.OnClickThresholdList(0, ui::CThresholdDlg::kValueColumn); }, [this](QDialog& shown) {
                    SettleDialogScreen();
                    Save(QStringLiteral("5c-threshold-input.png"), WindowPicture(shown));
                });
            failed = failed || !input;
            dialog.reject();
        });
    const bool rules = ui_testing::AnswerModal<ui::CRuleSetDlg>(
        [&] { frame->Commands().Action(ui::ID_SET_RULES_CPP)->trigger(); }, [this](ui::CRuleSetDlg& dialog) {
            QTreeWidget& tree = *dialog.Tree();
            // Everything is closed first and only the root opened, so that the two categories
            // expanded below are the only ones to show their rules.
            tree.collapseAll();
            tree.expandItem(dialog.WidgetItem(0));
            // The category numbers 2 and 7 are not positions in the tree: FindItem turns a number
            // into an item index, and WidgetItem turns the index into the widget's item.
            QTreeWidgetItem* comments = dialog.WidgetItem(dialog.Selection().FindItem(2));
            QTreeWidgetItem* classes = dialog.WidgetItem(dialog.Selection().FindItem(7));
            // Only the category's own box is changed here. That its rules follow and the root
            // stays checked is the dialog's doing, and what the picture is meant to show.
            comments->setCheckState(0, Qt::Unchecked);
            tree.expandItem(comments);
            tree.expandItem(classes);
            // The root stays in view, as on opening: its check shows what the unchecked category left.
            tree.scrollToTop();
            // Extra room for the rules of two open categories; the wait after it lets the new
            // layout be painted.
            dialog.resize(dialog.width() + 200, dialog.height() + 120);
            SettleDialogScreen();
            Save(QStringLiteral("5d-rule-selection.png"), WindowPicture(dialog));
            dialog.reject();
        });
    failed = failed || !basic || !thresholds || !rules;
}

}  // namespace screens
