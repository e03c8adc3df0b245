// The type-rule pass: mixed operand types, mixed assignments, boolean and enumeration
// operands, null-pointer operands, the operators whose operands are not visited, and the
// types it gives enumerators, comparisons and arithmetic.
#include <gtest/gtest.h>

#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using operator_test::Declare;
using operator_test::TextsOf;
using operator_test::Variable;

// The enum record and the variable c spell the type differently: c is "enum color", while the
// enumerator RED gets the record's name, "color". That is why c == RED is expected as the mixed
// pair "enum color,color" although both belong to one enumeration.
void DeclareOperands(ExpressionRun& run) {
    EnumData color;
    color.name = "color";
    color.enumNames = {"RED", "GREEN"};
    color.enumValues = {0, 1};
    run.checker.AddEnumRecord(color);
    Declare(run, {Variable(1, "i", "int"), Variable(2, "j", "int"), Variable(3, "d", "double"),
                  Variable(4, "p", "int", "*"), Variable(5, "flag", "bool"), Variable(6, "c", "enum color"),
                  Variable(7, "n", "int")});
}

// Each list is the full set of texts one rule may record for the source, as whole vectors are
// compared below. An empty list therefore demands silence from that rule; it does not mean the
// rule is left untested.
struct TypeRuleCase {
    const char* source;
    std::vector<std::string> mixed;       // 1257 texts
    std::vector<std::string> assignment;  // 1298 texts
    std::vector<std::string> boolean;     // 1356 texts
    std::vector<std::string> enumeration; // 1359 texts
};

TEST(ExpressionTypeRules, RulesOfTheOperatorsByOperandTypes) {
    const TypeRuleCase cases[] = {
        {"i + d", {"int,double"}, {}, {}, {}},
        {"i + j", {}, {}, {}, {}},
        {"i < d", {"int,double"}, {}, {}, {}},
        {"i == d", {"int,double"}, {}, {}, {}},
        {"i && d", {}, {}, {}, {}},  // each operand of && is tested on its own
        // A null-pointer operand mixes with anything.
        {"p == (double)0", {}, {}, {}, {}},
        {"p == (double)n", {"int *,double"}, {}, {}, {}},
        {"(i < j) + i", {}, {}, {"+"}, {}},
        {"flag * i", {"bool,int"}, {}, {"*"}, {}},
        {"i < flag", {"int,bool"}, {}, {"<"}, {}},
        // Equality and the logical operators take booleans and enumerators.
        {"flag == i", {"bool,int"}, {}, {}, {}},
        {"c + i", {"enum color,int"}, {}, {}, {"+"}},
        {"c > i", {"enum color,int"}, {}, {}, {">"}},
        {"c == RED", {"enum color,color"}, {}, {}, {}},
        {"i = d", {}, {"int,double"}, {}, {}},
        {"i = j", {}, {}, {}, {}},
        {"i += d", {"int,double"}, {}, {}, {}},
        {"i -= flag", {"int,bool"}, {}, {"-="}, {}},
        {"c *= i", {"enum color,int"}, {}, {}, {"*="}},
        // No rule and no visit below '%', '%=', sizeof, shifts, bitwise operators and '?:'.
        {"i %= d", {}, {}, {}, {}},
        {"(i + d) % j", {}, {}, {}, {}},
        {"sizeof(i + d)", {}, {}, {}, {}},
        {"i << (flag + d)", {}, {}, {}, {}},
        {"i & (flag + d)", {}, {}, {}, {}},
        {"i ? i + d : j", {}, {}, {}, {}},
        // '!' and parentheses are visited.
        {"!(i + d)", {"int,double"}, {}, {}, {}},
        {"-(flag + i)", {"bool,int"}, {}, {"+"}, {}},
        {"i = (flag + j)", {"bool,int"}, {}, {"+"}, {}},
    };
    // Every source gets a new checker, so a violation recorded for one expression cannot show up
    // in the lists of the next.
    for (const TypeRuleCase& c : cases) {
        ExpressionRun run(kFileC, 5);
        DeclareOperands(run);
        // The type pass is called straight on the parsed tree, without Check, so the run mode
        // plays no part in these results.
        run.checker.Expressions().CheckExprType(run.Parse(c.source));
        EXPECT_EQ(TextsOf(run, rules::kMismatchedOperandTypes), c.mixed) << c.source;
        EXPECT_EQ(TextsOf(run, rules::kMismatchedAssignedType), c.assignment) << c.source;
        EXPECT_EQ(TextsOf(run, rules::kBooleanArithmeticOperand), c.boolean) << c.source;
        EXPECT_EQ(TextsOf(run, rules::kEnumArithmeticOperand), c.enumeration) << c.source;
    }
}

// The returned string is the type of the root node, and it is empty where the pass gives none, as
// for '?:', shifts and undeclared names. Comparisons and '!' give "int_e" instead of "int". This
// marks the value as boolean, yet (i < j) + i above is no mixed pair. A cast returns its type in
// parentheses, while the mixed-type text for one shows it without them.
TEST(ExpressionTypeRules, TypesOfTheNodes) {
    ExpressionRun run(kFileC, 5);
    DeclareOperands(run);
    // The expected type of i + d is asked of CTypeInfo, so the test ties the pass to the
    // common-type rule and not to a spelling written here.
    CTypeInfo types;
    struct Case {
        const char* source;
        std::string type;
    } cases[] = {
        {"i + d", types.GetCommonType("int", "double")},
        {"i + j", "int"},
        {"i < d", "int_e"},
        {"!i", "int_e"},
        {"i % j", "int"},
        {"sizeof(d)", "unsigned long"},
        {"i ? d : j", ""},
        {"i << j", ""},
        {"RED", "color"},
        {"unknown", ""},
        {"d = i", "double"},
        {"(double)i", "(double)"},
        {"i++", "int"},
    };
    // One run serves all cases because only the returned type is compared; violations that pile up
    // in it do not matter.
    for (const Case& c : cases) EXPECT_EQ(run.checker.Expressions().CheckExprType(run.Parse(c.source)), c.type) << c.source;
}

// Here the enumeration comes from the table set by SetSysTable3 and not from AddEnumRecord. Its
// enumerator has no value, so finding FAST depends on the name alone. The second half shows that
// such an enumerator draws the arithmetic rule like a local one.
TEST(ExpressionTypeRules, EnumeratorsOfHeadersAndTheirTypedefs) {
    ExpressionRun run(kFileC, 5);
    EnumData mode;
    mode.name = "mode";
    mode.enumNames = {"FAST"};
    run.checker.SetSysTable3({{"mode", mode}});
    EXPECT_EQ(run.checker.Expressions().CheckExprType(run.Parse("FAST")), "mode");
    Declare(run, {Variable(1, "i", "int")});
    run.checker.Expressions().CheckExprType(run.Parse("FAST - i"));
    EXPECT_EQ(TextsOf(run, rules::kEnumArithmeticOperand), std::vector<std::string>{"-"});
}

// The expression hides its boolean operand one level down, in the sum below the assignment. In
// mode 1 the '+' is recorded once; in mode 0 Check must leave the rule silent.
TEST(ExpressionTypeRules, RunsOnEveryTopLevelExpressionInRunMode1Only) {
    for (int mode : {1, 0}) {
        ExpressionRun run(kFileC, 5);
        DeclareOperands(run);
        run.checker.SetRunModeForWalk(mode);
        run.Check("i = flag + j");
        EXPECT_EQ(TextsOf(run, rules::kBooleanArithmeticOperand).size(), mode == 1 ? 1u : 0u) << mode;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
