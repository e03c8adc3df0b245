/*
 * Exercises the editable grid list through real widgets: header clicks, cell editors, row colours
 * and check boxes. Most tests build a list with Fill() or EditableList, drive it by mouse, key or
 * direct call, then read the result back through the list, its model or a QSignalSpy. Fill()
 * stores each row's first position in column 1, so a test can recognise a row after sorting has
 * moved it. Editors are deleted late, so tests that open several in turn call Settle() before
 * looking for the next one.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "app/ui/qt/edit_list_ctrl.h"

namespace KELVO_TEST_UNIT {

using ui::CEditListCtrl;

// Runs what is queued, closed editors' deletion included.
void Settle() {
    QCoreApplication::processEvents();
    // processEvents() passes over deferred deletions, so they are sent here by name. Otherwise a
    // closed editor could still be a child of the list, and the next findChild() might return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the rows from top to bottom as they stand now, so the result after a sort is the sorted
// order.
std::vector<std::string> ColumnTexts(const CEditListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column).toStdString());
    return texts;
}

// A list of one row per text: column 0 the text, column 1 the row's first position.
void Fill(CEditListCtrl& list, const std::vector<std::string>& texts) {
    list.InsertColumn(0, "a", Qt::AlignLeft, 80);
    list.InsertColumn(1, "b", Qt::AlignLeft, 80);
    for (const std::string& text : texts) {
        // The new row goes to the end, so the index returned is also the number stored in column
        // 1: "10", "9" gives rows 0 and 1 marked "0" and "1".
        const int row = list.InsertItem(list.GetItemCount(), QString::fromStdString(text));
        list.SetCellText(row, 1, QString::number(row));
    }
}

TEST(GridList, HeadingClicksSortAscendingThenDescendingAndAnotherHeadingAscending) {
    CEditListCtrl list;
    list.SetSortHeader(true);
    Fill(list, {"10", "9", "9.5", ""});
    list.show();
    QHeaderView& header = *list.horizontalHeader();
    // Ten pixels into the section lands inside the 80-pixel column and clear of its edge, where a
    // press would start a resize instead of a sort.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(0) + 10, 5));
    // The values compare as 0, 9, 9.5 and 10. Compared by bytes, "10" would come before "9".
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"", "9", "9.5", "10"})) << "numbers; empty as 0";
    EXPECT_EQ(header.sortIndicatorSection(), 0);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(0) + 10, 5));
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"10", "9.5", "9", ""}));
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(1) + 10, 5));
    // Before this click column 1 reads 0, 2, 1, 3, left by the descending sort of column 0, so the
    // expected order can only come from a new sort. Carrying the descending order over would give
    // 3, 2, 1, 0.
    EXPECT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"0", "1", "2", "3"})) << "the other heading, ascending";
    EXPECT_EQ(header.sortIndicatorSection(), 1) << "the arrow moves";
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST(GridList, SortingKeepsRowsWholeWithTheirColoursAndOrdersEachKindOfText) {
    struct Case {
        std::vector<std::string> texts;
        std::vector<std::string> ascending;
    };
    // "1.2.3" is no number, so it compares by bytes: it precedes "1.25" because '.' is below '5'.
    // The dates compare as day/month/year, 31 January before 1 February, where bytes would reverse
    // them. In the last case 'A' is below 'a', and the UTF-8 bytes of the Chinese text are above
    // both.
    const Case cases[] = {
        {{"1.2.3", "1.25", "1.1"}, {"1.1", "1.2.3", "1.25"}},
        {{"01/02/2005", "31/01/2005"}, {"31/01/2005", "01/02/2005"}},
        // Numbers among words: pairs of numbers numerically, every other pair by bytes.
        {{"b", "10", "9", "a"}, {"9", "10", "a", "b"}},
        {{"中文", "abc", "Abc"}, {"Abc", "abc", "中文"}},
    };
    for (const Case& c : cases) {
        CEditListCtrl list;
        Fill(list, c.texts);
        // Coloured before the sort, so the colour has to travel with the row marked "0" in column
        // 1.
        list.SetRowBkColor(0, QColor(255, 187, 239));
        list.SortByColumn(0);
        EXPECT_EQ(ColumnTexts(list, 0), c.ascending);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const bool first = list.GetItemText(row, 1) == "0";
            // Checks both directions: the row marked "0" has the colour, and no other row has
            // picked it up.
            EXPECT_EQ(list.Model().Row(row).background == QColor(255, 187, 239), first) << "the colour moves with its row";
        }
    }
}

TEST(GridList, SetCellTextLeavesAnUnchangedCellAloneAndRowColoursPaintEveryCell) {
    CEditListCtrl list;
    Fill(list, {"x"});
    // Attached after Fill(), so the signals of filling the list are not counted.
    QSignalSpy changed(&list.Model(), &QAbstractItemModel::dataChanged);
    // True means the cell was accepted, not that it changed: the call succeeds although no
    // dataChanged follows.
    EXPECT_TRUE(list.SetCellText(0, 0, "x"));
    EXPECT_EQ(changed.count(), 0) << "the same text changes nothing";
    EXPECT_TRUE(list.SetCellText(0, 0, "X"));
    EXPECT_EQ(changed.count(), 1) << "compared case-sensitively";
    EXPECT_TRUE(list.SetRowBkColor(0, QColor(209, 238, 237)));
    for (int column = 0; column < 2; ++column) {
        EXPECT_EQ(list.Model().index(0, column).data(Qt::BackgroundRole).value<QColor>(), QColor(209, 238, 237));
    }
    // A negative position is refused with -1, where a caller would otherwise get a column index.
    EXPECT_EQ(list.InsertColumn(-1, "refused", Qt::AlignLeft, 10), -1);
}

// An editable list: column 0 an edit box, 1 a drop-down list, 2 a button, 3 an edit box 4
// pixels wide, 4 not editable.
struct EditableList {
    CEditListCtrl list;
    EditableList() {
        // Right-aligned, unlike the other columns, so a test can tell that the editor takes its
        // alignment from the column.
        list.InsertColumn(0, "edit", Qt::AlignRight, 80, ui::kGridEditBox);
        list.InsertColumn(1, "drop", Qt::AlignLeft, 80, ui::kGridDropDown, {"one", "two", "three"});
        list.InsertColumn(2, "button", Qt::AlignLeft, 80, ui::kGridButton);
        list.InsertColumn(3, "narrow", Qt::AlignLeft, 4, ui::kGridEditBox);
        list.InsertColumn(4, "plain", Qt::AlignLeft, 80);
        for (int row = 0; row < 2; ++row) {
            list.InsertItem(row, "start");
            list.SetCellText(row, 1, "two");
            list.SetCellText(row, 2, "press");
        }
        // Row 1 stays closed to editing. It has the same columns and texts as row 0, so an editor
        // refused there is refused for its row alone.
        list.SetRowEditable(0, true);
        list.resize(500, 200);
        list.show();
        QCoreApplication::processEvents();
    }
};

TEST(GridList, EditorsOpenOnlyOnEditableRowsInEditableColumnsOfFivePixelsOrMore) {
    EditableList grid;
    struct Case {
        int row;
        int column;
        bool opens;
    };
    // Each refusal has one cause: column 3 is 4 pixels wide, column 4 was inserted without an
    // editor kind, and row 1 was never made editable.
    const Case cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, true}, {0, 3, false}, {0, 4, false}, {1, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.list.BeginCellEdit(c.row, c.column), c.opens) << c.row << "," << c.column;
        // Moves the focus off an editor that opened, and Settle() then clears it away, so each
        // case starts without the last one's editor.
        grid.list.setFocus();
        Settle();
    }
}

TEST(GridList, EachEditorReportsWhatItsOwnerIsTold) {
    EditableList grid;
    QSignalSpy changed(&grid.list, &CEditListCtrl::cellChanged);
    QSignalSpy button(&grid.list, &CEditListCtrl::buttonClicked);

    // Return keeps the typed text and reports the change.
    ASSERT_TRUE(grid.list.BeginCellEdit(0, 0));
    // The editor is a child of the list, so its widget type is enough to find it, provided no
    // earlier editor of that type is left.
    auto* edit = grid.list.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "start");
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "aligned as its column";
    edit->setText("typed");
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid.list.GetItemText(0, 0), "typed");
    ASSERT_EQ(changed.count(), 1);
    // takeFirst() also empties the spy, so the next step can again expect a count of exactly 1.
    EXPECT_EQ(changed.takeFirst(), (QList<QVariant>{0, 0}));

    // Escape after typing leaves the cell but still reports the change.
    ASSERT_TRUE(grid.list.BeginCellEdit(0, 0));
    edit = grid.list.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText("thrown away");
    QTest::keyClick(edit, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(grid.list.GetItemText(0, 0), "typed");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst(), (QList<QVariant>{0, 0}));

    // The drop-down list opens on the cell's choice and writes the one chosen.
    ASSERT_TRUE(grid.list.BeginCellEdit(0, 1));
    auto* combo = grid.list.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "two");
    EXPECT_EQ(combo->count(), 3);
    // Index 2 is "three". Return then ends the edit, and only after Settle() is the cell read.
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid.list.GetItemText(0, 1), "three");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst(), (QList<QVariant>{0, 1}));

    // The button reports its click with its cell.
    ASSERT_TRUE(grid.list.BeginCellEdit(0, 2));
    auto* push = grid.list.findChild<QPushButton*>();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->text(), "press");
    push->click();
    // Needs no Settle(): the signal has to arrive within click() itself.
    ASSERT_EQ(button.count(), 1);
    EXPECT_EQ(button.takeFirst(), (QList<QVariant>{0, 2}));
}

TEST(GridList, HeaderActivityIsReportedAndCheckBoxesTickRowsInColumnZero) {
    CEditListCtrl list;
    Fill(list, {"a", "b"});
    QSignalSpy activity(&list, &CEditListCtrl::headerActivity);
    list.horizontalHeader()->resizeSection(0, 120);
    // At least one, since a single resize may be reported more than once.
    EXPECT_GE(activity.count(), 1);
    // An invalid value makes a view draw no check box, whereas Qt::Unchecked draws an empty one.
    EXPECT_FALSE(list.Model().index(0, 0).data(Qt::CheckStateRole).isValid()) << "no check boxes unless asked";
    list.SetCheckBoxes(true);
    EXPECT_EQ(list.Model().index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    list.SetChecked(1, true);
    EXPECT_FALSE(list.IsChecked(0));
    EXPECT_TRUE(list.IsChecked(1));
}

}  // namespace KELVO_TEST_UNIT
