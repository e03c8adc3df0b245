/*
 * Exercises the page that lists a node's rule violations above their text. FunctionInput makes the
 * violations and rule definitions in memory, and Page puts a shown quality page on a recording
 * frame; its Show() hands over an input and then refreshes, which is what fills the list and text
 * box. The tests then read cells, click them and export the ticked rows. The hooks SetInfoShown,
 * SetSaveChooser and SetTeller stand in for the user, so no dialog waits for an answer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <memory>
#include <string>

#include "app/ui/qt/info_dlg.h"
#include "app/ui/qt/quality_page.h"
#include "platform/files.h"
#include "ui/recording_frame.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::TestFolder;

// Gives line and sourceLine the same number; the remaining fields keep their defaults.
ViolationEntry Violation(int rule, int sourceLine, const std::string& message) {
    ViolationEntry entry;
    entry.ruleId = rule;
    entry.line = sourceLine;
    entry.sourceLine = sourceLine;
    entry.message = message;
    return entry;
}

// Function 7 of /p/a.c with `count` violations, severities cycling 1 to 5.
ui::QualityPageInput FunctionInput(int count) {
    ui::FileViolationSet set;
    auto& list = set.functions[7];
    for (int i = 0; i < count; ++i) list.emplace(i + 1, Violation(1 + i % 5, i + 10, "消息" + std::to_string(i)));
    ui::RuleDefinitions defs;
    // A rule's severity equals its number, so the rule cycle above is the severity cycle as well,
    // and each rule used has a definition.
    for (int rule = 1; rule <= 5; ++rule) {
        app::rules::RuleDefInfo def;
        def.severity = rule;
        def.header = "规则" + std::to_string(rule);
        def.category = "分类";
        def.source = "出处";
        defs.emplace(rule, def);
    }
    ui::QualityPageInput input;
    input.node.nodeId = 7;
    input.node.filePath = "/p/a.c";
    input.node.nodeName = "f";
    // Held by shared pointer to const, so copying the input does not copy thousands of violations.
    input.violations = std::make_shared<const ui::FileViolationSet>(std::move(set));
    input.ruleDefs = std::make_shared<const ui::RuleDefinitions>(std::move(defs));
    return input;
}

// The page refers to the frame, so the frame must be declared first: members are built in that
// order and destroyed in reverse.
struct Page {
    ui_testing::RecordingFrame frame;
    ui::CQualityPage page{frame};
    Page() {
        page.resize(900, 500);
        page.show();
        // Lets the show and layout events run, so that splitter sizes and column widths are final
        // when a test reads them.
        QCoreApplication::processEvents();
    }
    void Show(const ui::QualityPageInput& input) {
        page.SetInput(input);
        page.RefreshFromSelection();
    }
};

TEST(QualityPage, SevenColumnsOverTheTextInAMovableSplitterOnWhiteMonospace) {
    Page shown;
    ui::CEditListCtrl& list = *shown.page.List();
    ASSERT_EQ(list.Model().columnCount(), 7);
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(list.Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                  ui::kQualityColumns[column].heading);
        EXPECT_EQ(list.columnWidth(column), ui::kQualityColumns[column].width);
    }
    const QList<int> sizes = shown.page.Splitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // Of a page 500 high the list should get about 100; the tolerance of 10 leaves room for the
    // handle and rounding.
    EXPECT_NEAR(sizes[0], (sizes[0] + sizes[1]) / 5, 10) << "the list takes the top fifth";
    EXPECT_TRUE(shown.page.TextBox()->isReadOnly());
    EXPECT_EQ(shown.page.TextBox()->palette().color(QPalette::Base), QColor(Qt::white));
    // The family name is accepted as well, since a font can be monospaced without the fixed-pitch
    // flag being set on the QFont.
    EXPECT_TRUE(shown.page.TextBox()->font().fixedPitch() ||
                shown.page.TextBox()->font().family().contains(QStringLiteral("Mono")));
    EXPECT_FALSE(list.horizontalHeader()->isSortIndicatorShown()) << "no sort header";
}

TEST(QualityPage, ARefreshListsTheNodesRowsColouredAndANodeWithoutRowsShowsNone) {
    Page shown;
    shown.Show(FunctionInput(3));
    ui::CEditListCtrl& list = *shown.page.List();
    ASSERT_EQ(list.GetItemCount(), 3);
    // Row 0 comes from rule 1 with severity 1, row 1 from rule 2 with severity 2.
    EXPECT_EQ(list.GetItemText(0, 2).toStdString(), "最严重");
    EXPECT_EQ(list.Model().index(0, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 187, 239));
    EXPECT_EQ(list.Model().index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 219, 239));
    EXPECT_NE(shown.page.TextBox()->toPlainText().toStdString().find("共发现《3》条函数级违规信息"), std::string::npos);
    // A folder, or no node at all after a failed open: the last node's rows, which the export
    // would write, are gone with their text.
    for (int nodeId : {30001, 20000, -1}) {
        // Filled again in each round; otherwise the list emptied by the previous round would let
        // the check pass.
        shown.Show(FunctionInput(3));
        ASSERT_EQ(list.GetItemCount(), 3);
        ui::QualityPageInput nothing = FunctionInput(0);
        nothing.node.nodeId = nodeId;
        nothing.node.filePath.clear();
        shown.Show(nothing);
        EXPECT_EQ(list.GetItemCount(), 0) << nodeId;
        EXPECT_EQ(shown.page.TextBox()->toPlainText().toStdString(), "") << nodeId;
    }
}

TEST(QualityPage, OnlyLongTextCellsOpenTheInfoDialogLabelledWithTheirHeading) {
    Page shown;
    shown.Show(FunctionInput(2));
    std::vector<std::pair<std::string, std::string>> opened;
    shown.page.SetInfoShown([&](ui::CInfoDlg& dialog) {
        // The zero timer fires once the dialog's event loop runs, so reject() closes a dialog that
        // is really open. With the dialog as its context, the callback is dropped if the dialog
        // goes first.
        QTimer::singleShot(0, &dialog, [&opened, &dialog] {
            opened.emplace_back(dialog.CaptionLabel()->text().toStdString(), dialog.text);
            dialog.reject();
        });
    });
    shown.page.OnClickViolationList(0, 2);
    EXPECT_TRUE(opened.empty()) << "级别 opens nothing";
    shown.page.OnClickViolationList(1, 4);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].second, "消息1");
    // Position 0: the label begins with the heading and may go on after it.
    EXPECT_EQ(opened[0].first.find("提示信息"), 0u);
}

TEST(QualityPage, TheExportWritesTheTickedRowsAndACancelledSaveWritesNothing) {
    Page shown;
    shown.Show(FunctionInput(3));
    TestFolder folder;
    const std::string path = folder.Below("out.txt");
    EXPECT_EQ(shown.page.ExportCheckedViolations(path), 0);
    EXPECT_EQ(platform::ReadFile(path)->find("\r\n"), std::string::npos) << "nothing ticked: the header line alone";
    // Row 2 is the third violation, 消息2, and must be the only one in the file.
    shown.page.List()->SetChecked(2, true);
    shown.page.SetSaveChooser([&] { return path; });
    EXPECT_EQ(shown.page.ExportWithDialog(), 1);
    const std::string written = *platform::ReadFile(path);
    EXPECT_NE(written.find("\r\n"), std::string::npos);
    EXPECT_NE(written.find("消息2"), std::string::npos);
    EXPECT_EQ(written.find("消息1"), std::string::npos);
    // An empty path from the chooser means the user cancelled.
    shown.page.SetSaveChooser([] { return std::string(); });
    EXPECT_FALSE(shown.page.ExportWithDialog());
    std::string told;
    shown.page.SetTeller([&](const std::string& text) { told = text; });
    // The folder "missing" does not exist, so the file cannot be created; the user is told which
    // path failed.
    EXPECT_FALSE(shown.page.ExportCheckedViolations(folder.Below("missing/out.txt")));
    EXPECT_NE(told.find("missing/out.txt"), std::string::npos);
}

TEST(QualityPage, TenThousandRowsFillQuickly) {
    Page shown;
    // Built before the timer starts, so that only the page's own work is measured.
    const ui::QualityPageInput input = FunctionInput(10000);
    QElapsedTimer timer;
    timer.start();
    shown.Show(input);
    QCoreApplication::processEvents();
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(shown.page.List()->GetItemCount(), 10000);
    RecordProperty("fill_ms", static_cast<int>(elapsed));
    std::printf("quality page: 10000 rows in %lld ms\n", static_cast<long long>(elapsed));
    // Generous under the sanitizers; a fill that grows with the square of the rows fails.
    EXPECT_LT(elapsed, 10000);
}

}  // namespace KELVO_TEST_UNIT
