// Constant evaluation of expression texts and trees.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "exp_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

// Expression texts are evaluated and checked for two results: the number, and the flag that tells
// whether the expression was purely numeric. Tables of cases go through ExpectValues, which takes
// a new parser for each row so that no state carries over. Reuse of one parser, trees linked by
// hand and subtrees of a parsed text have tests of their own. EvalExpString parses and evaluates a
// text, while EvalExpTree takes a tree that already exists.
struct EvalCase {
    const char* text;
    double value;
    bool numeric;  // GetFlag after EvalExpString
};

// The flag is read after the evaluation because EvalExpString sets it. Values are compared
// exactly, which suits infinity but not NaN: NaN is unequal to itself, so such a result cannot
// stand in a table and is tested with isnan.
void ExpectValues(const EvalCase* begin, const EvalCase* end) {
    for (const EvalCase* c = begin; c != end; ++c) {
        CExpBinTreeParser parser;
        EXPECT_EQ(parser.EvalExpString(c->text), c->value) << c->text;
        EXPECT_EQ(parser.GetFlag(), c->numeric) << c->text;
    }
}

TEST(ExpEval, ArithmeticAndConditions) {
    // A name counts as 0, so x *= 3 gives 0 and x += 5 gives 5. The flag falls for a name or call
    // even where the left side decides the value, as in 0 && f(1). A shift count keeps its low
    // five bits: 33 becomes 1, and 1 << 33 is 2.
    const EvalCase cases[] = {
        {"3 + 4 * 2", 11.0, true},  {"10 / 4", 2.5, true},      {"7 % 3", 1.0, true},
        {"-7 % 3", -1.0, true},     {"1 << 33", 2.0, true},      {"(2)", 2.0, true},
        {"()", 1.0, true},          {"1 ? 2 : 3", 2.0, true},    {"0 ? 2 : 3", 3.0, true},
        {"0 && f(1)", 0.0, false},  {"2 || 0", 1.0, true},       {"3 > 2 == 1", 1.0, true},
        {"!5", 0.0, true},          {"!0", 1.0, true},           {"+4 - -3", 7.0, true},
        {"6 & 3 | 8 ^ 1", 11.0, true}, {"-8 >> 1", -4.0, true},  {"x = 5", 5.0, false},
        {"x += 5", 5.0, false},     {"x *= 3", 0.0, false},      {"1.5 * 4", 6.0, true},
        {"1, 2", 0.0, true},        {"1 @ 2", 0.0, true},
    };
    ExpectValues(std::begin(cases), std::end(cases));
}

TEST(ExpEval, ThingsNotComputed) {
    // Both calls give 654321, sizeof gives 8 for a type and a name alike, and a cast leaves its
    // operand as it is, so 3.7 stays 3.7. With x as 0, x++ gives the old value 0 and ++x gives 1.
    const EvalCase cases[] = {
        {"a + 1", 1.0, false},           {"\"s\"", 0.0, false},       {"sizeof(int)", 8.0, true},
        {"sizeof(x)", 8.0, false},       {"sizeof x", 8.0, false},    {"f(3)", 654321.0, false},
        {"sqrt(4)", 654321.0, false},    {"x++", 0.0, false},         {"++x", 1.0, false},
        {"--x", -1.0, false},            {"~0", 0.0, true},           {"a[2]", 0.0, false},
        {"s.m", 0.0, false},             {"{1, 2}", 0.0, false},      {"(int)3.7", 3.7, true},
    };
    ExpectValues(std::begin(cases), std::end(cases));
}

TEST(ExpEval, LiteralsReadAsC) {
    // A character is taken as a signed char: octal 377 is 255, which becomes -1. The wide L'a' has
    // the value 97 but does not count as numeric.
    const EvalCase cases[] = {
        {"'a'", 97.0, true},    {"'\\n'", 10.0, true},   {"'\\t'", 9.0, true},   {"'\\0'", 0.0, true},
        {"'\\12'", 10.0, true}, {"'\\x41'", 65.0, true}, {"'\\\\'", 92.0, true}, {"'\\''", 39.0, true},
        {"'\\377'", -1.0, true}, {"'ab'", 0.0, true},    {"L'a'", 97.0, false},  {"0x10", 16.0, true},
        {"017", 15.0, true},    {"1e2", 100.0, true},    {"10L", 10.0, true},    {"2.5e3", 2500.0, true},
        {"10UL", 10.0, true},   {"0x1Fu", 31.0, true},   {"1.5f", 1.5, true},    {"0", 0.0, true},
        {".5", 0.5, true},      {"4294967295u", 4294967295.0, true},
    };
    ExpectValues(std::begin(cases), std::end(cases));
}

TEST(ExpEval, IntegerOperationsHaveNoUndefinedBehaviour) {
    // Operands become 32-bit integers first, and what does not fit becomes -2147483648. So NaN % 3
    // is -2147483648 % 3, which is -2. A count of -1 masks to 31 and a count of 40 to 8.
    const EvalCase cases[] = {
        {"5 % 0", 0.0, true},
        {"-2147483648 % -1", 0.0, true},
        {"1 << -1", -2147483648.0, true},
        {"2147483647 << 1", -2.0, true},
        {"4294967296 | 0", -2147483648.0, true},
        {"1e300 & 1", 0.0, true},
        {"(0 / 0) % 3", -2.0, true},
        {"-1 >> 40", -1.0, true},
    };
    ExpectValues(std::begin(cases), std::end(cases));
}

TEST(ExpEval, DivisionByZeroAndNotANumber) {
    CExpBinTreeParser parser;
    EXPECT_EQ(parser.EvalExpString("1 / 0"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(parser.EvalExpString("0 / 0")));
    // NaN compares as true under >, >= and ==, and as false under <, <= and !=. As a condition it
    // counts as false. Applying the C++ operators directly to the doubles would change several of
    // these rows.
    const EvalCase cases[] = {
        {"0 / 0 > 1", 1.0, true},  {"0 / 0 >= 1", 1.0, true}, {"0 / 0 == 1", 1.0, true},
        {"0 / 0 < 1", 0.0, true},  {"0 / 0 <= 1", 0.0, true}, {"0 / 0 != 1", 0.0, true},
        {"!(0 / 0)", 1.0, true},   {"(0 / 0) && 1", 0.0, true}, {"(0 / 0) || 0", 0.0, true},
        {"(0 / 0) ? 2 : 3", 3.0, true},
    };
    ExpectValues(std::begin(cases), std::end(cases));
}

TEST(ExpEval, TextWithoutTreeIsZeroAndNotNumeric) {
    // The false flag tells these texts apart from a plain 0, which has the same value but counts
    // as numeric.
    const EvalCase cases[] = {
        {"", 0.0, false}, {"c ? x", 0.0, false}, {"(", 0.0, false}, {";", 0.0, false}, {"1 +", 0.0, false},
    };
    ExpectValues(std::begin(cases), std::end(cases));
}

TEST(ExpEval, MissingOperandCountsAsZero) {
    CExpBinTreeParser parser;
    EXPECT_EQ(parser.EvalExpString("-"), 0.0);
    // The sum is linked by hand with no left operand, which then counts as 0: 0 + 2 is 2. The
    // nodes live on the stack, so evaluating must not free them.
    nodNew sum;
    sum.kind = kExpAdd;
    nodNew two;
    two.kind = kExpLeaf;
    two.text2 = "2";
    sum.right = &two;
    EXPECT_EQ(parser.EvalExpTree(&sum), 2.0);
    EXPECT_EQ(parser.EvalExpTree(nullptr), 0.0);
}

TEST(ExpEval, ParserIsReusableAcrossTexts) {
    CExpBinTreeParser parser;
    parser.fileKind = 101;
    // Evaluating a text puts fileKind back to 100, so a caller that needs 101 afterwards has to
    // set it again.
    parser.SetMode(41);
    EXPECT_EQ(parser.EvalExpString("sizeof (x) + 1"), 9.0);
    EXPECT_EQ(parser.fileKind, 100);
    EXPECT_EQ(parser.EvalExpString("(2) * 3"), 6.0);
    ASSERT_NE(parser.GetRoot(), nullptr);
    EXPECT_EQ(parser.ExpTreeToString(parser.GetRoot(), parser.GetRoot()), "(2)*3");
    // After the text is gone, parsing again finds nothing to read.
    parser.Parse();
    EXPECT_EQ(parser.GetRoot(), nullptr);
}

TEST(ExpEval, EvaluatesSubtreesOfParsedExpressions) {
    exp_test::Parsed p("n = 4 * 8 - 2");
    ASSERT_NE(p.Root(), nullptr);
    CExpBinTreeParser evaluator;
    // The evaluator walks a tree that p's parser holds, so p must outlive these calls. The
    // assignment yields its right side, hence 30 for both nodes.
    EXPECT_EQ(evaluator.EvalExpTree(p.Root()->right), 30.0);
    EXPECT_EQ(evaluator.EvalExpTree(p.Root()), 30.0);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
