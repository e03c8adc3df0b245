// The value of a constant expression as a file's declarations give it: truncated toward
// zero, names counting 0, and held as a 32-bit int holds it.
#include "core/expr/constant_value.h"

#include <gtest/gtest.h>

#include "core/expr/exp_parser.h"

namespace KELVO_TEST_UNIT {

namespace {

TEST(ConstantValue, TruncatesWrapsAndDropsWhatHasNoFiniteValue) {
    struct Case {
        const char* text;
        long long value;
    };
    const Case cases[] = {
        {"", 0},
        {"3 + 4 * 2", 11},
        {"7 / 2", 3},
        {"-7 / 2", -3},
        {"2147483647", 2147483647},
        {"2147483648", -2147483648LL},
        {"4294967297", 1},
        {"1 / 0", 0},
        {"0 / 0", 0},
        {"1e30", 0},
    };
    for (const Case& c : cases) {
        CExpBinTreeParser evaluator;
        EXPECT_EQ(ConstantValueOf(evaluator, c.text), c.value) << c.text;
    }
}

TEST(ConstantValue, NextEnumeratorWrapsAsAnInt) {
    EXPECT_EQ(NextEnumeratorValue(0), 1);
    EXPECT_EQ(NextEnumeratorValue(-1), 0);
    EXPECT_EQ(NextEnumeratorValue(2147483647), -2147483648LL);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
