/*
 * Drives the basic settings, threshold and rule dialogs through their own widgets and checks what
 * the user then sees and what reaches the disk. The dialogs that save work on a TestFolder, so a
 * test fills that folder first, edits, calls accept() and then reads the result back from the same
 * folder. Message boxes and the threshold input dialog are modal and would block the test, so the
 * call that opens one is passed to a helper together with the code that reads or answers it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/ui/qt/basic_set_dlg.h"
#include "app/ui/qt/rule_set_dlg.h"
#include "app/ui/qt/threshold_dlg.h"
#include "app/ui/qt/threshold_input_dlg.h"
#include "platform/files.h"
#include "ui/modal_answer.h"
#include "ui/modal_catcher.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::FrameSettings;
using ui_testing::TestFolder;

// The text of the message box that `act` opens; empty when none opened.
std::string MessageOf(const std::function<void()>& act) {
    std::string text;
    // The text is copied out inside the callback, while the box still exists. The template
    // argument names the type that the downcast relies on.
    ui_testing::CatchModal<QMessageBox>(act, [&](QDialog& box) { text = static_cast<QMessageBox&>(box).text().toStdString(); });
    return text;
}

// Clicks boxes one after another on a single dialog, so each expectation builds on the state the
// clicks before it left.
TEST(BasicSetDlg, BoxClicksFollowTheCouplingAndReturnTypedNumbers) {
    TestFolder program;
    FrameSettings frame;
    frame.maxFileCount = 40;
    ui::CBasicSetDlg dialog(frame, program.Path());
    dialog.MaxFileCountEdit()->setText(QStringLiteral("999"));
    // The box starts ticked, so this click clears it, and checkSynEva goes off with it.
    dialog.Box(&FrameSettings::checkReadable)->click();
    EXPECT_FALSE(dialog.Box(&FrameSettings::checkReadable)->isChecked());
    EXPECT_FALSE(dialog.Box(&FrameSettings::checkSynEva)->isChecked());
    // The 999 typed above was never accepted, so the box click puts back 40, the count the dialog
    // was opened with.
    EXPECT_EQ(dialog.MaxFileCountEdit()->text().toStdString(), "40");
    // The coupling is not symmetrical: ticking checkReadable again leaves checkSynEva off.
    dialog.Box(&FrameSettings::checkReadable)->click();
    EXPECT_TRUE(dialog.Box(&FrameSettings::checkReadable)->isChecked());
    EXPECT_FALSE(dialog.Box(&FrameSettings::checkSynEva)->isChecked());
    dialog.Box(&FrameSettings::checkTestable)->click();
    // Ticking checkSynEva ticks the other four as well, whatever state the click on checkTestable
    // left that box in.
    dialog.Box(&FrameSettings::checkSynEva)->click();
    for (auto member : {&FrameSettings::checkSynEva, &FrameSettings::checkMaintainable, &FrameSettings::checkReadable,
                        &FrameSettings::checkTestable, &FrameSettings::checkVioRule}) {
        EXPECT_TRUE(dialog.Box(member)->isChecked());
    }
}

TEST(BasicSetDlg, ARefusedNumberKeepsTheDialogOpenAndWritesNothing) {
    struct Case {
        const char* count;
        const char* length;
        const char* message;
    };
    // 10001 and 0 lie one step outside the count's range of 1 to 10000. The last case has a valid
    // count, so its message can come from the length alone, and it is the one for text that is no
    // number.
    const Case cases[] = {
        {"10001", "100", "请输入一个介于 1 和 10000 之间的整数。"},
        {"0", "100", "请输入一个介于 1 和 10000 之间的整数。"},
        {"50", "x", "请输入一个整数。"},
    };
    for (const Case& one : cases) {
        // A fresh folder for each case, so a kelvo.ini found below can only come from this case's
        // accept().
        TestFolder program;
        ui::CBasicSetDlg dialog(FrameSettings{}, program.Path());
        dialog.show();
        dialog.MaxFileCountEdit()->setText(QString::fromUtf8(one.count));
        dialog.MaxFileLenEdit()->setText(QString::fromUtf8(one.length));
        EXPECT_EQ(MessageOf([&] { dialog.accept(); }), one.message) << one.count;
        EXPECT_TRUE(dialog.isVisible()) << one.count;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(platform::IsRegularFile(program.Below("kelvo.ini"))) << one.count;
    }
    TestFolder program;
    ui::CBasicSetDlg dialog(FrameSettings{}, program.Path());
    // The counterpart to the refusals: 10000 is the highest count allowed and is still accepted,
    // so the upper bound is inclusive.
    dialog.MaxFileCountEdit()->setText(QStringLiteral("10000"));
    dialog.MaxFileLenEdit()->setText(QStringLiteral("100000"));
    dialog.GoOnButton()->click();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Read back from the file and compared with the dialog's own values, which shows that the
    // write and the read agree.
    const FrameSettings saved = ui::ReadFrameSettings(program.Below("kelvo.ini"));
    EXPECT_EQ(saved, dialog.Values());
    EXPECT_EQ(saved.maxFileCount, 10000);
    EXPECT_EQ(saved.includeDealStyle, 1);
}

const std::string kThresholdFixture = std::string(KELVO_FIXTURES_DIR) + "/ui/thresholds/met_val.xml";

// Returns the texts of one column from top to bottom. QTableWidget::item gives null for a cell
// that has no item, so the column must be filled in every row, with an empty text where there is
// nothing to show.
std::vector<std::string> Column(const QTableWidget& list, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.rowCount(); ++row) cells.push_back(list.item(row, column)->text().toStdString());
    return cells;
}

TEST(ThresholdDlg, OnlyAValueClickEditsAndOkSavesTheEdit) {
    TestFolder program;
    // Works on a copy, because accept() below saves the edited value and must not change the
    // fixture.
    program.Write("met_val.xml", platform::ReadFile(kThresholdFixture).value_or(""));
    ui::CThresholdDlg dialog(program.Path());
    QTableWidget& list = *dialog.List();
    EXPECT_EQ(Column(list, 1)[0], "标识符名称长度上限");
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"30", "25", "7", "120", "12", "16"}));
    EXPECT_EQ(list.horizontalHeaderItem(2)->text().toStdString(), "阀值");
    // Column 1 holds the name, and a click there opens no dialog. Column 2, used next, holds the
    // value.
    EXPECT_FALSE(ui_testing::CatchModal([&] { dialog.OnClickThresholdList(0, 1); }, [](QDialog&) {}));
    std::string name;
    // The input dialog opens with the clicked row's name and its value 30. Accepting it with 15
    // changes the cell in the list, and the file is checked after the outer dialog is accepted
    // too.
    EXPECT_TRUE(ui_testing::AnswerModal<ui::CThresholdInputDlg>([&] { dialog.OnClickThresholdList(0, 2); },
                                                                [&](ui::CThresholdInputDlg& input) {
                                                                    name = input.NameEdit()->text().toStdString();
                                                                    EXPECT_EQ(input.ValueEdit()->text().toStdString(), "30");
                                                                    input.ValueEdit()->setText(QStringLiteral("15"));
                                                                    input.accept();
                                                                }));
    EXPECT_EQ(name, "标识符名称长度上限");
    EXPECT_EQ(Column(list, 2)[0], "15");
    dialog.accept();
    // A second dialog on the same folder shares nothing with the first but the file, so a 15 here
    // was saved.
    ui::CThresholdDlg again(program.Path());
    EXPECT_EQ(Column(*again.List(), 2)[0], "15");
}

// Tries 100001, one above the top of the range, and then 0, its lowest value, on the same dialog.
// The refusal must therefore leave it open and usable for a second try.
TEST(ThresholdInputDlg, ValuesOutsideTheRangeAreRefused) {
    ui::CThresholdInputDlg input;
    input.show();
    input.ValueEdit()->setText(QStringLiteral("100001"));
    EXPECT_EQ(MessageOf([&] { input.accept(); }), "请输入一个介于 0 和 100000 之间的整数。");
    EXPECT_TRUE(input.isVisible());
    input.ValueEdit()->setText(QStringLiteral("0"));
    input.accept();
    EXPECT_EQ(input.result(), QDialog::Accepted);
    EXPECT_EQ(input.Value(), 0);
}

const std::string kRuleFixture = std::string(KELVO_FIXTURES_DIR) + "/ui/rules/c_cpp_rules.xml";

// Follows a tick down to the items below it and up to those above it, and then checks which rule
// ids are saved.
TEST(RuleSetDlg, AClickedBoxCarriesToDescendantsAndAncestorsWithoutTriState) {
    TestFolder program;
    program.Write("c_cpp_rules.xml", platform::ReadFile(kRuleFixture).value_or(""));
    ui::CRuleSetDlg dialog(program.Path(), 100);
    QTreeWidget& tree = *dialog.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0).toStdString(), "规则树");
    EXPECT_EQ(tree.currentItem()->text(0).toStdString(), "预处理");
    // FindItem turns a rule or category id into an index in Items(), and WidgetItem takes that
    // index, not the id.
    const int macroRule = dialog.Selection().FindItem(1050);
    EXPECT_EQ(dialog.WidgetItem(macroRule)->text(0).toStdString(), "宏名含有小写字母(仅适用cpp文件)");
    // With Qt's automatic tri-state a parent's box would be worked out from its children and could
    // become partially checked. The checks below count on plain ticked or unticked boxes.
    for (std::size_t i = 0; i < dialog.Selection().Items().size(); ++i) {
        EXPECT_FALSE(dialog.WidgetItem(static_cast<int>(i))->flags() & Qt::ItemIsAutoTristate);
    }
    // The user's click toggles the box; the rest follows.
    QTreeWidgetItem* category = dialog.WidgetItem(dialog.Selection().FindItem(1));
    category->setCheckState(0, Qt::Unchecked);
    // Item 1 and what lies below it, the nested category 2 with its rules included, lose their
    // ticks together.
    for (int id : {1, 1045, 1047, 2, 1050, 1051}) {
        EXPECT_EQ(dialog.WidgetItem(dialog.Selection().FindItem(id))->checkState(0), Qt::Unchecked) << id;
    }
    // Clearing does not carry upwards: the root stays fully ticked although a whole category below
    // it is now off.
    EXPECT_EQ(tree.topLevelItem(0)->checkState(0), Qt::Checked);
    // Ticking does carry upwards: rule 1051 brings back 2, 1 and the root.
    dialog.WidgetItem(dialog.Selection().FindItem(1051))->setCheckState(0, Qt::Checked);
    for (int id : {0, 1, 2, 1051}) {
        EXPECT_EQ(dialog.WidgetItem(dialog.Selection().FindItem(id))->checkState(0), Qt::Checked) << id;
    }
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // One id per line, and only rules: 0, 1 and 2 are ticked but not written. 1045, 1047 and 1050
    // stay out because ticking 1051 brought back its ancestors, not its siblings, while 1002 was
    // never cleared.
    EXPECT_EQ(platform::ReadFile(program.Below("opt_rule.dat")), std::string("1002\n1051\n"));
}

}  // namespace KELVO_TEST_UNIT
