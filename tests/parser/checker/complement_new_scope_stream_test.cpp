// The complement and its operand rules (the complement looks only at its own operand's
// record), new, the scope operator, the stream operators and pair: texts, reads, the
// side-effect flag and the endl rule of C files.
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

// Start line handed to the runs below; only ComplementRuleLine passes another one, to tell it
// apart from the line a rule reports.
constexpr int kLine = 5;

// The ids given here are what the tests compare varId with: 5 is a, 6 is x, 7 is n. Renumbering an
// entry breaks those checks. Each new ExpressionRun needs its own call before its operands are
// known.
void DeclareOperands(ExpressionRun& run) {
    Declare(run, {Variable(1, "uc", "unsigned char"), Variable(2, "i", "int"), Variable(3, "d", "double"),
                  Variable(4, "p", "char", "*"), Variable(5, "a", "int"), Variable(6, "x", "int"),
                  Variable(7, "n", "int"), Variable(8, "us", "unsigned short")});
}

// One source judged by one rule: texts is the full list that rule must report, and an empty list
// means it stays silent. Other rules hit by the same source are not compared, so a source such as
// ~uc takes one row per rule.
struct RuleCase {
    const char* source;
    rules::RuleId rule;
    std::vector<std::string> texts;
};

TEST(ComplementNewScopeStream, ComplementRules) {
    const RuleCase cases[] = {
        {"~uc", rules::kUncastNarrowUnsignedOperand, {"uc"}},
        {"~uc", rules::kUnsignedWrapAround, {"~"}},
        {"~us", rules::kUncastNarrowUnsignedOperand, {"us"}},
        {"(unsigned char)~uc", rules::kUncastNarrowUnsignedOperand, {}},
        {"~i", rules::kUnsignedWrapAround, {}},
        {"~::i", rules::kBitwiseOnSignedOperand, {"~::i"}},
        {"~::d", rules::kBitwiseOnFloatingOperand, {"~::d"}},
        {"~::d", rules::kBitwiseOnSignedOperand, {"~::d"}},
        {"~::uc", rules::kBitwiseOnSignedOperand, {}},
        {"~0", rules::kBitwiseOnSignedLiteral, {}},
        {"~1", rules::kBitwiseOnSignedLiteral, {"1"}},
        {"~0xFFU", rules::kBitwiseOnSignedLiteral, {"0xFFU"}},
        {"~1u", rules::kBitwiseOnSignedLiteral, {}},
        {"~1.5", rules::kBitwiseOnSignedLiteral, {"1.5"}},
        {"~1.5", rules::kBitwiseOnFloatingOperand, {"~1.5"}},
        // A record that a comma leaves for its caller is not the complement's operand.
        {"::x, ~1", rules::kBitwiseOnSignedLiteral, {"1"}},
        {"::x, ~1", rules::kBitwiseOnSignedOperand, {}},
    };
    // A fresh run for each row keeps the reports and operand records of one source out of the
    // next.
    for (const RuleCase& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareOperands(run);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, c.rule), c.texts) << c.source << " rule " << c.rule;
    }
}

TEST(ComplementNewScopeStream, ComplementReadsOnlyItsOwnOperand) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    // The literal 1 brings no operand record, so the only one on the stack is x's, left by the
    // comma. A complement that simply took the top record would read x here.
    run.Check("::x, ~1");
    // x is neither read by '~' nor taken from the stack.
    EXPECT_TRUE(Uses(run).empty());
    // ASSERT, not EXPECT: back() must not be reached on an empty stack.
    ASSERT_EQ(run.checker.GetOperandStack().size(), 1u);
    EXPECT_EQ(run.checker.GetOperandStack().back().varId, 6);

    // The counterpart, in a run whose stack does not already hold x: the record of ::i belongs to
    // the complement, so it is taken off the stack and logged as one use under "~".
    ExpressionRun own(kFileCpp, kLine);
    DeclareOperands(own);
    own.Check("~::i");
    const std::vector<VarUseData> read = Uses(own);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].spareText1, "~");
    EXPECT_TRUE(own.checker.GetOperandStack().empty());
}

TEST(ComplementNewScopeStream, ComplementRuleLine) {
    ExpressionRun run(kFileCpp, 9);
    DeclareOperands(run);
    // The complement stands on the second line of the text. The expected line is 2, not 10: it
    // counts from the start of the text and does not add the 9 given to the run.
    run.Check("x =\n~uc");
    const auto violations = run.Violations();
    ASSERT_EQ(violations.count(1271), 1u);
    EXPECT_EQ(violations.find(1271)->second.line, 2);
}

TEST(ComplementNewScopeStream, NewReadsItsArgumentsAndEmptiesTheStack) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    // Unlike a lone ::a, whose record would stay on the stack, the constructor argument is read by
    // new: one use of a (id 5) and nothing left over.
    EXPECT_EQ(run.Check("new T(::a)"), "new T(::a)");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].varId, 5);
    EXPECT_EQ(uses[0].spareText1, "");
    EXPECT_TRUE(run.checker.GetOperandStack().empty());
    EXPECT_TRUE(run.checker.GetSideEffectFlag());
}

TEST(ComplementNewScopeStream, ScopeOperatorNamesFileLevelVariables) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    // No operator reads x here, so its record stays on the stack for a caller. The record's text
    // drops the "::" that the returned text keeps.
    EXPECT_EQ(run.Check("::x"), "::x");
    ASSERT_EQ(run.checker.GetOperandStack().size(), 1u);
    EXPECT_EQ(run.checker.GetOperandStack().back().varId, 6);
    EXPECT_EQ(run.checker.GetOperandStack().back().text, "x");

    // A callee names no variable, nor does an unknown name.
    ExpressionRun callee(kFileCpp, kLine);
    // x is declared, so in ::x(1) it is the call that keeps the record away, not a failed lookup.
    DeclareOperands(callee);
    callee.Check("::x(1)");
    callee.Check("::unknown");
    EXPECT_TRUE(callee.checker.GetOperandStack().empty());
}

TEST(ComplementNewScopeStream, StreamOperators) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    // Only x counts as a use; the undeclared names cout and endl add none.
    EXPECT_EQ(run.Check("cout << ::x << endl"), "cout<<::x<<endl");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].varId, 6);
    EXPECT_EQ(uses[0].spareText1, "<<");
    EXPECT_TRUE(run.Violations().count(1110) == 0);
    EXPECT_TRUE(run.checker.GetSideEffectFlag());

    ExpressionRun in(kFileCpp, kLine);
    DeclareOperands(in);
    // The target of >> is logged as a write, useType 0, with the stream's name as the value's
    // source, and its record is consumed.
    EXPECT_EQ(in.Check("cin >> ::n"), "cin>>::n");
    // n receives its value from the stream.
    const std::vector<VarUseData> written = Uses(in);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].varId, 7);
    EXPECT_EQ(written[0].useType, 0);
    EXPECT_EQ(written[0].valueText, "cin");
    EXPECT_TRUE(in.checker.GetOperandStack().empty());
}

TEST(ComplementNewScopeStream, EndlInACFile) {
    ExpressionRun run(kFileC, kLine);
    // The same endl that passes in the C++ run above is reported here because of the file kind.
    run.Check("cout << endl");
    const auto violations = run.Violations();
    ASSERT_EQ(violations.count(1110), 1u);
    EXPECT_EQ(violations.find(1110)->second.message, "endl");
    EXPECT_EQ(violations.find(1110)->second.kind, 36);
}

TEST(ComplementNewScopeStream, Pair) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    // The returned text is rebuilt, not copied: the template arguments come back spaced, the call
    // arguments do not.
    EXPECT_EQ(run.Check("pair<int,int>(1,2)"), "pair< int , int >(1,2)");
    EXPECT_TRUE(run.checker.GetSideEffectFlag());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
