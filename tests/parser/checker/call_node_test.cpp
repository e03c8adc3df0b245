// The call node: a void result used as an operand (1042), calls in the right operand of
// && and || (1406), the operator statistics and the argument-text stack.
#include <gtest/gtest.h>

#include <algorithm>

#include "parser/checker/call_test_util.h"
#include "parser/checker/operator_test_util.h"

namespace {

using namespace call_test;
using expr_test::ExpressionRun;
using expr_test::kFileC;
using operator_test::Declare;
using operator_test::TextsOf;
using operator_test::Variable;

constexpr int kLine = 50;

void DeclareFunctions(ExpressionRun& run) {
    Declare(run, {Variable(1, "x", "int"), Variable(2, "a", "int"), Variable(3, "b", "int"), Variable(4, "c", "int")});
    run.checker.SetFunNameTable({Definition(1, "f", {}, 0, -1, 0, "void"), Definition(2, "g", {}, 0, -1, 0, "void"),
                                 Definition(3, "h", {}, 0, -1, 0, "  void"), Definition(4, "k", {}, 0, -1, 0, "int")});
    FunDeclData declared = Declaration(5, "d", {}, 1);
    declared.text2 = "void";
    run.checker.AddFunctionDecl(declared);
    FunDeclData blank = Declaration(6, "e", {}, 1);
    blank.text2 = " void";
    run.checker.AddFunctionDecl(blank);
}

TEST(CallNode, VoidResultUsedAsAnOperand) {
    struct Case {
        const char* source;
        std::vector<std::string> texts;
    } cases[] = {
        {"f()", {}},                  // the call is the whole expression
        {"x = f()", {"f()"}},
        {"c ? f() : g()", {}},        // branches of a conditional may be void
        {"(f()) + 1", {"f()"}},       // parentheses are looked through
        {"x = h()", {"h()"}},         // leading blanks of a definition's type do not count
        {"x = k()", {}},
        {"x = d()", {"d()"}},         // a declaration's type
        {"x = e()", {}},              // is compared as it stands
        {"x = unknown()", {}},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileC, kLine);
        DeclareFunctions(run);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, 1042), c.texts) << c.source;
        EXPECT_TRUE(run.checker.GetArgumentTextStack().empty()) << c.source;
        EXPECT_TRUE(run.checker.GetSideEffectFlag()) << c.source;
    }
}

TEST(CallNode, CallInTheRightOperandOfTheNearestLogicalOperator) {
    struct Case {
        const char* source;
        bool recorded;
    } cases[] = {
        {"a && k()", true},
        {"k() && a", false},
        {"a || (b && k())", true},
        {"a || k()", true},
        {"(a && k()) || b", true},
        {"x = k()", false},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileC, kLine);
        DeclareFunctions(run);
        run.Check(c.source);
        const auto found = run.Violations();
        ASSERT_EQ(found.count(1406), c.recorded ? 1u : 0u) << c.source;
        if (c.recorded) {
            EXPECT_EQ(found.find(1406)->second.message, "k()") << c.source;
            EXPECT_EQ(found.find(1406)->second.line, 1) << c.source;  // the call's first line
        }
    }
}

TEST(CallNode, CallsCountAsOperatorsSpelledByTheirCallee) {
    ExpressionRun run(kFileC, kLine);
    DeclareFunctions(run);
    const int before = run.checker.GetTotalOperatorCount();
    run.Check("k()");
    run.Check("k()");
    EXPECT_EQ(run.checker.GetDistinctOperatorSet().count("k"), 1u);
    EXPECT_GE(run.checker.GetTotalOperatorCount() - before, 2);
    const std::vector<int>& trail = run.checker.GetOperatorKindTrail();
    EXPECT_NE(std::find(trail.begin(), trail.end(), kExpCall), trail.end());
}

}  // namespace
