/*
 * Checks, with a settings file written anew for each case, that a whole positive number set at
 * column 0 replaces the caller's limit, and that the other settings tried leave it at 50000.
 */
#include "parser/preprocess/max_file_len.h"

#include <gtest/gtest.h>

#include "header_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

TEST(MaxFileLenTest, OnlyPositiveNumbersSetTheLimit) {
    struct Case {
        const char* settings;
        int limit;
    };
    const Case cases[] = {
        {"_max_file_len=2000\n", 2000},
        {"_check_readable=1\r\n_max_file_len=7\r\n_max_file_len=9\r\n", 7},  // the first line counts
        {"_max_file_len= 300 \n", 300},
        {"_max_file_len=abc\n", 50000},  // a word would make 0, failing every file
        {"_max_file_len=\n", 50000},
        {"_max_file_len=0\n", 50000},
        {"_max_file_len=-5\n", 50000},
        {"_max_file_len=12abc\n", 50000},
        {"_max_file_len=99999999999\n", 50000},
        {" _max_file_len=10\n", 50000},  // not at column 0
        {"", 50000},
    };
    headerpp_test::TempTree tree;
    for (const Case& c : cases) {
        std::string path = tree.Write("kelvo.ini", c.settings);
        // Set afresh for each case, because a rejected value leaves the variable as the caller had
        // it.
        int limit = 50000;
        int read = ReadMaxFileLen(path, &limit);
        EXPECT_EQ(limit, c.limit) << c.settings;
        // In the table 50000 marks a case that sets nothing, so the call returns 0 there and the
        // new limit, such as 7, elsewhere.
        EXPECT_EQ(read, c.limit == 50000 ? 0 : c.limit) << c.settings;
    }
    int limit = 50000;
    EXPECT_EQ(ReadMaxFileLen(tree.Path("missing.ini"), &limit), 0);
    EXPECT_EQ(limit, 50000);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
