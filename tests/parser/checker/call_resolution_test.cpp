// Member calls (obj.f, p->f) and qualified calls (N::f, K::f, ::f): the function they
// resolve to, the function-use record they add, the text they return; and the two lookups
// underneath.
#include <gtest/gtest.h>

#include "parser/checker/call_test_util.h"
#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace call_test;
using expr_test::ExpressionRun;
using expr_test::kFileCpp;
using operator_test::Declare;
using operator_test::Variable;

constexpr int kLine = 50;

std::vector<FunUseData> UsesOf(const ExpressionRun& run) {
    std::vector<FunUseData> uses;
    for (const auto& [number, use] : run.checker.GetFunctionUseTable()) uses.push_back(use);
    return uses;
}

// Class A (number 1) with a definition f(int, int), a declaration g(int) and h(char *);
// obj is an A, pa a pointer to one, arr an array of them, s a struct holding one in m.
void DeclareClassA(ExpressionRun& run) {
    run.checker.AddClassRecord(Class(1, "A"));
    run.checker.SetFunNameTable({Definition(1, "f", {"int", "int"}, -1, 1), Definition(2, "f", {"int"}, -1, 1)});
    run.checker.AddFunctionDecl(Declaration(4, "g", {"int"}, 3, -1, 1));
    run.checker.AddFunctionDecl(Declaration(5, "h", {"char *"}, 4, -1, 1));
    Declare(run, {Variable(1, "obj", "A"), Variable(2, "pa", "A", "*"), Variable(3, "x", "int"),
                  Variable(4, "arr", "A", "", {"4"}), Variable(5, "n", "int")});
}

TEST(CallResolution, MemberCallsResolveThroughTheObjectsClass) {
    struct Case {
        const char* source;
        const char* text;
        const char* callee;
        int resolved;  // 0: no record
    } cases[] = {
        {"obj.f(1, x)", "f(1,x)", "obj.f", 1},
        {"obj.f(x)", "f(x)", "obj.f", 2},
        {"pa->f(x)", "f(x)", "pa->f", 2},
        {"arr[n].f(x)", "f(x)", "arr[n].f", 2},
        {"obj.g(x)", "g(x)", "obj.g", -4},
        {"obj.h(x, x)", "h(x,x)", "", 0},  // the declaration takes one argument
        {"obj.k()", "k()", "", 0},        // nothing of that name
        {"x.f(1)", "f(1)", "", 0},        // not an object of a class
        {"unknown.f(1)", "f(1)", "", 0},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareClassA(run);
        run.checker.SetCurrentFunction(3, "caller");
        EXPECT_EQ(run.Check(c.source), c.text) << c.source;
        const std::vector<FunUseData> uses = UsesOf(run);
        ASSERT_EQ(uses.size(), c.resolved != 0 ? 1u : 0u) << c.source;
        if (c.resolved == 0) continue;
        EXPECT_EQ(uses[0].id, 1) << c.source;
        EXPECT_EQ(uses[0].serverFunName, c.callee) << c.source;
        EXPECT_EQ(uses[0].serverFunSeq, c.resolved) << c.source;
        EXPECT_EQ(uses[0].clientFunSeq, 3) << c.source;
        EXPECT_EQ(uses[0].clientFunName, "caller") << c.source;
        EXPECT_EQ(uses[0].callLine, 1) << c.source;
        EXPECT_EQ(uses[0].intCol24, 2) << c.source;
        EXPECT_EQ(uses[0].intCol42, -1) << c.source;
        EXPECT_EQ(uses[0].intCol36, -1) << c.source;
    }
}

TEST(CallResolution, MemberCallRecordKeepsTheArgumentTexts) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareClassA(run);
    EXPECT_EQ(run.Check("obj.f(1, x)"), "f(1,x)");
    const std::vector<FunUseData> uses = UsesOf(run);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].textItems, (std::vector<std::string>{"1", "x"}));
    // Without arguments the lists stay empty.
    ExpressionRun empty(kFileCpp, kLine);
    DeclareClassA(empty);
    empty.checker.AddFunctionDecl(Declaration(9, "z", {}, 5, -1, 1));
    EXPECT_EQ(empty.Check("obj.z()"), "z()");
    ASSERT_EQ(UsesOf(empty).size(), 1u);
    EXPECT_TRUE(UsesOf(empty)[0].textItems.empty());
}

TEST(CallResolution, ObjectThatIsACallAddsNoRecordAndTheStackComesBackEven) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareClassA(run);
    run.Check("make().f(x)");
    // Both calls are calls of unknown names; none resolves to A's members.
    const std::vector<FunUseData> uses = UsesOf(run);
    EXPECT_EQ(uses.size(), 2u);
    for (const FunUseData& use : uses) EXPECT_EQ(use.serverFunSeq, -9999) << use.serverFunName;
    EXPECT_TRUE(run.checker.GetOperandStack().empty());
    EXPECT_TRUE(run.checker.GetArgumentTextStack().empty());
}

TEST(CallResolution, MemberCallArgumentsArePassed) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareClassA(run);
    run.Check("obj.f(x, n)");
    std::vector<std::pair<int, int>> passed;  // variable, position
    std::vector<int> read;                    // the object, read by the call
    for (const auto& [index, use] : run.checker.GetVariableUseTable()) {
        if (use.useType == 9) {
            passed.emplace_back(use.varId, use.intCol30);
        } else {
            read.push_back(use.varId);
        }
    }
    EXPECT_EQ(passed, (std::vector<std::pair<int, int>>{{3, 0}, {5, 1}}));
    EXPECT_EQ(read, (std::vector<int>{1}));
    EXPECT_TRUE(run.checker.GetOperandStack().empty());
}

TEST(CallResolution, QualifiedCallsReturnTheirQualifiedText) {
    struct Case {
        const char* source;
        const char* text;
        int resolved;  // 0: no record
        std::vector<std::string> arguments;
    } cases[] = {
        {"Nowhere::f(x)", "Nowhere::f(x)", 0, {}},  // the scope is no namespace and no class
        {"N::d(x, 1)", "N::d(x,1)", -6, {"x", "1"}},      // declared in N
        {"N::e(x)", "N::e(x)", 0, {}},                      // nothing of that name in N: -9999
        {"A::g(x)", "A::g(x)", -4, {"x"}},                  // declared in A, defined elsewhere
        {"N::k()", "N::k()", 0, {}},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareClassA(run);
        run.checker.AddNamespaceRecord(Namespace(2, "N", 1));
        run.checker.AddFunctionDecl(Declaration(6, "d", {"int", "int"}, 2, 2));
        run.checker.AddFunctionDecl(Declaration(7, "d", {"int"}, 2, 0));
        EXPECT_EQ(run.Check(c.source), c.text) << c.source;
        const std::vector<FunUseData> uses = UsesOf(run);
        ASSERT_EQ(uses.size(), c.resolved != 0 ? 1u : 0u) << c.source;
        if (c.resolved == 0) continue;
        EXPECT_EQ(uses[0].serverFunSeq, c.resolved) << c.source;
        EXPECT_EQ(uses[0].textItems, c.arguments) << c.source;
        EXPECT_FALSE(uses[0].serverFunName.empty()) << c.source;
        EXPECT_EQ(uses[0].serverFunName.find("::"), std::string::npos) << c.source;
    }
}

TEST(CallResolution, QualifiedCallOfAClassMemberDefinitionRecordsThroughTheArgumentChecks) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareClassA(run);
    // A::f(int) is defined: the checks against its parameters add the one record.
    EXPECT_EQ(run.Check("A::f(x)"), "A::f(x)");
    const std::vector<FunUseData> uses = UsesOf(run);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].serverFunSeq, 2);
    EXPECT_EQ(uses[0].serverFunName, "f");
    EXPECT_EQ(uses[0].textItems, std::vector<std::string>{"x"});
    EXPECT_EQ(run.checker.GetCalleeListText(), "2");
}

TEST(CallResolution, FindFunctionByNameTakesTheEarlierOverload) {
    CRuleChecker checker;
    checker.AddClassRecord(Class(1, "A"));
    checker.SetFunNameTable({Definition(1, "f", {"int"}, -1, 1), Definition(2, "f", {"double"}, -1, 1),
                             Definition(3, "f", {"int"}, -1, 2)});
    EXPECT_EQ(checker.Expressions().FindFunctionByName(1, "f", {"int"}), 1);
    EXPECT_EQ(checker.Expressions().FindFunctionByName(2, "f", {"int"}), 3);
    EXPECT_EQ(checker.Expressions().FindFunctionByName(1, "f", {"int", "int"}), 0);
    EXPECT_EQ(checker.Expressions().FindFunctionByName(1, "g", {}), 0);
}

TEST(CallResolution, MatchFunctionDeclSteps) {
    struct Case {
        int namespaceNumber;
        int classNumber;
        std::vector<std::string> args;
        int expected;
    } cases[] = {
        {0, -1, {"int"}, 1},           // exact namespace, class and types
        {0, -1, {"char *", "int"}, 1}, // file scope: the first of the namespace, types aside
        {3, -1, {"int"}, -9999},
        {-1, 4, {"char *"}, 2},        // a member whose types fit
        {-1, 4, {"int", "int"}, -9999},
        {-1, 5, {"char *"}, 3},        // a static member's declaration serves calls of its class too
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        checker.AddFunctionDecl(Declaration(1, "f", {"int"}, 1, 0));
        checker.AddFunctionDecl(Declaration(2, "f", {"char *"}, 2, -1, 4));
        FunDeclData flagged = Declaration(3, "f", {"int"}, 3, -1, 5);
        flagged.isStatic = 1;  // a static member function: called through its class
        checker.AddFunctionDecl(flagged);
        EXPECT_EQ(checker.Expressions().MatchFunctionDecl(c.namespaceNumber, c.classNumber, "f", c.args), c.expected)
            << c.namespaceNumber << " " << c.classNumber;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
