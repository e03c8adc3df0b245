#include "app/project/load_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "project_test_folder.h"

namespace KELVO_TEST_UNIT {

using project_testing::TestFolder;

TEST(LoadSettings, TakesTheTwoKeysAndKeepsTheDefaultsForBadValues) {
    struct Case {
        std::string ini;
        int policy;
        int maxFiles;
    };
    const Case cases[] = {
        {"_include_deal_style=1\r\n_max_file_count=7\r\n", 1, 7},
        {"_max_file_count=10000\n", 0, 10000},
        {"_max_file_count=10001\n_include_deal_style=2\n", 0, 50},
        {"_max_file_count=0\n", 0, 50},
        {"_max_file_count=abc\n_include_deal_style=\n", 0, 50},
        {"_max_file_count=12x\n", 0, 50},
        {"x_max_file_count=3\n", 0, 50},
        {"", 0, 50},
    };
    for (const Case& one : cases) {
        TestFolder program;
        program.Write("kelvo.ini", one.ini);
        const project::LoadSettings settings = project::ReadLoadSettings(program.Path());
        EXPECT_EQ(settings.includePolicy, one.policy) << one.ini;
        EXPECT_EQ(settings.maxFileCount, one.maxFiles) << one.ini;
    }
    TestFolder none;
    EXPECT_EQ(project::ReadLoadSettings(none.Path()).maxFileCount, 50);
}

}  // namespace KELVO_TEST_UNIT
