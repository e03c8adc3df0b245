// Reading literal values out of leaf texts, and the 32-bit conversion of the evaluator.
#include "core/expr/exp_literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace KELVO_TEST_UNIT {

namespace {

// Single leaf texts are turned into doubles, and doubles into the 32-bit integers that the
// evaluator's integer operators work on, with no parser involved.
TEST(ExpLiteral, ValuesOfLeafTexts) {
    // Reading stops at the first character that does not fit: 08 ends before the 8, 1.2.3 after
    // 1.2. A long hex escape keeps its low byte, so 4142 gives 0x42, which is 66.
    const std::pair<const char*, double> cases[] = {
        {"0x1p3", 8.0},  {"0X1A", 26.0},  {"08", 0.0},    {"1.", 1.0},     {"1e", 1.0},
        {"1e999", std::numeric_limits<double>::infinity()}, {"1e-999", 0.0}, {" -3", -3.0},
        {"+2", 2.0},     {"x1", 0.0},      {"\"12\"", 0.0}, {"L\"1\"", 0.0}, {"1.2.3", 1.2},
        {"'\\x4142'", 66.0}, {"'\\q'", 113.0}, {"'", 0.0}, {"''", 39.0},   {"L'\\xFF'", 255.0},
        {"0x", 0.0},     {"017.5", 17.5},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(LiteralValue(text), value) << text;
}

TEST(ExpLiteral, ToInt32TruncatesAndMapsOutOfRangeToMinimum) {
    // The fraction is cut before the range matters: 2147483647.5 still fits, while 2147483648.0
    // does not and becomes INT32_MIN.
    const std::pair<double, int32_t> cases[] = {
        {3.9, 3}, {-3.9, -3}, {2147483647.5, 2147483647}, {-2147483648.5, INT32_MIN},
        {2147483648.0, INT32_MIN}, {-2147483649.0, INT32_MIN}, {std::nan(""), INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MIN},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ToInt32(value), expected) << value;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
