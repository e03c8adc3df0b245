// Assignments: the rules on negative constants into unsigned variables, shifts of signed
// variables, division by zero, nested assignments, '+=' and '-=', assignments in the right
// operand of && and ||; the read and write records they leave and the texts those carry;
// and increments, whose rules belong with them. Operands written "::name" name the
// file-level variable through the scope operator, which pushes its operand record itself.
#include <gtest/gtest.h>

#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileCpp;
using operator_test::Declare;
using operator_test::TextsOf;
using operator_test::Uses;
using operator_test::Variable;

// Checks what the checker records while it walks assignments and increments: the rule violations
// with their texts, and the ordered list of variable reads and writes. Each run gets the same ten
// variables before its expression is checked, and the tests then compare the violations of one
// rule or the use records one by one. The order of those records matters, since a value is read
// before it is written, and a later write can refer to an earlier one by its id.
constexpr int kLine = 5;
// The two values of useType in a use record.
constexpr int kRead = 1;
constexpr int kWrite = 0;

// The use record tests name variables by these ids, for example 5 for a, 6 for b and 7 for c, so a
// new variable belongs at the end. Only u is unsigned and only p is a pointer.
void DeclareOperands(ExpressionRun& run) {
    Declare(run, {Variable(1, "u", "unsigned int"), Variable(2, "s", "int"), Variable(3, "x", "int"),
                  Variable(4, "y", "int"), Variable(5, "a", "int"), Variable(6, "b", "int"), Variable(7, "c", "int"),
                  Variable(8, "p", "int", "*"), Variable(9, "i", "int"), Variable(10, "v", "int")});
}

// One expression and the texts one rule must leave for it; an empty list means the rule must stay
// silent. Other rules may fire on the same source without failing the case, which is why a source
// can appear twice with different rules.
struct RuleCase {
    const char* source;
    rules::RuleId rule;
    std::vector<std::string> texts;
};

// Constants are seen through parentheses, so (-(1)) counts as negative and (0.0) as zero, while -x
// is no constant. In a chain only the inner assignment is reported. In a || (b && (x = y)) the
// assignment lies in the right operand of both operators and is still reported once.
TEST(AssignmentHandlers, RulesOfAssignments) {
    const RuleCase cases[] = {
        {"::u = -1", rules::kNegativeValueToUnsigned, {"::u=-1"}},
        {"::u = (-(1))", rules::kNegativeValueToUnsigned, {"::u=(-(1))"}},
        {"::u = -x", rules::kNegativeValueToUnsigned, {}},
        {"::u = 1", rules::kNegativeValueToUnsigned, {}},
        {"::s = -1", rules::kNegativeValueToUnsigned, {}},
        {"::s <<= 2", rules::kBitwiseOnSignedOperand, {"::s<<=2"}},
        {"::s <<= 2", rules::kShiftOfSignedOperand, {"::s"}},
        {"::s >>= 2", rules::kBitwiseOnSignedOperand, {"::s>>=2"}},
        {"::u <<= 2", rules::kBitwiseOnSignedOperand, {}},
        {"::u <<= 2", rules::kShiftOfSignedOperand, {}},
        {"x /= 0", rules::kDivisionByZero, {"/0"}},
        {"x /= (0.0)", rules::kDivisionByZero, {"/0"}},
        // 0.5 divides: only a divisor whose value is zero is one.
        {"x /= 0.5", rules::kDivisionByZero, {}},
        {"x /= y", rules::kDivisionByZero, {}},
        {"x += 1", rules::kAddOrSubtractAssignment, {"x+=1"}},
        {"x -= y", rules::kAddOrSubtractAssignment, {"x-=y"}},
        {"x *= y", rules::kAddOrSubtractAssignment, {}},
        {"x = y", rules::kNestedAssignment, {}},
        {"a = b = c", rules::kNestedAssignment, {"(b=c)"}},
        {"a && (b = c)", rules::kNestedAssignment, {"(b=c)"}},
        {"a && (b = c)", rules::kSideEffectInLogicalRightOperand, {"(b=c)"}},
        {"(b = c) && a", rules::kSideEffectInLogicalRightOperand, {}},
        {"a || (b && (x = y))", rules::kSideEffectInLogicalRightOperand, {"(x=y)"}},
    };
    for (const RuleCase& c : cases) {
        // A new run for each case keeps the violations of earlier cases out of the comparison.
        ExpressionRun run(kFileCpp, kLine);
        DeclareOperands(run);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, c.rule), c.texts) << c.source << " rule " << c.rule;
    }
}

TEST(AssignmentHandlers, RunModeRulesOnlyInRunMode1) {
    const RuleCase cases[] = {
        {"x /= 0", rules::kDivisionByZero, {"/0"}},
        {"a = b = c", rules::kNestedAssignment, {"(b=c)"}},
        {"x += 1", rules::kAddOrSubtractAssignment, {"x+=1"}},
        {"::u = -1", rules::kNegativeValueToUnsigned, {"::u=-1"}},
        {"::s <<= 2", rules::kBitwiseOnSignedOperand, {"::s<<=2"}},
        {"a && (b = c)", rules::kSideEffectInLogicalRightOperand, {"(b=c)"}},
    };
    for (const RuleCase& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareOperands(run);
        // The mode must change before the check, because the rules are recorded during it.
        run.checker.SetRunModeForWalk(0);
        run.Check(c.source);
        // These three rules are recorded in any run mode tried here; the other three must leave
        // nothing in mode 0.
        const bool always = c.rule == rules::kNegativeValueToUnsigned || c.rule == rules::kBitwiseOnSignedOperand ||
                            c.rule == rules::kSideEffectInLogicalRightOperand;
        EXPECT_EQ(TextsOf(run, c.rule), always ? c.texts : std::vector<std::string>{}) << c.source;
    }
}

TEST(AssignmentHandlers, TextsAndFlags) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    // Assignment groups from the right, and the inner one gets parentheses that the source does
    // not have. Violation texts such as "(b=c)" take the same form.
    EXPECT_EQ(run.Check("a = b = c"), "a=(b=c)");
    EXPECT_EQ(run.Check("x += 1"), "x+=1");
    EXPECT_TRUE(run.checker.GetAssignmentSeen());
    EXPECT_TRUE(run.checker.GetSideEffectFlag());
}

TEST(AssignmentHandlers, ChainedAssignmentWritesCarryTheInnerAssignment) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    EXPECT_EQ(run.Check("::a = ::b = ::c"), "::a=(::b=::c)");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].varId, 7);  // c read by the inner '='
    EXPECT_EQ(uses[0].useType, kRead);
    EXPECT_EQ(uses[0].spareText1, "=");
    EXPECT_EQ(uses[1].varId, 6);  // b written with the inner assignment
    EXPECT_EQ(uses[1].useType, kWrite);
    EXPECT_EQ(uses[1].valueText, "(::b=::c)");
    // b takes its value straight from c, so no write is linked to it. The write of a below holds
    // the id of b's write, which lets a value be followed back through the chain.
    EXPECT_TRUE(uses[1].intList.empty());
    EXPECT_EQ(uses[2].varId, 6);  // b, which the inner assignment leaves, read by the outer
    EXPECT_EQ(uses[2].useType, kRead);
    EXPECT_EQ(uses[3].varId, 5);  // a written, fed by the write of b
    EXPECT_EQ(uses[3].useType, kWrite);
    EXPECT_EQ(uses[3].valueText, "(::b=::c)");
    EXPECT_EQ(uses[3].intList, std::vector<int>{uses[1].id});
    // The left operand's record stays for the caller.
    ASSERT_EQ(run.checker.GetOperandStack().size(), 1u);
    EXPECT_EQ(run.checker.GetOperandStack().back().varId, 5);
}

// The variable is both source and target, so one operator leaves two records for id 3, the read
// first. The read carries no operator text, unlike the "=" on the read in a plain assignment, and
// the written value is the whole "::x+=1", not just the 1.
TEST(AssignmentHandlers, CompoundAssignmentReadsThenWrites) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    run.Check("::x += 1");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].varId, 3);
    EXPECT_EQ(uses[0].useType, kRead);
    EXPECT_EQ(uses[0].spareText1, "");
    EXPECT_EQ(uses[1].varId, 3);
    EXPECT_EQ(uses[1].useType, kWrite);
    EXPECT_EQ(uses[1].valueText, "::x+=1");
    EXPECT_EQ(uses[1].text2, "::x");
}

// A call on the left names no variable, yet the write is still recorded, with -1 as its variable
// and the left side kept as text. It also becomes the latest use number, though it stays out of
// the use list.
TEST(AssignmentHandlers, LeftSideWithoutVariableMakesAnUnnamedWrite) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    run.Check("f() = ::y");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].varId, 4);
    const VarUseData& write = uses[1];
    EXPECT_EQ(write.varId, -1);
    EXPECT_EQ(write.varKind, 3);
    EXPECT_EQ(write.useLine, 1);
    EXPECT_EQ(write.intCol12Copy, 1);
    EXPECT_EQ(write.useType, kWrite);
    EXPECT_EQ(write.text2, "f()");
    EXPECT_EQ(write.valueText, "::y");
    EXPECT_EQ(run.checker.GetLatestVarUseNumber(), write.id);
    // The use list follows named variables only.
    EXPECT_EQ(run.checker.GetUseList().size(), 1u);
}

TEST(AssignmentHandlers, WriteThroughADereference) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    run.Check("*::p = ::v");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[1].varId, 8);  // the pointer read through '*'
    EXPECT_EQ(uses[1].spareText1, "*");
    const VarUseData& write = uses.back();
    // The write is filed under the pointer's own id, as the target has none. Only text2, "*::p",
    // tells it from a write to p itself.
    EXPECT_EQ(write.varId, 8);
    EXPECT_EQ(write.useType, kWrite);
    EXPECT_EQ(write.text2, "*::p");
    EXPECT_EQ(write.valueText, "::v");
}

TEST(AssignmentHandlers, IncrementAndDecrementRules) {
    // Every case must give exactly one plain increment violation; the two flags say which further
    // rules join it. In i++ || x the left operand is evaluated in any case, so only the first flag
    // is set. In x && (a = i--) the assignment and the decrement share one right operand, and 1406
    // is still expected once.
    struct Case {
        const char* source;
        bool partOfLarger;  // 1242
        bool inRightOperand;  // 1406
    } cases[] = {
        {"i++", false, false}, {"--i", false, false}, {"a = i++", true, false},
        {"x || i++", true, true}, {"i++ || x", true, false}, {"x && (a = i--)", true, true},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareOperands(run);
        const std::string text = run.Check(c.source);
        EXPECT_EQ(TextsOf(run, rules::kIncrementOrDecrement).size(), 1u) << c.source;
        EXPECT_EQ(TextsOf(run, rules::kIncrementInExpression).size(), c.partOfLarger ? 1u : 0u) << c.source;
        EXPECT_EQ(TextsOf(run, rules::kSideEffectInLogicalRightOperand).size(), c.inRightOperand ? 1u : 0u) << c.source;
        EXPECT_TRUE(run.checker.GetSideEffectFlag()) << c.source;
    }
}

TEST(AssignmentHandlers, IncrementReadsAndWritesItsOperand) {
    // The written value is built from the bare variable name, "i+1", while the rule's text keeps
    // the "::" of the source.
    for (const auto& [source, written] : {std::pair{"::i++", "i+1"}, std::pair{"::i--", "i-1"}}) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareOperands(run);
        run.Check(source);
        const std::vector<VarUseData> uses = Uses(run);
        ASSERT_EQ(uses.size(), 2u) << source;
        EXPECT_EQ(uses[0].useType, kRead) << source;
        EXPECT_EQ(uses[1].useType, kWrite) << source;
        EXPECT_EQ(uses[1].valueText, written) << source;
        EXPECT_EQ(TextsOf(run, rules::kIncrementOrDecrement), std::vector<std::string>{source}) << source;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
