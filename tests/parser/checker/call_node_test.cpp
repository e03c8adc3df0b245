// The call node: a void result used as an operand (1042), calls in the right operand of
// && and || (1406), the operator statistics and the argument-text stack.
#include <gtest/gtest.h>

#include <algorithm>

#include "parser/checker/call_test_util.h"
#include "parser/checker/checker_test_util.h"
#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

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
        EXPECT_EQ(TextsOf(run, rules::kVoidCallInExpression), c.texts) << c.source;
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

// A C file walked whole: the function-use records of its calls, the callee list of each
// function, and the program-ending library call with its .qk 041 and .ofu records.
TEST(CallNode, CallRecordsAndCalleeListsOfAFile) {
    checker_test::CheckerRun run;
    const std::string text =
        "int add ( int a , int b )\n{\n    return a + b ;\n}\n"  // lines 1-4
        "void show ( int v ) ;\n"                                   // 5
        "int main ( )\n{\n    int x ;\n"                           // 6-8
        "    x = add ( 1 , 2 ) ;\n"                                  // 9
        "    show ( x ) ;\n"                                         // 10
        "    x = add ( x , 3 ) ;\n"                                  // 11
        "    exit ( 0 ) ;\n"                                         // 12
        "    return x ;\n}\n";
    ASSERT_EQ(run.Run("m.c", text), 1);

    int show = 0;
    for (const auto& [name, declaration] : run.checker.GetFunctionDeclTable()) {
        if (name == "show") show = declaration.id;
    }
    ASSERT_GT(show, 0);
    const auto& functions = run.checker.GetFunctionTable();
    ASSERT_EQ(functions.size(), 2u);
    EXPECT_EQ(functions.at(1).calleeText, "");
    // In the order of first call, each once; a declared-only function by minus its number.
    EXPECT_EQ(functions.at(2).calleeText, "1,-" + std::to_string(show));

    struct Expected {
        const char* callee;
        int resolved;
        int line;
        std::vector<std::string> arguments;
    } expected[] = {
        {"add", 1, 9, {"1", "2"}},
        {"show", -show, 10, {"x"}},
        {"add", 1, 11, {"x", "3"}},
        {"exit", -9999, 12, {}},
    };
    const auto& uses = run.checker.GetFunctionUseTable();
    ASSERT_EQ(uses.size(), std::size(expected));
    int number = 0;
    for (const Expected& e : expected) {
        const FunUseData& use = uses.at(++number);
        EXPECT_EQ(use.id, number);
        EXPECT_EQ(use.serverFunName, e.callee) << number;
        EXPECT_EQ(use.serverFunSeq, e.resolved) << number;
        EXPECT_EQ(use.clientFunSeq, 2) << number;
        EXPECT_EQ(use.clientFunName, "main") << number;
        EXPECT_EQ(use.callLine, e.line) << number;
        EXPECT_EQ(use.textItems, e.arguments) << number;
    }

    // exit(0): rule 1064, one program-ending record of kind 1 and one library call.
    EXPECT_EQ(run.ViolationsOf(rules::kAbortOrExitCall).size(), 1u);
    const auto& exits = run.checker.GetLibCallLineTable();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits.begin()->first, 2);
    EXPECT_EQ(exits.begin()->second.callKind, 1);
    EXPECT_EQ(exits.begin()->second.line, 12);
    EXPECT_EQ(exits.begin()->second.name, "exit");
    const auto& libraryCalls = run.checker.GetLibCallTable();
    ASSERT_EQ(libraryCalls.size(), 1u);
    EXPECT_EQ(libraryCalls.begin()->second, (LibCallData{2, "exit", "(0)"}));
    // Both reach the written files.
    const std::string base = GetAuxFilePath("", "/src/m.c", run.Prog());
    const auto ofu = platform::ReadFile(base + ".ofu");
    ASSERT_TRUE(ofu.has_value());
    EXPECT_NE(ofu->find("exit"), std::string::npos);
    EXPECT_NE(ofu->find("(0)"), std::string::npos);
    const auto qk = platform::ReadFile(base + ".qk");
    ASSERT_TRUE(qk.has_value());
    EXPECT_NE(qk->find("041"), std::string::npos);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
