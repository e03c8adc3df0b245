/*
 * Checks the threshold editor against a met_val.xml written into test folders. Load takes the
 * folder, Edit takes a row index and a value, and Save writes the file; a second editor, the rules
 * parser or the raw text then shows what reached the disk. Edits come after Load, since their row
 * indexes refer to the loaded rows. The last test uses the program's own folder instead and only
 * reads from it.
 */
#include "app/ui/shell/threshold_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rules/thresholds.h"
#include "platform/files.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::ThresholdEditor;
using ui_testing::TestFolder;

const std::string kFixture = std::string(KELVO_FIXTURES_DIR) + "/ui/thresholds/met_val.xml";

std::string FixtureText() { return platform::ReadFile(kFixture).value_or(""); }

// Joins id, header and shown value with spaces, so one comparison covers both the content and the
// order of the rows.
std::vector<std::string> Shown(const ThresholdEditor& editor) {
    std::vector<std::string> rows;
    for (const ui::ThresholdRow& row : editor.Rows()) {
        rows.push_back(std::to_string(row.id) + " " + row.header + " " + row.valueText);
    }
    return rows;
}

TEST(ThresholdEditor, RowsShowTheUsersValueOrTheDefault) {
    TestFolder program;
    program.Write("met_val.xml", FixtureText());
    ThresholdEditor editor;
    editor.Load(program.Path());
    ASSERT_TRUE(editor.Loaded());
    // "0" and an empty value show the default; a threshold without a value child, any tag,
    // too; the root's second group is not listed.
    EXPECT_EQ(Shown(editor), (std::vector<std::string>{"1 标识符名称长度上限 30", "2 变量名长度上限 25",
                                                       "3 逻辑运算符个数上限 7", "6 代码行长度上限 120",
                                                       "9 first of two 12", "9 second of two 16"}));
}

TEST(ThresholdEditor, EditsAreSavedIntoEveryThresholdOfTheirIdAndShownNextTime) {
    TestFolder program;
    const std::string path = program.Write("met_val.xml", FixtureText());
    ThresholdEditor editor;
    editor.Load(program.Path());
    // Edit counts rows, not ids: rows 0, 3 and 5 have the ids 1, 6 and 9. Row 4 is not edited, yet
    // it also reads 8 after the reload, because saving writes by id.
    editor.Edit(0, 15);  // value child "0"
    editor.Edit(5, 8);   // the second of two with id 9
    editor.Edit(3, 200); // no value child: one is made
    ASSERT_EQ(editor.Save(), ThresholdEditor::SaveResult::saved);

    // A fresh editor holds no edits in memory, so its rows can only come from the saved file.
    ThresholdEditor again;
    again.Load(program.Path());
    EXPECT_EQ(Shown(again), (std::vector<std::string>{"1 标识符名称长度上限 15", "2 变量名长度上限 25",
                                                      "3 逻辑运算符个数上限 7", "6 代码行长度上限 200",
                                                      "9 first of two 8", "9 second of two 8"}));
    // The parser's reading of the file takes the saved values.
    const std::map<int, int> effective = app::rules::ReadThresholds(path);
    EXPECT_EQ(effective.at(1), 15);
    EXPECT_EQ(effective.at(6), 200);
    EXPECT_EQ(effective.at(9), 8);
    // The second group is untouched.
    const std::string saved = platform::ReadFile(path).value_or("");
    // This threshold also has id 1, the id just set to 15, so its 99 shows that saving by id stays
    // within the first group.
    EXPECT_NE(saved.find("<threshold id=\"1\" header=\"not shown\" default=\"1\"><value>99</value></threshold>"),
              std::string::npos);
}

TEST(ThresholdEditor, WithoutEditsTheFileIsSavedUnchanged) {
    TestFolder program;
    const std::string path = program.Write("met_val.xml", FixtureText());
    ThresholdEditor editor;
    editor.Load(program.Path());
    EXPECT_EQ(editor.Save(), ThresholdEditor::SaveResult::saved);
    EXPECT_EQ(platform::ReadFile(path), FixtureText());
}

TEST(ThresholdEditor, AValueOfZeroIsSavedAsZeroAndShowsTheDefault) {
    TestFolder program;
    const std::string path = program.Write("met_val.xml", FixtureText());
    ThresholdEditor editor;
    editor.Load(program.Path());
    editor.Edit(2, 0);
    // Before the save the row shows the typed 0; after a reload the same 0 reads as the default 3.
    EXPECT_EQ(editor.Rows()[2].valueText, "0");
    ASSERT_EQ(editor.Save(), ThresholdEditor::SaveResult::saved);
    EXPECT_NE(platform::ReadFile(path).value_or("").find("default=\"3\"><value>0</value>"), std::string::npos);
    ThresholdEditor again;
    again.Load(program.Path());
    EXPECT_EQ(again.Rows()[2].valueText, "3");
}

TEST(ThresholdEditor, AFileThatDidNotLoadIsNeverWritten) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
    };
    // The damaged text holds one complete threshold before it breaks off, and even that one must
    // not become a row.
    const Case cases[] = {
        {"missing", nullptr},
        {"damaged", "<metric_values><thresholds><threshold id=\"1\" default=\"3\"><value>5</value>"},
        {"not xml", "id=1 default=3\n"},
    };
    for (const Case& one : cases) {
        TestFolder program;
        const std::string path = program.Below("met_val.xml");
        if (one.text != nullptr) program.Write("met_val.xml", one.text);
        ThresholdEditor editor;
        editor.Load(program.Path());
        EXPECT_FALSE(editor.Loaded()) << one.name;
        EXPECT_TRUE(editor.Rows().empty()) << one.name;
        EXPECT_EQ(editor.Save(), ThresholdEditor::SaveResult::skipped) << one.name;
        if (one.text == nullptr) {
            EXPECT_FALSE(platform::IsRegularFile(path)) << one.name;
        } else {
            EXPECT_EQ(platform::ReadFile(path), std::string(one.text)) << one.name;
        }
    }
}

TEST(ThresholdEditor, TheShippedFileListsTheParsersThresholds) {
    ThresholdEditor editor;
    editor.Load(KELVO_PROGRAM_DIR);
    ASSERT_TRUE(editor.Loaded());
    const std::map<int, int> effective = app::rules::ReadThresholds(editor.Path());
    std::map<int, int> shown;
    // A repeated id keeps its last row's value here. std::stoi throws on text that does not start
    // with a number, so a row without one fails the test.
    for (const ui::ThresholdRow& row : editor.Rows()) shown[row.id] = std::stoi(row.valueText);
    EXPECT_EQ(shown, effective);
    // Two equal maps could both lack an id, so these are asked for one by one; further ids are
    // allowed.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 24, 26}) EXPECT_EQ(shown.count(id), 1u) << id;
}

}  // namespace KELVO_TEST_UNIT
