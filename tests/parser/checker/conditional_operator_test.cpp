// The conditional operator: rule 1098 on every use, 1085 for an assignment in the
// condition, the record of each conditional expression (two on one line keep a record
// each), the texts and the reads of its operands; and the records through a file run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "parser/checker/checker_test_util.h"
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

// The second argument of each ExpressionRun in these tests. The lines in a record don't count from
// it: LinesOfTheRecord expects firstLine 1 although the run was given 5.
constexpr int kLine = 5;

// Copies the records out in the iteration order of the table. The key is the pair of operator line
// and record number, so records[0] and records[1] in the tests below rely on number 1 coming
// before number 2 on a shared line.
std::vector<CondOpData> Records(const ExpressionRun& run) {
    std::vector<CondOpData> records;
    for (const auto& [key, record] : run.checker.GetCondOpTable()) records.push_back(record);
    return records;
}

// The returned text has its blanks removed, and the message of the rule is the fixed text "?...:"
// whatever the operands are. The '=' here stands outside the condition, which is "a" alone, so the
// rule for assignments in conditions must stay silent.
TEST(ConditionalOperator, RuleRecordAndText) {
    ExpressionRun run(kFileC, kLine);
    EXPECT_EQ(run.Check("x = a ? b : c"), "x=a?b:c");
    EXPECT_EQ(TextsOf(run, rules::kConditionalOperator), std::vector<std::string>{"?...:"});
    const std::vector<CondOpData> records = Records(run);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].number, 1);
    EXPECT_EQ(records[0].condText, "a");
    EXPECT_EQ(records[0].secondText, "b");
    EXPECT_EQ(records[0].thirdText, "c");
    EXPECT_EQ(TextsOf(run, rules::kAssignmentInCondition), std::vector<std::string>{});
}

// Each part stands on a line of its own so that each line field can be traced to one token: a on
// 1, ? on 2, b on 3, : on 4, c on 5 and d on 6. The third operand spans two lines, which is what
// separates thirdLine (5) from endLine (6).
TEST(ConditionalOperator, LinesOfTheRecord) {
    ExpressionRun run(kFileC, kLine);
    run.checker.Statements().SetControlStatementLine(4);
    run.Check("x = a\n?\nb\n:\nc +\nd");
    const std::vector<CondOpData> records = Records(run);
    ASSERT_EQ(records.size(), 1u);
    const CondOpData& r = records[0];
    EXPECT_EQ(r.stmtLine, 4);
    EXPECT_EQ(r.firstLine, 1);
    EXPECT_EQ(r.opLine, 2);
    EXPECT_EQ(r.secondLine, 3);
    EXPECT_EQ(r.colonLine, 4);
    EXPECT_EQ(r.thirdLine, 5);
    EXPECT_EQ(r.endLine, 6);
    EXPECT_EQ(run.checker.GetCondOpTable().begin()->first, std::make_pair(2, 1));
    const auto violations = run.Violations();
    ASSERT_EQ(violations.count(1098), 1u);
    EXPECT_EQ(violations.find(1098)->second.line, 2);
}

TEST(ConditionalOperator, AssignmentInTheCondition) {
    ExpressionRun run(kFileC, kLine);
    run.Check("x = (a = f()) ? 1 : 2");
    // The message carries one pair of parentheses more than the source: the condition "(a = f())"
    // is reported as "((a=f()))".
    EXPECT_EQ(TextsOf(run, rules::kAssignmentInCondition), std::vector<std::string>{"((a=f()))"});
    // The statement reading the flag still learns of the assignments.
    EXPECT_TRUE(run.checker.GetAssignmentSeen());

    // With the flag already up from something earlier, a condition without an assignment must not
    // be reported. The check therefore has to tell an assignment inside its own condition from one
    // seen before, and must leave the earlier flag up when it is done.
    ExpressionRun before(kFileC, kLine);
    before.checker.SetAssignmentSeen(true);
    before.Check("a ? b : c");
    EXPECT_EQ(TextsOf(before, rules::kAssignmentInCondition), std::vector<std::string>{});
    EXPECT_TRUE(before.checker.GetAssignmentSeen());
}

TEST(ConditionalOperator, TwoOnOneLineKeepARecordEach) {
    ExpressionRun run(kFileC, kLine);
    // Both operators share a line, so the rule is reported once while the table still gets two
    // records. The number in the key keeps the second record from colliding with the first.
    run.Check("(a ? b : c) + (d ? e : f)");
    EXPECT_EQ(TextsOf(run, rules::kConditionalOperator).size(), 1u);
    const std::vector<CondOpData> records = Records(run);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].number, 1);
    EXPECT_EQ(records[0].condText, "a");
    EXPECT_EQ(records[1].number, 2);
    EXPECT_EQ(records[1].condText, "d");
    EXPECT_EQ(run.checker.GetCondOpNumber(), 2);
}

// Numbers are given as expressions are completed, not in the order of the '?' signs. In "a ? b : c
// ? d : e" the part "c ? d : e" is complete first and takes number 1; the outer expression takes 2
// and keeps the whole inner text as its third operand.
TEST(ConditionalOperator, NestedInTheThirdOperand) {
    ExpressionRun run(kFileC, kLine);
    EXPECT_EQ(run.Check("a ? b : c ? d : e"), "a?b:c?d:e");
    const std::vector<CondOpData> records = Records(run);
    ASSERT_EQ(records.size(), 2u);
    // The inner expression is finished first.
    EXPECT_EQ(records[0].number, 1);
    EXPECT_EQ(records[0].condText, "c");
    EXPECT_EQ(records[1].number, 2);
    EXPECT_EQ(records[1].thirdText, "c?d:e");
}

TEST(ConditionalOperator, ReadsEachOperand) {
    ExpressionRun run(kFileCpp, kLine);
    // The ids follow the operand order, so comparing varId with k + 1 below checks both that each
    // operand is read once and that the reads come from left to right.
    Declare(run, {Variable(1, "a", "int"), Variable(2, "b", "int"), Variable(3, "c", "int")});
    run.Check("::a ? ::b : ::c");
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 3u);
    for (std::size_t k = 0; k < uses.size(); ++k) {
        EXPECT_EQ(uses[k].varId, static_cast<int>(k) + 1);
        EXPECT_EQ(uses[k].spareText1, ",");
    }
    // The check has to leave no operand behind, or a later expression on the same checker would
    // start with a stale one.
    EXPECT_TRUE(run.checker.GetOperandStack().empty());
    EXPECT_EQ(run.checker.GetOperatorKindTrail(), (std::vector<int>{33, 33, 33}));
}

TEST(ConditionalOperator, RecordsReachTheQkFile) {
    checker_test::CheckerRun run;
    const std::string text =
        "int f(int a, int b)\n"
        "{\n"
        "    int x = 0;\n"
        "    x = a ? b : 1; x = b ? a : 2;\n"
        "    return x;\n"
        "}\n";
    ASSERT_EQ(run.Run("t.c", text), 1);
    EXPECT_EQ(run.checker.GetCondOpTable().size(), 2u);
    std::ifstream qk(GetAuxFilePath("", "/src/t.c", run.Prog()) + ".qk");
    std::stringstream content;
    content << qk.rdbuf();
    std::size_t records = 0;
    std::istringstream lines(content.str());
    for (std::string line; std::getline(lines, line);) {
        // Records are recognised by the first six characters of a line. A shorter line simply
        // compares unequal, and a file that could not be opened gives no lines, so the count stays
        // 0 and the test fails.
        if (line.compare(0, 6, "   008") == 0) ++records;
    }
    EXPECT_EQ(records, 2u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
