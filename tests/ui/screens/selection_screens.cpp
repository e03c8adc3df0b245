// The screens of selecting nodes: the analysis dialog in the middle of a run, the quality
// page for a function, a file, a class, a namespace, the project and an empty function, the
// info dialog of a clicked message, and the two messages of a project not fully loaded and of
// a header's inline function.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <string>
#include <vector>

#include "app/reports/metric_step.h"
#include "app/reports/rule_check_step.h"
#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/info_dlg.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/shell/selection_controller.h"
#include "platform/paths.h"
#include "screen_harness.h"
#include "screen_pictures.h"
#include "ui/modal_catcher.h"

namespace screens {

namespace {

void SettleSelection() { QTest::qWait(200); }

// Clicks the tree item; its analyses run behind their dialogs to their end.
void ClickItem(ui::CMainFrame& frame, int item) {
    ui::CFileTree& tree = *frame.FileTreePane();
    if (QTreeWidgetItem* widget = tree.WidgetItem(item)) tree.setCurrentItem(widget);
    SettleSelection();
}

int FileItem(const ui::ProjectTree& tree, const std::string& path) {
    for (const auto& [id, file] : tree.nodePaths) {
        if (file == path) return tree.FindItemById(id);
    }
    return ui::ProjectTree::kNone;
}

// The first item below `item` with the id, in pre-order.
int Below(const ui::ProjectTree& tree, int item, int id) {
    if (item == ui::ProjectTree::kNone) return item;
    if (tree.Item(item).id == id) return item;
    for (int child : tree.Item(item).children) {
        const int found = Below(tree, child, id);
        if (found != ui::ProjectTree::kNone) return found;
    }
    return ui::ProjectTree::kNone;
}

}  // namespace

std::vector<std::pair<QString, QString>> SelectionPictures() {
    return {
        {"20-analysis.png",
         "the analysis dialog \"ANLYINFOWINDOW\" in the middle of a file run: the log with the metric lines, the file "
         "under \"当前文件:\", the \"当前函数:\" field, 2 under \"耗时:\" \"分钟\", and \"强行退出\""},
        {"21-quality-function.png",
         "the quality page for main(): rows of several severities, each row coloured by its severity, and below "
         "\"共发现《n》条函数级违规信息\" with the count table"},
        {"22-quality-file.png", "the quality page for the file main.c: its message cells start \"位于《\" and the file"},
        {"23-quality-class.png", "the quality page for the class Square of shapes.cpp (class-level summary)"},
        {"24-quality-namespace.png", "the quality page for the namespace geometry of shapes.cpp"},
        {"25-quality-project.png",
         "the quality page for the folder's root after the project run: the project's rows and "
         "\"共发现《n》条工程级违规信息\""},
        {"26-quality-empty.png",
         "the quality page for a function without violations: no rows, the notice \"本次检查未发现<…>中存在违规!\" "
         "between two rows of asterisks"},
        {"27-info.png", "the info dialog after a click on a \"提示信息\" cell: that heading above the whole message"},
        {"28-incomplete.png",
         "the message \"工程文件夹下的代码文件没有装载完成，不能进行工程整体分析！\" for a project whose loading did not "
         "complete"},
        {"29-inline.png", "the message \"在包含文件（.h）中实现的内联函数，不进行分析。\" for a header's inline function"},
    };
}

void ScreenHarness::SelectionScreens() {
    // A selection rebuilds only the page on top: the quality page is put there, whatever
    // page the screens before left on top.
    ui::contentSheet& sheet = frame->ContentView()->Sheet();
    ui::CQualityPage& page = sheet.qualityPage;
    sheet.setCurrentWidget(&page);
    const std::string folder = platform::JoinPath(fixtures, "project");
    frame->Opener().OpenConfirmed({folder, 1, 0, 100});
    frame->FileTreePane()->expandAll();
    SettleSelection();
    const ui::ProjectTree& tree = frame->FileTreePane()->Project();
    const std::string main = platform::JoinPath(folder, "core/main.c");
    const std::string shapes = platform::JoinPath(folder, "shapes.cpp");
    {
        // A file run held after its metric step, so the dialog shows a run under way.
        reports::AnalysisRun run;
        run.SetSourceFile(main);
        run.SetProjectFolder(folder);
        run.SetOutputFolder(programFolder);
        run.SetProgramFolder(programFolder);
        run.SetMode(3);
        run.SetStepSwitches({true, false, false, false});
        reports::AnalysisRun::ReportSteps steps;
        steps.metric = reports::MakeMetricStep();
        steps.readability = [](reports::AnalysisRun& r) {
            while (!r.StopRequested()) QThread::msleep(5);
            return 1;
        };
        steps.ruleCheck = reports::MakeRuleCheckStep();
        run.SetReportSteps(std::move(steps));
        ui::CAnlyInfoDlg dialog(run, frame);
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (dialog.Log().GetFields().log.find("度量指标报告生成完毕") == std::string::npos) return;
            poll.stop();
            dialog.AddMinute();
            dialog.AddMinute();
            QTest::qWait(150);
            Save(QStringLiteral("20-analysis.png"), WindowPicture(dialog));
            dialog.ForceExit();
        });
        poll.start();
        dialog.RunAnalysis();
    }
    const int mainItem = FileItem(tree, main);
    const int mainFunction = tree.FindFirstFunctionItem(mainItem);
    ClickItem(*frame, mainFunction);
    Save(QStringLiteral("21-quality-function.png"), WindowPicture(*frame));
    if (!page.Rows().empty()) {
        const bool shown = ui_testing::CatchModal<ui::CInfoDlg>([&] { page.OnClickViolationList(0, 4); },
                                                                [this](QDialog& dialog) {
                                                                    QTest::qWait(150);
                                                                    Save(QStringLiteral("27-info.png"),
                                                                         WindowPicture(dialog));
                                                                });
        failed = failed || !shown;
    }
    ClickItem(*frame, mainItem);
    Save(QStringLiteral("22-quality-file.png"), WindowPicture(*frame));
    const int shapesItem = FileItem(tree, shapes);
    ClickItem(*frame, Below(tree, shapesItem, 50002));
    Save(QStringLiteral("23-quality-class.png"), WindowPicture(*frame));
    ClickItem(*frame, Below(tree, shapesItem, 40001));
    Save(QStringLiteral("24-quality-namespace.png"), WindowPicture(*frame));
    ClickItem(*frame, tree.Root());
    Save(QStringLiteral("25-quality-project.png"), WindowPicture(*frame));
    // The first function whose page lists nothing.
    for (int item = 0; item < static_cast<int>(tree.Items().size()); ++item) {
        const int id = tree.Item(item).id;
        if (id < 1 || id > 9999) continue;
        ClickItem(*frame, item);
        if (!page.Rows().empty()) continue;
        Save(QStringLiteral("26-quality-empty.png"), WindowPicture(*frame));
        break;
    }
    // A project whose loading did not complete, and a header's inline function: the tree as
    // built, with the flag cleared and such an item added.
    const ui::ProjectTree original = tree;
    ui::ProjectTree changed = tree;
    changed.projectComplete = false;
    changed.AddItem(mainItem, 70001, "inline_in_header", ui::tree_images::kNormal, ui::tree_images::kSelected);
    frame->Selection().BeginBuild(true, {});
    frame->FileTreePane()->ShowProject(changed);
    frame->FileTreePane()->expandAll();
    ClickItem(*frame, mainFunction);
    for (const auto& [name, item] : {std::pair<QString, int>{QStringLiteral("28-incomplete.png"), tree.Root()},
                                     {QStringLiteral("29-inline.png"),
                                      static_cast<int>(frame->FileTreePane()->Project().Items().size()) - 1}}) {
        const bool shown = ui_testing::CatchModal<QMessageBox>([&] { ClickItem(*frame, item); },
                                                               [this, name = name](QDialog& box) {
                                                                   QTest::qWait(150);
                                                                   Save(name, WindowPicture(box));
                                                               });
        failed = failed || !shown;
    }
    // The later screens show the project as opened, not the changed tree.
    frame->Selection().BeginBuild(true, {});
    frame->FileTreePane()->ShowProject(original);
    frame->FileTreePane()->expandAll();
    ClickItem(*frame, mainFunction);
}

}  // namespace screens
