// Variable lookup by number, the enclosing node of an operand, pointer and array tests,
// the pointer level an operand keeps, the merged-header name test, operand type tests,
// and the operator counts that reach the .qk 205 record through a file run.
#include <gtest/gtest.h>

#include "parser/checker/checker_test_util.h"
#include "parser/checker/expression_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;

VariantData Pointer(int id, const std::string& name, const std::string& type, const std::string& prefix) {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = 1;
    v.ownerTypeId = -1;
    v.intCol36 = -1;
    v.intCol18 = 0;  // declared before the parsed lines (they start at 1)
    v.typeText = type;
    v.prefix = prefix;
    return v;
}

TEST(ExpressionHelpers, FindVariableByNumber) {
    CRuleChecker checker;
    checker.AddVariableRecord(Pointer(3, "p", "int", "*"));
    struct Case {
        int number;
        int id;
        const char* name;
    } cases[] = {{3, 3, "p"}, {4, 0, ""}, {0, 0, ""}, {-3, 0, ""}, {-1, -1, "stdin"}, {-2, -2, "stdout"}};
    for (const Case& c : cases) {
        VariantData found = checker.Expressions().FindVariable(c.number);
        EXPECT_EQ(found.id, c.id) << c.number;
        EXPECT_EQ(found.name, c.name) << c.number;
        if (c.id <= 0) {
            EXPECT_TRUE(found.typeText.empty() && found.dimList.empty()) << c.number;
        }
    }
}

// The first node of the subtree (parents first) with the given kind and the given
// operator text, or with the given leaf text.
nodNew* FindNode(nodNew* root, int kind, const std::string& text) {
    for (nodNew* node : SubtreeNodes(root)) {
        if (node->kind == kind && (node->text == text || node->text2 == text)) return node;
    }
    return nullptr;
}

TEST(ExpressionHelpers, EnclosingNodeSeesThroughParenthesesAndTheAssignmentCall) {
    ExpressionRun run;
    nodNew* call = run.Parse("f((a = b))");
    nodNew* inner = FindNode(call, kExpAssign, "=");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(run.checker.Expressions().EnclosingKind(inner), kExpCall);
    EXPECT_EQ(run.checker.Expressions().EnclosingNode(inner), call);

    nodNew* outer = run.Parse("x = QkAssDataFun((a = b))");
    nodNew* wrapped = outer->right != nullptr ? FindNode(outer->right, kExpAssign, "=") : nullptr;
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(run.checker.Expressions().EnclosingKind(wrapped), kExpAssign);
    EXPECT_EQ(run.checker.Expressions().EnclosingNode(wrapped), outer);

    // A root encloses itself; a walk past the root gives the kind of the last parent.
    EXPECT_EQ(run.checker.Expressions().EnclosingNode(outer), outer);
    EXPECT_EQ(run.checker.Expressions().EnclosingKind(outer), kExpAssign);
    nodNew* grouped = run.Parse("((a))");
    nodNew* leaf = FindNode(grouped, kExpLeaf, "a");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(run.checker.Expressions().EnclosingNode(leaf), leaf);
    EXPECT_EQ(run.checker.Expressions().EnclosingKind(leaf), kExpParen);
}

TEST(ExpressionHelpers, RelationalKinds) {
    for (int kind = 0; kind <= 113; ++kind) {
        const bool relational = kind >= kExpGreater && kind <= kExpNotEqual;
        EXPECT_EQ(ExpressionChecker::IsRelationalKind(kind), relational) << kind;
    }
}

TEST(ExpressionHelpers, PointerOrArrayTypes) {
    struct Case {
        const char* type;
        bool expected;
    } cases[] = {{"char *", true}, {"int[10]", true}, {"int", false}, {"int **", true}, {"", false}, {"char *[4]", true}};
    for (const Case& c : cases) EXPECT_EQ(ExpressionChecker::IsPointerOrArrayType(c.type), c.expected) << c.type;
}

TEST(ExpressionHelpers, PointerOrArrayExpressionsByTheirNames) {
    ExpressionRun run(kFileC, 10);
    run.checker.AddVariableRecord(Pointer(1, "p", "int", "*"));
    VariantData array = Pointer(2, "a", "int", "");
    array.dimList = {"10"};
    run.checker.AddVariableRecord(array);
    run.checker.AddVariableRecord(Pointer(3, "n", "int", ""));
    EXPECT_TRUE(run.checker.Expressions().IsPointerOrArrayExpr(run.Parse("p")));
    EXPECT_TRUE(run.checker.Expressions().IsPointerOrArrayExpr(run.Parse("(a)")));
    EXPECT_FALSE(run.checker.Expressions().IsPointerOrArrayExpr(run.Parse("n")));
    EXPECT_FALSE(run.checker.Expressions().IsPointerOrArrayExpr(run.Parse("unknown")));
}

TEST(ExpressionHelpers, OperandPointerLevel) {
    ExpressionRun run(kFileC, 10);
    run.checker.AddVariableRecord(Pointer(1, "p", "int", "**"));
    run.checker.AddVariableRecord(Pointer(2, "s", "struct S", ""));
    struct Case {
        const char* source;
        const char* level;
    } cases[] = {
        {"p[1]", "*"}, {"*p", "*"},  {"p", "**"}, {"**p", ""},  {"s.p", ""},
        {"(p)", "**"}, {"p[1][2][3]", ""}, {"(char **)q", "**"}, {"q", ""}, {"1", ""},
    };
    for (const Case& c : cases) {
        nodNew* root = run.Parse(c.source);
        ASSERT_NE(root, nullptr) << c.source;
        EXPECT_EQ(run.checker.Expressions().OperandPointerLevel(root), c.level) << c.source;
    }
}

TEST(ExpressionHelpers, OperandPointerLevelOfCalls) {
    // In a C file the return type of the declaration or definition of the name.
    ExpressionRun cRun(kFileC, 10);
    FunNameData g;
    g.ordinal = 1;
    g.name = "g";
    g.text2 = "char **";
    g.paramTypes = {"int"};  // a C++ call resolves by its argument types
    cRun.checker.SetFunNameTable({g});
    EXPECT_EQ(cRun.checker.Expressions().OperandPointerLevel(cRun.Parse("g(1)")), "**");
    EXPECT_EQ(cRun.checker.Expressions().OperandPointerLevel(cRun.Parse("*g(1)")), "*");
    EXPECT_EQ(cRun.checker.Expressions().OperandPointerLevel(cRun.Parse("h(1)")), "");

    // In a C++ file through what the call resolves to, and the library names for the rest.
    ExpressionRun cppRun(kFileCpp, 10);
    cppRun.checker.SetFunNameTable({g});
    FunctionInfo checked;  // g's definition is checked and lies before the call
    checked.id = 1;
    checked.declStartLine = 1;
    cppRun.checker.AddFunctionRecord(checked, 1);
    FunNameData library;
    library.name = "getenv";
    library.text2 = "char *";
    cppRun.checker.SetSpecialNameTable({{"getenv", library}});
    EXPECT_EQ(cppRun.checker.Expressions().OperandPointerLevel(cppRun.Parse("g(1)")), "**");
    EXPECT_EQ(cppRun.checker.Expressions().OperandPointerLevel(cppRun.Parse("getenv(x)")), "*");
}

TEST(ExpressionHelpers, MergedHeaderNames) {
    CRuleChecker checker;
    std::multimap<std::string, TypedefData> names;
    names.emplace("size_t", TypedefData{});
    checker.SetSysTable6(names);
    EXPECT_TRUE(checker.Expressions().IsMergedHeaderName("size_t"));
    EXPECT_FALSE(checker.Expressions().IsMergedHeaderName("Size_t"));
    EXPECT_FALSE(checker.Expressions().IsMergedHeaderName("ssize_t"));
}

TEST(ExpressionHelpers, OperandTypesDiffer) {
    CRuleChecker cChecker;
    cChecker.SetFileKindForWalk(kFileC);
    EXPECT_FALSE(cChecker.Expressions().OperandTypesDiffer("int", "int"));
    EXPECT_TRUE(cChecker.Expressions().OperandTypesDiffer("struct A", "struct B"));
    CRuleChecker header;
    header.SetFileKindForWalk(102);
    EXPECT_TRUE(header.Expressions().OperandTypesDiffer("struct A", "struct B"));
    CRuleChecker cppChecker;
    cppChecker.SetFileKindForWalk(kFileCpp);
    // In C++ a class takes other types through its constructors and conversion functions.
    EXPECT_FALSE(cppChecker.Expressions().OperandTypesDiffer("struct A", "struct B"));
    EXPECT_TRUE(cppChecker.Expressions().OperandTypesDiffer("int", "double"));
}

TEST(ExpressionHelpers, OperatorCountsReachTheSummaryRecord) {
    checker_test::CheckerRun run;
    ASSERT_EQ(run.Run("ops.cpp", "void f ( int * p )\n{\n    delete ( p + 1 ) ;\n    delete p [ 2 ] ;\n    delete p ;\n}\n"),
              1);
    const CRuleChecker::CountSummary& counts = run.checker.GetCountSummary();
    // "()" and "+" of the first operand, "[" of the second; the plain name counts nothing.
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[2], 3);
    EXPECT_EQ(counts[4], counts[2] + counts[3]);
    EXPECT_EQ(counts[5], counts[1] + counts[0]);
    EXPECT_EQ(counts[6], counts[1] + 2 * counts[0]);
    EXPECT_EQ(run.checker.GetDistinctOperatorSet(), (std::map<std::string, int>{{"()", 1}, {"+", 1}, {"[", 1}}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
