/*
 * Checks what project::ReadLoadSettings takes from a kelvo.ini in the program folder. A case
 * writes its ini text into a fresh TestFolder and reads the settings back through that folder's
 * path. The first test compares with fixed numbers, the second with what ReadMaxFileLen gives for
 * the same file.
 */
#include "app/project/load_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "parser/preprocess/max_file_len.h"
#include "project_test_folder.h"

namespace KELVO_TEST_UNIT {

using project_testing::TestFolder;

TEST(LoadSettings, TakesTheTwoKeysAndKeepsTheDefaultsForBadValues) {
    struct Case {
        std::string ini;
        int policy;
        int maxFiles;
    };
    // The count is taken up to 10000, while 10001 and 0 fall back to 50. 12x is refused whole, not
    // read as 12, and x_max_file_count must not match by its tail.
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
    // With no kelvo.ini written, the default must be the same as for an empty one.
    TestFolder none;
    EXPECT_EQ(project::ReadLoadSettings(none.Path()).maxFileCount, 50);
}

// The loading run names a source that failed by the line limit only when it reads the limit
// as srcparse, which fails the source, reads it.
TEST(LoadSettings, LineLimitIsReadAsSrcparseReadsIt) {
    const std::string inis[] = {
        "_max_file_len=200\n",
        "_max_file_len= 70 \r\n",
        "_max_file_len=4\n_max_file_len=9\n",
        "_max_file_len=abc\n_max_file_len=9\n",
        "_max_file_len=-3\n",
        "_max_file_len=0\n",
        "_max_file_len=12x\n",
        " _max_file_len=8\n",
        "_max_file_count=3\n",
        "",
    };
    for (const std::string& ini : inis) {
        TestFolder program;
        const std::string path = program.Write("kelvo.ini", ini);
        // Starting value that lineLimit must equal wherever ReadMaxFileLen leaves it untouched.
        int srcparseLimit = 50000;
        ReadMaxFileLen(path, &srcparseLimit);
        EXPECT_EQ(project::ReadLoadSettings(program.Path()).lineLimit, srcparseLimit) << ini;
    }
}

}  // namespace KELVO_TEST_UNIT
