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

constexpr int kLine = 5;

void DeclareOperands(ExpressionRun& run) {
    Declare(run, {Variable(1, "x", "int"), Variable(2, "u", "unsigned char"), Variable(3, "ul", "unsigned long"),
                  Variable(4, "f", "float"), Variable(5, "b", "bool"), Variable(6, "d", "double"),
                  Variable(7, "e", "double"), Variable(8, "p", "char", "*"), Variable(9, "q", "char", "*"),
                  Variable(10, "n", "int"), Variable(11, "a", "int"), Variable(12, "arr", "int", "", {"4"}),
                  Variable(13, "v", "unsigned int"), Variable(14, "w", "unsigned int")});
    run.checker.SetOperatorSpecTable({{"long", 4}, {"char", 1}, {"int", 4}});
}

struct RuleCase {
    const char* source;
    int rule;
    std::vector<std::string> texts;  // the rule's findings; empty: the rule is not recorded
};

TEST(BinaryOperators, RulesOfTheOperands) {
    const RuleCase cases[] = {
        {"x << 3", 1113, {"x"}},
        {"x << 3", 1144, {"x"}},
        {"x & 3", 1144, {"x"}},
        {"x & 3", 1113, {}},
        {"v << 3", 1113, {}},
        {"v | 3", 1144, {}},
        {"u << 3", 1271, {"u"}},
        {"(unsigned char)(u << 3)", 1271, {}},
        {"ul << 40", 1114, {"ul<<40"}},
        {"ul << 32", 1114, {}},
        {"ul << (33)", 1114, {"ul<<(33)"}},
        {"f & 1", 1197, {"f"}},
        {"d | 1", 1197, {"d"}},
        {"b | 1", 1252, {"b"}},
        {"b | 1", 1144, {}},
        {"b | 1", 1113, {}},
        {"x ^ b", 1253, {"b"}},
        {"x + b", 1253, {}},
        {"p + 1", 1216, {"p"}},
        {"arr + 1", 1216, {"arr"}},
        {"x + p", 1216, {}},
        {"p == q", 1216, {}},
        {"p < q", 1216, {"p"}},
        {"x + d", 1257, {"int,double"}},
        {"x + n", 1257, {}},
        {"v - w", 1291, {"v-w"}},
        {"v << w", 1291, {"v<<w"}},
        {"v + w", 1291, {}},
    };
    for (const RuleCase& c : cases) {
        ExpressionRun run(kFileC, kLine);
        DeclareOperands(run);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, c.rule), c.texts) << c.source << " rule " << c.rule;
    }
}

TEST(BinaryOperators, ComparisonAndDivisionRulesOfRunMode1) {
    const RuleCase cases[] = {
        {"d == e", 1036, {"float"}},
        {"d <= e", 1036, {"float"}},
        {"d != e", 1036, {}},
        {"d < e", 1036, {}},
        {"p == 0", 1073, {"null"}},
        {"p != (NULL)", 1073, {"null"}},
        {"n == 0", 1073, {}},
        {"p < q", 1309, {"*"}},
        {"p < x", 1309, {}},
        {"a / 0", 1074, {"/0"}},
        {"a / (0)", 1074, {"/0"}},
        {"a / 0.0", 1074, {"/0"}},
        // A divisor below 1 is no zero: its value decides, not its truncation.
        {"a / 0.5", 1074, {}},
        {"a / .25", 1074, {}},
        {"a / n", 1074, {}},
        {"a / n", 1284, {"a/n"}},
        {"a / d", 1284, {}},
    };
    for (const RuleCase& c : cases) {
        for (int mode : {1, 0}) {
            ExpressionRun run(kFileC, kLine);
            DeclareOperands(run);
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
    ASSERT_NE(found, violations.end());
    EXPECT_EQ(found->second.line, 1);
}

TEST(BinaryOperators, RebuiltTexts) {
    ExpressionRun run(kFileC, kLine);
    DeclareOperands(run);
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
