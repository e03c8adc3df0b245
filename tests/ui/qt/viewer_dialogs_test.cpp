/*
 * Shows the read-only viewers for failed files, messages, reports and source text, and compares
 * their widgets with the data they were given. Input is set before show(), and pending events are
 * usually processed before the widgets are read or clicked. Clicks on the failed-file list go
 * through real mouse events, with the modal dialog they may open caught by a helper. For the
 * report and source viewers a missing file is tried too: it must be named to the user, leave the
 * text empty and not be created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "app/ui/qt/info_dlg.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/src_view_dlg.h"
#include "app/ui/qt/ui_fonts.h"
#include "platform/files.h"
#include "ui/modal_catcher.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ::testing::HasSubstr;
using ui_testing::TestFolder;

// Each cell read must hold an item, since QTableWidget::item returns null for one that does not. A
// file without a reason therefore still needs an item with empty text.
std::vector<std::string> Column(const QTableWidget& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.rowCount(); ++row) cells.push_back(list.item(row, column)->text().toStdString());
    return cells;
}

// The point is in the viewport's coordinates, as visualRect gives it, so mouse events using it
// must be sent to list.viewport() and not to the table itself.
QPoint CellCentre(const QTableWidget& list, int row, int column) {
    return list.visualRect(list.model()->index(row, column)).center();
}

// What an information dialog showed, copied out as plain strings so that it can be compared after
// the dialog has closed.
struct InfoShown {
    std::string label;
    std::string text;
};

TEST(ParseFailDlg, TwoFailedFilesAreRowsOneAndTwoWithTheirReasonsAndOnlyAClickOnAPathOrReasonShowsThem) {
    ui::CParseFailDlg dialog;
    // The files are given with z.c first and come out with "/p/a b.c" in row one, so the rows
    // don't keep the order of the call. Reasons are matched by path: only z.c has one, and the
    // other file's cell stays empty.
    dialog.SetFailedFiles({"/p/z.c", "/p/a b.c"}, {{"/p/z.c", "missing include file: g.h"}});
    dialog.show();
    QCoreApplication::processEvents();
    QTableWidget& list = *dialog.List();
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"/p/a b.c", "/p/z.c"}));
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"", "missing include file: g.h"}));
    EXPECT_EQ(list.horizontalHeaderItem(0)->text().toStdString(), "序号");
    EXPECT_EQ(list.horizontalHeaderItem(1)->text().toStdString(), "文件");
    EXPECT_EQ(list.horizontalHeaderItem(2)->text().toStdString(), "原因");
    // A long path loses its middle, never the file's name at its end.
    EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);

    struct Click {
        int row;
        int column;
        bool doubleClick;
        bool opens;
    };
    // Rows and columns count from 0. Path and reason cells open the dialog, and the number column
    // does not, whether clicked once or twice. Row 0 is the file without a reason.
    const Click clicks[] = {
        {1, 1, false, true}, {0, 1, false, true}, {1, 2, false, true}, {1, 0, false, false}, {1, 0, true, false}};
    for (const Click& click : clicks) {
        InfoShown shown;
        // The first callback makes the click, the second reads the dialog if one opens, and the
        // result tells whether one did. For a click that opens nothing, shown stays empty and its
        // texts are not compared.
        const bool opened = ui_testing::CatchModal(
            [&] {
                const QPoint at = CellCentre(list, click.row, click.column);
                if (click.doubleClick) {
                    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
                } else {
                    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
                }
            },
            [&](QDialog& info) {
                auto& infoDialog = static_cast<ui::CInfoDlg&>(info);
                shown = {infoDialog.CaptionLabel()->text().toStdString(), infoDialog.TextBox()->toPlainText().toStdString()};
            });
        EXPECT_EQ(opened, click.opens) << click.row << "," << click.column;
        if (click.opens) {
            EXPECT_EQ(shown.label, "信息");
            // With a reason the text is the path, a line break and the reason. Without one it is
            // the path alone, with no line break left at its end.
            EXPECT_EQ(shown.text, click.row == 1 ? "/p/z.c\nmissing include file: g.h" : "/p/a b.c");
        }
    }
}

TEST(ParseFailDlg, NoFailedFileGivesAnEmptyList) {
    ui::CParseFailDlg dialog;
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.List()->rowCount(), 0);
}

TEST(InfoDlg, TheLabelIsInformationUnlessTheCallerGivesOne) {
    struct Case {
        const char* label;
        const char* shown;
    };
    // An empty label counts as none given and falls back to the default, while any other text
    // replaces it.
    for (const Case& one : {Case{"", "信息"}, Case{"违规描述", "违规描述"}}) {
        ui::CInfoDlg dialog;
        dialog.text = "line one\r\nline two";
        dialog.SetLabel(one.label);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.CaptionLabel()->text().toStdString(), one.shown);
        // The CR LF pair must come out as a single line break, not as an extra empty line.
        EXPECT_EQ(dialog.TextBox()->toPlainText().toStdString(), "line one\nline two");
    }
}

TEST(ReportViewDlg, ShowsTheReportReadOnlyAndMonospacedUnderItsTitle) {
    TestFolder folder;
    const std::string report = folder.Write("a_vrr_rep.txt", "\n规则  数目\r\n\r\n1001  3\r\n");
    ui::CReportViewDlg dialog;
    dialog.SetReportPath(report);
    dialog.SetTitle("《a.c》规则检查分析报告");
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.TitleLabel()->text().toStdString(), "《a.c》规则检查分析报告");
    // The line break before the first line and the one after the last are gone, but the empty line
    // in the middle stays, and CR LF has become a plain line break.
    EXPECT_EQ(dialog.TextBox()->toPlainText().toStdString(), "规则  数目\n\n1001  3");
    EXPECT_TRUE(dialog.TextBox()->isReadOnly());
    EXPECT_EQ(dialog.TextBox()->font().family().toStdString(), ui::kMonospaceFontFamily);
}

TEST(ReportViewDlg, AMissingReportShowsNothingSaysSoAndIsNotCreated) {
    TestFolder folder;
    const std::string report = folder.Below("missing_vrr_rep.txt");
    ui::CReportViewDlg dialog;
    dialog.SetReportPath(report);
    dialog.SetTitle("《a.c》规则检查分析报告");
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_THAT(dialog.TitleLabel()->text().toStdString(), HasSubstr("《a.c》规则检查分析报告"));
    // The failure is told in the title label, which holds both the given title and the path that
    // could not be read.
    EXPECT_THAT(dialog.TitleLabel()->text().toStdString(), HasSubstr(report));
    EXPECT_EQ(dialog.TextBox()->toPlainText().toStdString(), "");
    // Looking at a report must not leave an empty file behind, as opening it for writing would.
    EXPECT_FALSE(platform::IsRegularFile(report));
}

TEST(SrcViewDlg, OneModelessViewerShowsNumberedLinesAndIsReusedForTheNextFile) {
    TestFolder folder;
    const std::string first = folder.Write("a.ref", "int a;\nint b;\nint c;");
    const std::string second = folder.Write("b.ref", "void f()\n{\n}\n");
    ui::CSrcViewDlg viewer;
    viewer.filePath = first;
    viewer.show();
    QCoreApplication::processEvents();
    // show() alone loaded the file named in filePath. Each line gets its number and a tab, and the
    // last one counts although no line break ends it.
    EXPECT_EQ(viewer.TextBox()->toPlainText().toStdString(), "1\tint a;\n2\tint b;\n3\tint c;");
    EXPECT_EQ(viewer.windowTitle().toStdString(), "查看源码文件");

    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewer.isHidden()) << "Esc hides the viewer";
    viewer.filePath = second;
    // The same viewer, only hidden by Esc, takes the next file: the path is set first, then
    // LoadFile() replaces the text.
    viewer.LoadFile();
    viewer.show();
    // The line break at the end of this file starts no fourth numbered line.
    EXPECT_EQ(viewer.TextBox()->toPlainText().toStdString(), "1\tvoid f()\n2\t{\n3\t}");

    const std::string missing = folder.Below("c.ref");
    viewer.filePath = missing;
    viewer.LoadFile();
    // The previous file's text must not stay on view under the missing file's name.
    EXPECT_EQ(viewer.TextBox()->toPlainText().toStdString(), "");
    EXPECT_THAT(viewer.windowTitle().toStdString(), HasSubstr(missing));
    EXPECT_FALSE(platform::IsRegularFile(missing));
}

}  // namespace KELVO_TEST_UNIT
