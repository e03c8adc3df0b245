/*
 * Writes short kelvo.ini texts to a test folder, reads them back as frame settings and compares
 * whole structs. A case lists just the fields it changes, as member pointers with values, so every
 * other field is checked against its default as well. The last test pins the defaults themselves,
 * which the cases take from the struct and so could not see change.
 */
#include "app/ui/shell/frame_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::FrameSettings;
using ui_testing::TestFolder;

using Change = std::pair<int FrameSettings::*, int>;

FrameSettings DefaultsWith(const std::vector<Change>& changes) {
    FrameSettings settings;
    for (const auto& [member, value] : changes) settings.*member = value;
    return settings;
}

TEST(FrameSettings, EachKelvoIniTextGivesTheFramesValues) {
    struct Case {
        const char* ini;
        std::vector<Change> changes;
    };
    // The results fit one rule: the number after a line's last '=' goes to every key found in that
    // line. So "=20=30" gives 30, and two keys on one line both get 0. Fractions are cut towards
    // zero, text counts as 0, too large a number stops at 2147483647, and a later line wins. A key
    // without '=' changes nothing.
    const Case cases[] = {
        {"_max_file_count=20=30\n", {{&FrameSettings::maxFileCount, 30}}},
        {"x_check_readable=0\n", {{&FrameSettings::checkReadable, 0}}},
        {"_include_deal_style=1.9\n", {{&FrameSettings::includeDealStyle, 1}}},
        {"_check_vio_rule=-0.5\n", {{&FrameSettings::checkVioRule, 0}}},
        {"_max_file_count=abc\n", {{&FrameSettings::maxFileCount, 0}}},
        {"_check_readable=1 _check_testable=0\n", {{&FrameSettings::checkReadable, 0}, {&FrameSettings::checkTestable, 0}}},
        {"_max_file_len=700\r\n_check_syn_eva=0\r\n", {{&FrameSettings::maxFileLen, 700}, {&FrameSettings::checkSynEva, 0}}},
        {"_max_file_count=10\n_max_file_count=20\n", {{&FrameSettings::maxFileCount, 20}}},
        {"_max_fun_anly_path_count= 12\n_check_maintainable=+0\n",
         {{&FrameSettings::maxFunAnlyPathCount, 12}, {&FrameSettings::checkMaintainable, 0}}},
        // srcparse reads its own key at column 0 only; the frame reads it anywhere.
        {"x_max_file_len=5\n", {{&FrameSettings::maxFileLen, 5}}},
        {"_max_file_count=99999999999\n", {{&FrameSettings::maxFileCount, 2147483647}}},
        {"_disp_code_mode=7\n_max_file_count 40\n", {}},
        {"", {}},
    };
    // A new folder per case keeps one case's file from reaching the next.
    for (const Case& one : cases) {
        TestFolder program;
        const std::string ini = program.Write("kelvo.ini", one.ini);
        EXPECT_EQ(ui::ReadFrameSettings(ini), DefaultsWith(one.changes)) << one.ini;
    }
}

TEST(FrameSettings, WithoutKelvoIniTheFrameStartsWithItsDefaults) {
    TestFolder program;
    const FrameSettings settings = ui::ReadFrameSettings(program.Below("kelvo.ini"));
    std::vector<int> values;
    // Values are gathered in the key table's order, so reordering or adding a key also changes
    // this list.
    for (const ui::FrameSettingKey& key : ui::kFrameSettingKeys) values.push_back(settings.*key.member);
    EXPECT_EQ(values, (std::vector<int>{0, 1, 1, 1, 1, 1, 3000, 50, 50000}));
}

}  // namespace KELVO_TEST_UNIT
