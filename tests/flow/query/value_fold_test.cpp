// The fold of binary operators over constant operands, row by row, with the cases that
// have no defined value in C++ (a zero divisor, a value outside the 32-bit range, a
// negative or large shift count, the most negative value by -1) giving defined texts. The
// sanitizer build runs every case under UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/expr/exp_node.h"
#include "flow/query/ultimate_fixture.h"
#include "flow/query/value_fold.h"

namespace KELVO_TEST_UNIT {

namespace {

using flow_testing::Assigned;
using flow_testing::UltimateValue;
using flow_testing::ValueWalk;

struct Row {
    const char* expression;
    const char* value;  // the value that x is assigned before, or null
    UltimateValue expected;
};

// Every row of the fold table; the compound assignments fold to the value the target takes.
const std::vector<Row> kFoldRows = {
    {"7/2", nullptr, {"3.500000", true}},      {"x/=4", "10", {"2.500000", true}},
    {"2*3", nullptr, {"6.000000", true}},      {"x*=3", "2", {"6.000000", true}},
    {"3+4", nullptr, {"7.000000", true}},      {"x+=1", "5", {"6.000000", true}},
    {"3-4", nullptr, {"-1.000000", true}},     {"x-=4", "3", {"-1.000000", true}},
    {"1<<4", nullptr, {"16.000000", true}},    {"x<<=2", "3", {"12.000000", true}},
    {"-8>>1", nullptr, {"-4.000000", true}},   {"x>>=1", "-7", {"-4.000000", true}},
    {"3>2", nullptr, {"1.000000", true}},      {"2>3", nullptr, {"0.000000", true}},
    {"2>=2", nullptr, {"1.000000", true}},     {"1>=2", nullptr, {"0.000000", true}},
    {"1<2", nullptr, {"1.000000", true}},      {"2<1", nullptr, {"0.000000", true}},
    {"2<=2", nullptr, {"1.000000", true}},     {"3<=2", nullptr, {"0.000000", true}},
    {"2==2", nullptr, {"1.000000", true}},     {"2==3", nullptr, {"0.000000", true}},
    {"2!=2", nullptr, {"0.000000", true}},     {"2!=3", nullptr, {"1.000000", true}},
    {"6&3", nullptr, {"2.000000", true}},      {"x&=3", "6", {"2.000000", true}},
    {"6^3", nullptr, {"5.000000", true}},      {"x^=3", "6", {"5.000000", true}},
    {"6|3", nullptr, {"7.000000", true}},      {"x|=3", "6", {"7.000000", true}},
    {"5&&0", nullptr, {"0.000000", true}},     {"5&&2", nullptr, {"1.000000", true}},
    {"0||0", nullptr, {"0.000000", true}},     {"0||2", nullptr, {"1.000000", true}},
    {"7%3", nullptr, {"1.000000", true}},      {"-7%3", nullptr, {"-1.000000", true}},
    {"7%-3", nullptr, {"1.000000", true}},     {"x%=3", "8", {"2.000000", true}},
    {"7.9%2.5", nullptr, {"1.000000", true}},  {"1.5*2", nullptr, {"3.000000", true}},
    {"1<<33", nullptr, {"2.000000", true}},    {"b@1", nullptr, {"b@1.000000", false}},
    // A comparison with a name: the constant side is still written as a number.
    {"a>3", nullptr, {"a>3.000000", false}},
};

// The cases that C++ leaves undefined, each with the text this system gives.
const std::vector<Row> kMendedRows = {
    // A zero divisor: no fold, the operation stays as written, not computed.
    {"1/0", nullptr, {"1.000000/0.000000", false}},
    {"0/0", nullptr, {"0.000000/0.000000", false}},
    {"x/=0", "4", {"4.000000/=0.000000", false}},
    {"5%0", nullptr, {"5.000000%0.000000", false}},
    {"5%0.5", nullptr, {"5.000000%0.500000", false}},
    {"x%=0", "4", {"4.000000%0.000000", false}},
    {"(1/0)+1", nullptr, {"(1.000000/0.000000)+1.000000", false}},
    // The most negative value by -1 leaves 0.
    {"(-2147483647-1)%-1", nullptr, {"0.000000", true}},
    // Values outside the 32-bit range convert to the most negative 32-bit value.
    {"5000000000^0", nullptr, {"-2147483648.000000", true}},
    {"-5000000000|0", nullptr, {"-2147483648.000000", true}},
    {"2147483648>>31", nullptr, {"-1.000000", true}},
    {"3%5000000000", nullptr, {"3.000000", true}},
    // Shift counts are taken as their non-negative remainder modulo 32.
    {"1<<-1", nullptr, {"-2147483648.000000", true}},
    {"1<<32", nullptr, {"1.000000", true}},
    {"-1<<31", nullptr, {"-2147483648.000000", true}},
    {"1073741824<<2", nullptr, {"0.000000", true}},
    {"256>>-24", nullptr, {"1.000000", true}},
    {"-1>>100", nullptr, {"-1.000000", true}},
};

void CheckRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        std::vector<Assigned> records;
        if (row.value != nullptr) records.push_back({1, "x", row.value});
        ValueWalk walk({{1, "x", {}, ""}}, records);
        EXPECT_EQ(walk.Ulti(row.expression), row.expected) << row.expression;
    }
}

TEST(ValueFold, EveryRowOfTheFoldTable) { CheckRows(kFoldRows); }

TEST(ValueFold, CasesWithoutADefinedValueGiveDefinedTexts) { CheckRows(kMendedRows); }

TEST(ValueFold, OperandsThatAreNoNumberConvertToTheMostNegativeValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Direct {
        int kind;
        double l;
        double r;
        double value;
    };
    for (const Direct& d : {Direct{kExpBitOr, nan, 0, INT_MIN}, Direct{kExpBitOr, inf, 0, INT_MIN},
                            Direct{kExpBitOr, -inf, 0, INT_MIN}, Direct{kExpShiftLeft, 1, nan, 1},
                            Direct{kExpMod, nan, 3, -2}, Direct{kExpShiftRight, -1e300, 4, INT_MIN / 16}}) {
        double value = 0.0;
        ASSERT_EQ(pathwork::FoldBinaryValue(d.kind, d.l, d.r, value), pathwork::FoldResult::kFolded) << d.kind;
        EXPECT_EQ(value, d.value) << d.kind << " " << d.l << " " << d.r;
    }
    double remainder = 0.0;
    EXPECT_EQ(pathwork::FoldBinaryValue(kExpMod, 1, nan, remainder), pathwork::FoldResult::kFolded);
    EXPECT_EQ(remainder, 1.0);
    double untouched = 42.0;
    EXPECT_EQ(pathwork::FoldBinaryValue(kExpDiv, 1, -0.0, untouched), pathwork::FoldResult::kZeroDivisor);
    EXPECT_EQ(pathwork::FoldBinaryValue(kExpModAssign, 1, 0.9, untouched), pathwork::FoldResult::kZeroDivisor);
    EXPECT_EQ(pathwork::FoldBinaryValue(kExpAtOperator, 1, 2, untouched), pathwork::FoldResult::kNoRule);
    EXPECT_EQ(untouched, 42.0);
}

TEST(ValueFold, FixedTextsOfAnyLength) {
    EXPECT_EQ(pathwork::FixedText(-0.5), "-0.500000");
    EXPECT_EQ(pathwork::FixedText(1e300).size(), 301u + 7u);
    EXPECT_EQ(pathwork::FixedText(1e300).substr(0, 2), "10");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
