// Numbers of the catalogues and the threshold file, read as atoi reads them.
#include "app/rules/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string_view>

namespace KELVO_TEST_UNIT {
namespace {

TEST(ReadDecimal, ReadsTheLeadingNumberLikeAtoi) {
    struct Case {
        std::string_view text;
        int value;
    };
    const Case cases[] = {
        {"15", 15},         {"0101", 101},  {"  7", 7},      {"+3", 3},      {"-5", -5},
        {"12abc", 12},      {"abc", 0},     {"", 0},         {"-", 0},       {"1 2", 1},
        {"2147483647", INT_MAX},            {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},           {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(app::rules::ReadDecimal(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
