/*
 * Drives the basic settings form as a user would, by clicking boxes, typing numbers and saving,
 * then compares the stored settings and the written kelvo.ini with expected values. Typed text
 * stays apart from the stored numbers until TakeEdits accepts it, and Save writes the stored
 * numbers, so the order is type, take, save. A box click changes the stored boxes at once and
 * drops typed text that was not taken.
 */
#include "app/ui/shell/basic_settings_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/project/load_settings.h"
#include "app/ui/shell/integer_field.h"
#include "platform/files.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::BasicSettingsForm;
using ui::FrameSettings;
using ui_testing::TestFolder;

// The four analysis boxes and 综合评定 as "syn maint read test vio".
std::vector<int> Boxes(const FrameSettings& s) {
    return {s.checkSynEva, s.checkMaintainable, s.checkReadable, s.checkTestable, s.checkVioRule};
}

// The arguments come in the order in which Boxes returns them, so start and expected result in a
// table row compare position by position. Fields not set here keep their FrameSettings defaults.
FrameSettings WithBoxes(int syn, int maint, int read, int test, int vio) {
    FrameSettings s;
    s.checkSynEva = syn;
    s.checkMaintainable = maint;
    s.checkReadable = read;
    s.checkTestable = test;
    s.checkVioRule = vio;
    return s;
}

TEST(BasicSettingsForm, BoxClicksFollowTheCoupling) {
    struct Case {
        const char* name;
        FrameSettings start;
        int FrameSettings::*click;  // null: 综合评定
        std::vector<int> expected;
    };
    // The coupling is one-sided: clearing an analysis clears 综合评定, but checking the last missing
    // one does not set it again. Clicking checkMaintainable on {0, 0, 1, 1, 1} gives {0, 1, 1, 1,
    // 1}, with the first box still 0.
    const Case cases[] = {
        {"clearing 综合评定 leaves the four", WithBoxes(1, 1, 0, 1, 0), nullptr, {0, 1, 0, 1, 0}},
        {"checking 综合评定 checks the four", WithBoxes(0, 0, 1, 0, 0), nullptr, {1, 1, 1, 1, 1}},
        {"clearing an analysis clears 综合评定", WithBoxes(1, 1, 1, 1, 1), &FrameSettings::checkReadable, {0, 1, 0, 1, 1}},
        {"clearing rule checks too", WithBoxes(1, 1, 1, 1, 1), &FrameSettings::checkVioRule, {0, 1, 1, 1, 0}},
        {"checking an analysis leaves 综合评定", WithBoxes(0, 1, 1, 0, 1), &FrameSettings::checkTestable, {0, 1, 1, 1, 1}},
        {"checking the last one still leaves it", WithBoxes(0, 0, 1, 1, 1), &FrameSettings::checkMaintainable,
         {0, 1, 1, 1, 1}},
    };
    for (const Case& one : cases) {
        // Each row gets a new form, because a click changes the stored boxes and would carry over
        // into the next row.
        BasicSettingsForm form(one.start);
        if (one.click == nullptr) {
            form.ClickSynEva();
        } else {
            form.ClickAnalysis(one.click);
        }
        EXPECT_EQ(Boxes(form.Values()), one.expected) << one.name;
    }
}

TEST(BasicSettingsForm, ABoxClickReturnsUnconfirmedEditsToTheirStoredNumbers) {
    FrameSettings start;
    start.maxFileCount = 70;
    BasicSettingsForm form(start);
    form.TypeMaxFileCount("123");
    form.TypeMaxFileLen("9");
    // TakeEdits has not run, so the stored numbers are still 70 and the default 50000, and the
    // click must bring both texts back to them.
    form.ClickAnalysis(&FrameSettings::checkReadable);
    EXPECT_EQ(form.MaxFileCountText(), "70");
    EXPECT_EQ(form.MaxFileLenText(), "50000");
}

TEST(BasicSettingsForm, EditsAreTakenWithinTheirRangesOnly) {
    struct Case {
        const char* count;
        const char* length;
        const char* refusedKey;  // null: taken
        const char* message;
    };
    // A number outside its range and a text that is no integer get different messages. 10001 fits
    // an int and gets the range message, while 99999999999 is beyond a 32-bit int and is answered
    // like "12a".
    const Case cases[] = {
        {"10000", "100000", nullptr, ""},
        {"1", " 1 ", nullptr, ""},
        {"+42", "7", nullptr, ""},
        {"10001", "100", "_max_file_count", "请输入一个介于 1 和 10000 之间的整数。"},
        {"0", "100", "_max_file_count", "请输入一个介于 1 和 10000 之间的整数。"},
        {"-3", "100", "_max_file_count", "请输入一个介于 1 和 10000 之间的整数。"},
        {"", "100", "_max_file_count", "请输入一个整数。"},
        {"12a", "100", "_max_file_count", "请输入一个整数。"},
        {"1.5", "100", "_max_file_count", "请输入一个整数。"},
        {"+-5", "100", "_max_file_count", "请输入一个整数。"},
        {"99999999999", "100", "_max_file_count", "请输入一个整数。"},
        {"50", "100001", "_max_file_len", "请输入一个介于 1 和 100000 之间的整数。"},
        {"50", "0", "_max_file_len", "请输入一个介于 1 和 100000 之间的整数。"},
        // The file count is checked first, as the dialog takes its fields in order.
        {"0", "abc", "_max_file_count", "请输入一个介于 1 和 10000 之间的整数。"},
    };
    for (const Case& one : cases) {
        BasicSettingsForm form(FrameSettings{});
        form.TypeMaxFileCount(one.count);
        form.TypeMaxFileLen(one.length);
        const auto refusal = form.TakeEdits();
        if (one.refusedKey == nullptr) {
            EXPECT_FALSE(refusal) << one.count << " " << one.length;
            // The expected number comes from the field reader with the same limits, so spellings
            // such as " 1 " and "+42" need no number of their own in the table.
            EXPECT_EQ(form.Values().maxFileCount, ui::ReadIntegerField(one.count, 1, 10000).value);
            EXPECT_EQ(form.Values().maxFileLen, ui::ReadIntegerField(one.length, 1, 100000).value);
            continue;
        }
        // ASSERT rather than EXPECT, because the next lines dereference the refusal.
        ASSERT_TRUE(refusal) << one.count << " " << one.length;
        EXPECT_EQ(refusal->key, one.refusedKey);
        EXPECT_EQ(refusal->message, one.message);
        // A refusal takes nothing.
        EXPECT_EQ(form.Values(), FrameSettings{}) << one.count << " " << one.length;
    }
}

// Splits at CRLF and drops the separators. Text after the last CRLF is not returned but fails the
// check at the end: "a\r\nb" gives {"a"} with start 3 against size 4. A lone "\n" stays inside its
// line, and an empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CRLF";
    return lines;
}

TEST(BasicSettingsForm, SaveWritesTheNineLinesAndThePathLimitOverAnOlderFile) {
    TestFolder program;
    program.Write("kelvo.ini", "_max_fun_anly_path_count=777\n_check_vio_rule=1\nold_key=5\n");
    // The path limit has no field typed into here, so 777 reaches the new file by way of these
    // settings. old_key is missing from the expected lines, as Save replaces the old content
    // instead of merging with it.
    FrameSettings frame = ui::ReadFrameSettings(program.Below("kelvo.ini"));
    frame.checkSynEva = 0;
    frame.includeDealStyle = 1;
    BasicSettingsForm form(frame);
    form.TypeMaxFileCount("10000");
    form.TypeMaxFileLen("100000");
    // The typed limits must be taken before Save, or the file would get the stored numbers from
    // before the typing.
    ASSERT_FALSE(form.TakeEdits());
    ASSERT_EQ(form.Save(program.Path()), "");
    const std::vector<std::string> lines = Lines(platform::ReadFile(program.Below("kelvo.ini")).value_or(""));
    EXPECT_EQ(lines, (std::vector<std::string>{"_include_deal_style=1", "_check_vio_rule=1", "_check_maintainable=1",
                                               "_check_readable=1", "_check_testable=1", "_check_syn_eva=0",
                                               "_max_file_count=10000", "_disp_code_mode=0", "_max_file_len=100000",
                                               "_max_fun_anly_path_count=777"}));
}

// Whatever the values, the saved file reads back equal through the frame's reader and
// through the loading run's reader, which reads the line limit as srcparse does.
TEST(BasicSettingsForm, ASavedFileReadsBackEqualThroughEveryReader) {
    FrameSettings varied;
    varied.includeDealStyle = 1;
    varied.checkSynEva = 0;
    varied.checkReadable = 0;
    varied.maxFunAnlyPathCount = 12;
    varied.maxFileCount = 1;
    varied.maxFileLen = 100000;
    for (const FrameSettings& settings : {FrameSettings{}, varied}) {
        // A new folder for each settings value, so the second round cannot read the first round's
        // file.
        TestFolder program;
        ASSERT_EQ(BasicSettingsForm(settings).Save(program.Path()), "");
        const std::string ini = program.Below("kelvo.ini");
        EXPECT_EQ(ui::ReadFrameSettings(ini), settings);
        // This reader takes the program folder and finds the ini itself, whereas ReadFrameSettings
        // takes the path of the ini.
        const project::LoadSettings load = project::ReadLoadSettings(program.Path());
        EXPECT_EQ(load.lineLimit, settings.maxFileLen);
        EXPECT_EQ(load.maxFileCount, settings.maxFileCount);
        EXPECT_EQ(load.includePolicy, settings.includeDealStyle);
    }
}

TEST(BasicSettingsForm, AnUnwritableFolderIsReportedAndLeavesNothing) {
    TestFolder program;
    const std::string missing = program.Below("no/such/folder");
    // Save returns an error text, and an empty string means success.
    EXPECT_NE(BasicSettingsForm(FrameSettings{}).Save(missing), "");
    EXPECT_FALSE(platform::IsRegularFile(missing + "/kelvo.ini"));
}

}  // namespace KELVO_TEST_UNIT
