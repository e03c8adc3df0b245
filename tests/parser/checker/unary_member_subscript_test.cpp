// Unary signs, member access, dereference and subscripts: the constant-index bound rule,
// the declared sizes it compares with, the texts, and what each handler does with the
// operand record of its operand.
#include <gtest/gtest.h>

#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;
using operator_test::Declare;
using operator_test::TextsOf;
using operator_test::Uses;
using operator_test::Variable;

// Checks expressions against a fixed set of declared variables and looks at three results: the
// out-of-bounds rule for constant indexes, the text rebuilt for an expression, and the variable
// uses it records. DeclareOperands has to run before Check or Parse, since sizes and variable
// numbers come from its records. The tests on uses depend on order: an operand's use is recorded
// before that of the expression around it.
constexpr int kLine = 5;

// The numbers given here are the varId values the tests expect, such as 6 for p and 8 for q. Sizes
// are texts: "N" has no known value, while "2 * 4" can be worked out to 8.
void DeclareOperands(ExpressionRun& run) {
    Declare(run, {Variable(1, "a", "int", "", {"10"}), Variable(2, "b", "int", "", {"3", "4"}),
                  Variable(3, "n", "int"), Variable(4, "m", "int", "", {"N"}), Variable(5, "s", "struct S"),
                  Variable(6, "p", "struct S", "*"), Variable(7, "x", "int"), Variable(8, "q", "int", "*"),
                  Variable(9, "e", "int", "", {"2 * 4"})});
}

// An index is reported when it is equal to or above the size at its own position. For b[2][4], 2
// is below 3 but 4 reaches 4, so only the second is reported. Negative or variable indexes,
// unknown sizes and more subscripts than dimensions give nothing. The message shows the index as
// written, without blanks: "12 - 1" is compared as 11 but shown as 12-1.
TEST(UnaryMemberSubscript, ConstantIndexesAgainstDeclaredSizes) {
    struct Case {
        const char* source;
        std::vector<std::string> texts;
    } cases[] = {
        {"a[10]", {"定义大小：10,实际索引值：10"}},
        {"a[12 - 1]", {"定义大小：10,实际索引值：12-1"}},
        {"a[9]", {}},
        {"a[-1]", {}},
        {"a[n]", {}},
        {"b[2][4]", {"定义大小：4,实际索引值：4"}},
        {"b[3][0]", {"定义大小：3,实际索引值：3"}},
        {"b[3]", {"定义大小：3,实际索引值：3"}},
        {"b[2][3]", {}},
        {"b[1][2][3]", {}},
        {"m[100]", {}},
        {"e[8]", {"定义大小：8,实际索引值：8"}},
        {"x = a[10] + 1", {"定义大小：10,实际索引值：10"}},
        {"unknown[100]", {}},
    };
    for (const auto& c : cases) {
        ExpressionRun run(kFileC, kLine);
        DeclareOperands(run);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, rules::kIndexOutOfBounds), c.texts) << c.source;
    }
}

TEST(UnaryMemberSubscript, BoundRuleTakesTheLineOfTheIndex) {
    ExpressionRun run(kFileC, 9);
    DeclareOperands(run);
    run.Check("b[1]\n[\n7]");
    const auto violations = run.Violations();
    const auto found = violations.find(rules::kIndexOutOfBounds.Number());
    ASSERT_NE(found, violations.end());
    EXPECT_EQ(found->second.line, 3);
}

// The sizes are those of the whole declaration, however many subscripts are used. A size that
// cannot be worked out becomes -1 and keeps its place. An operand without dimensions, a call
// result and a null expression all give an empty list.
TEST(UnaryMemberSubscript, DeclaredSizes) {
    ExpressionRun run(kFileC, kLine);
    DeclareOperands(run);
    EXPECT_EQ(run.checker.Expressions().GetDeclaredDims(run.Parse("b[1][2]")), (std::vector<int>{3, 4}));
    EXPECT_EQ(run.checker.Expressions().GetDeclaredDims(run.Parse("m[1]")), (std::vector<int>{-1}));
    EXPECT_EQ(run.checker.Expressions().GetDeclaredDims(run.Parse("e[1]")), (std::vector<int>{8}));
    EXPECT_TRUE(run.checker.Expressions().GetDeclaredDims(run.Parse("n")).empty());
    EXPECT_TRUE(run.checker.Expressions().GetDeclaredDims(run.Parse("f()[1]")).empty());
    EXPECT_TRUE(run.checker.Expressions().GetDeclaredDims(nullptr).empty());
}

// Check returns the text rebuilt from the expression, which has to keep both access signs and each
// subscript in place.
TEST(UnaryMemberSubscript, Texts) {
    ExpressionRun run(kFileC, kLine);
    DeclareOperands(run);
    struct Case {
        const char* source;
        const char* text;
    } cases[] = {
        {"p->q.r", "p->q.r"}, {"s.m.n", "s.m.n"}, {"-x", "-x"},     {"+x", "+x"},
        {"*q", "*q"},         {"a[n]", "a[n]"},   {"b[1][2]", "b[1][2]"}, {"f()[1]", "f()[1]"},
    };
    for (const auto& c : cases) EXPECT_EQ(run.Check(c.source), c.text) << c.source;
}

// The chain p->q.r is recorded as a use of p, the variable at its start, under the text of the
// whole chain. The members get no number of their own here.
TEST(UnaryMemberSubscript, MemberAccessNamesItsObjectsVariable) {
    ExpressionRun run(kFileC, kLine);
    DeclareOperands(run);
    run.Check("x = p->q.r");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_GE(uses.size(), 1u);
    EXPECT_EQ(uses[0].varId, 6);
    EXPECT_EQ(uses[0].text2, "p->q.r");  // only the outermost access relabels
    EXPECT_EQ(uses[0].spareText4, "qk_unknown_type");
    EXPECT_EQ(uses[0].spareText1, "=");
}

TEST(UnaryMemberSubscript, SignsReadTheirOperandUnderMinus) {
    // Both signs are expected to leave "-" as the operator, so a use under unary plus cannot be
    // told from one under minus.
    for (const char* source : {"x = -s.m", "x = +s.m"}) {
        ExpressionRun run(kFileC, kLine);
        DeclareOperands(run);
        run.Check(source);
        const std::vector<VarUseData> uses = Uses(run);
        ASSERT_GE(uses.size(), 1u) << source;
        EXPECT_EQ(uses[0].varId, 5) << source;
        EXPECT_EQ(uses[0].spareText1, "-") << source;
        // The sign took its operand's record; only the assignment's left side stays for the caller.
        ASSERT_EQ(run.checker.GetOperandStack().size(), 1u) << source;
        EXPECT_EQ(run.checker.GetOperandStack().back().varId, 7) << source;
    }
}

// Assigning through the pointer gives two uses of the operand: the read of q under '*', then the
// write under the full text "*::q". When the dereference is only read, the second is dropped and
// the other use belongs to x.
TEST(UnaryMemberSubscript, DereferenceKeepsTheRecordOnlyWhenAssignedTo) {
    ExpressionRun assigned(kFileCpp, kLine);
    DeclareOperands(assigned);
    assigned.Check("*::q = 1");
    std::vector<VarUseData> uses = Uses(assigned);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].spareText1, "*");
    EXPECT_EQ(uses[1].text2, "*::q");

    ExpressionRun read(kFileCpp, kLine);
    DeclareOperands(read);
    read.Check("::x = *::q");
    uses = Uses(read);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].varId, 8);  // q read through '*', then dropped
    EXPECT_EQ(uses[0].spareText1, "*");
    EXPECT_EQ(uses[1].varId, 7);  // the write of x is the only other use
}

// The index is recorded first, as a read of n under "[". The array's own use follows, and its text
// is widened from the name to the whole subscript. The constant 1 on the right adds no use.
TEST(UnaryMemberSubscript, SubscriptReadsItsIndexAndRelabelsTheArray) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    run.Check("::a[::n] = 1");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].varId, 3);
    EXPECT_EQ(uses[0].spareText1, "[");
    EXPECT_EQ(uses[1].varId, 1);
    EXPECT_EQ(uses[1].text2, "::a[::n]");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
