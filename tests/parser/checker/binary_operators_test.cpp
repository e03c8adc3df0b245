// The binary operators: the rules on their operand types (bitwise operations on signed,
// floating and boolean operands, pointer arithmetic, narrow shifts, shift widths), the
// comparison and division rules of run mode 1, the texts rebuilt for "(T)-x" and
// "(T)*p", and the reads of their operands.
#include <gtest/gtest.h>

#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using operator_test::Declare;
using operator_test::Has;
using operator_test::TextsOf;
using operator_test::Variable;

// Table-driven tests parse and check one expression per row, then compare the texts recorded under
// that row's rule. DeclareOperands has to fill the checker first, because the rows rely on the
// declared types of the names. TextsOf looks at a single rule, so other findings on the same
// source do not disturb a row. The later tests check the run mode, the line stored with a finding,
// and the text that Check returns.
constexpr int kLine = 5;

// The names carry the meaning of the rows: x, n and a are signed, v and w unsigned, u is a narrow
// unsigned, and p and q are pointers through their "*" prefix. Changing a type here changes the
// expected findings of both tables.
void DeclareOperands(ExpressionRun& run) {
    Declare(run, {Variable(1, "x", "int"), Variable(2, "u", "unsigned char"), Variable(3, "ul", "unsigned long"),
                  Variable(4, "f", "float"), Variable(5, "b", "bool"), Variable(6, "d", "double"),
                  Variable(7, "e", "double"), Variable(8, "p", "char", "*"), Variable(9, "q", "char", "*"),
                  Variable(10, "n", "int"), Variable(11, "a", "int"), Variable(12, "arr", "int", "", {"4"}),
                  Variable(13, "v", "unsigned int"), Variable(14, "w", "unsigned int")});
    // The shift-width rows depend on long being 4 here: 4 * 8 = 32 bits, so the counts 40 and 33
    // for ul are too large.
    run.checker.SetOperatorSpecTable({{"long", 4}, {"char", 1}, {"int", 4}});
}

// The texts are compared as a whole, so a surplus finding of the same rule fails a row just as a
// lacking one does.
struct RuleCase {
    const char* source;
    rules::RuleId rule;
    std::vector<std::string> texts;  // the rule's findings; empty: the rule is not recorded
};

// One source may appear under several rules to keep them apart: "x << 3" draws both the shift rule
// and the bitwise rule, while "x & 3" draws only the latter of the two.
TEST(BinaryOperators, RulesOfTheOperands) {
    const RuleCase cases[] = {
        {"x << 3", rules::kShiftOfSignedOperand, {"x"}},
        {"x << 3", rules::kBitwiseOnSignedOperand, {"x"}},
        {"x & 3", rules::kBitwiseOnSignedOperand, {"x"}},
        {"x & 3", rules::kShiftOfSignedOperand, {}},
        {"v << 3", rules::kShiftOfSignedOperand, {}},
        {"v | 3", rules::kBitwiseOnSignedOperand, {}},
        {"u << 3", rules::kUncastNarrowUnsignedOperand, {"u"}},
        {"(unsigned char)(u << 3)", rules::kUncastNarrowUnsignedOperand, {}},
        {"ul << 40", rules::kShiftCountTooLarge, {"ul<<40"}},
        {"ul << 32", rules::kShiftCountTooLarge, {}},
        {"ul << (33)", rules::kShiftCountTooLarge, {"ul<<(33)"}},
        {"f & 1", rules::kBitwiseOnFloatingOperand, {"f"}},
        {"d | 1", rules::kBitwiseOnFloatingOperand, {"d"}},
        {"b | 1", rules::kBooleanLeftBitwiseOperand, {"b"}},
        {"b | 1", rules::kBitwiseOnSignedOperand, {}},
        {"b | 1", rules::kShiftOfSignedOperand, {}},
        // A comparison or a logical operation is a truth value on either side, no literal.
        {"(x > n) & a", rules::kBooleanLeftBitwiseOperand, {"(x>n)"}},
        {"(x > n) & a", rules::kBitwiseOnSignedLiteral, {}},
        {"!x | a", rules::kBooleanLeftBitwiseOperand, {"!x"}},
        {"!x | a", rules::kBitwiseOnSignedLiteral, {}},
        {"a & (x > n)", rules::kBooleanRightBitwiseOperand, {"(x>n)"}},
        {"0xff & x", rules::kBitwiseOnSignedLiteral, {"0xff"}},
        {"x ^ b", rules::kBooleanRightBitwiseOperand, {"b"}},
        {"x + b", rules::kBooleanRightBitwiseOperand, {}},
        {"p + 1", rules::kPointerArithmetic, {"p"}},
        {"arr + 1", rules::kPointerArithmetic, {"arr"}},
        {"x + p", rules::kPointerArithmetic, {}},
        {"p == q", rules::kPointerArithmetic, {}},
        {"p < q", rules::kPointerArithmetic, {"p"}},
        {"x + d", rules::kMismatchedOperandTypes, {"int,double"}},
        {"x + n", rules::kMismatchedOperandTypes, {}},
        {"v - w", rules::kUnsignedWrapAround, {"v-w"}},
        {"v << w", rules::kUnsignedWrapAround, {"v<<w"}},
        {"v + w", rules::kUnsignedWrapAround, {}},
    };
    // Findings add up inside a checker, so each row needs a run of its own.
    for (const RuleCase& c : cases) {
        ExpressionRun run(kFileC, kLine);
        DeclareOperands(run);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, c.rule), c.texts) << c.source << " rule " << c.rule;
    }
}

// Several of these rules record a fixed word instead of the source: two doubles give "float", and
// a divisor written 0, (0) or 0.0 gives "/0".
TEST(BinaryOperators, ComparisonAndDivisionRulesOfRunMode1) {
    const RuleCase cases[] = {
        {"d == e", rules::kFloatingEqualityComparison, {"float"}},
        {"d <= e", rules::kFloatingEqualityComparison, {"float"}},
        {"d != e", rules::kFloatingEqualityComparison, {}},
        {"d < e", rules::kFloatingEqualityComparison, {}},
        {"p == 0", rules::kPointerComparedWithNull, {"null"}},
        {"p != (NULL)", rules::kPointerComparedWithNull, {"null"}},
        {"n == 0", rules::kPointerComparedWithNull, {}},
        {"p < q", rules::kPointerComparison, {"*"}},
        {"p < x", rules::kPointerComparison, {}},
        {"a / 0", rules::kDivisionByZero, {"/0"}},
        {"a / (0)", rules::kDivisionByZero, {"/0"}},
        {"a / 0.0", rules::kDivisionByZero, {"/0"}},
        // A divisor below 1 is no zero: its value decides, not its truncation.
        {"a / 0.5", rules::kDivisionByZero, {}},
        {"a / .25", rules::kDivisionByZero, {}},
        {"a / n", rules::kDivisionByZero, {}},
        {"a / n", rules::kIntegerDivision, {"a/n"}},
        {"a / d", rules::kIntegerDivision, {}},
    };
    for (const RuleCase& c : cases) {
        // Every row runs in both modes. In mode 0 the expected list is empty, which shows that the
        // mode, not the expression, switches these rules off.
        for (int mode : {1, 0}) {
            ExpressionRun run(kFileC, kLine);
            DeclareOperands(run);
            // The mode must be set before Check, which is when the rules are applied.
            run.checker.SetRunModeForWalk(mode);
            run.Check(c.source);
            const std::vector<std::string> expected = mode == 1 ? c.texts : std::vector<std::string>{};
            EXPECT_EQ(TextsOf(run, c.rule), expected) << c.source << " rule " << c.rule << " mode " << mode;
        }
    }
}

TEST(BinaryOperators, ComparisonRulesTakeTheLineOfTheExpression) {
    ExpressionRun run(kFileC, 9);
    DeclareOperands(run);
    run.Check("d\n==\ne");
    const auto violations = run.Violations();
    const auto found = violations.find(1036);
    // Stops the test before an end iterator would be dereferenced.
    ASSERT_NE(found, violations.end());
    EXPECT_EQ(found->second.line, 1);
}

TEST(BinaryOperators, RebuiltTexts) {
    ExpressionRun run(kFileC, kLine);
    DeclareOperands(run);
    // With T entered as a type, "(T) - x" is a cast of -x; n is a variable, so "(n) - x" stays a
    // subtraction.
    run.checker.SetSysTable6({{"T", TypedefData{}}});
    struct Case {
        const char* source;
        const char* text;
    } cases[] = {
        {"x << 3", "x<<3"},   {"(T) - x", "(T)(-x)"}, {"(n) - x", "(n)-x"},
        {"(T) * p", "(T)(*p)"}, {"n * x", "n*x"},     {"a % n", "a%n"},
    };
    for (const Case& c : cases) EXPECT_EQ(run.Check(c.source), c.text) << c.source;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
