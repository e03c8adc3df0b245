// The expression printer, seen through the .ref text of expression statements: the line
// breaks it puts, and the blank it puts where two pieces would fuse into another token.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "core/expr/exp_test_util.h"
#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::BodyLines;
using reform_test::Reform;

std::string Body(const std::string& statements) { return "void f(void)\n{\n" + statements + "}\n"; }

// The tree of an expression text, as the expression parser reads it.
std::string TreeOf(const std::string& text) { return exp_test::Parsed(text).Tree(); }

struct AdjacentCase {
    const char* source;   // the expression as written
    const char* printed;  // its .ref text
};

// Pieces that would run together into a longer token or a comment get one blank between
// them; pieces that cannot fuse get none.
const AdjacentCase kAdjacent[] = {
    {"a - -b", "a- -b"},
    {"a + +b", "a+ +b"},
    {"x / *p", "x/ *p"},
    {"*p / *q", "*p/ *q"},
    {"a - - -b", "a- - -b"},
    {"a < -b", "a<-b"},
    {"a - +b", "a-+b"},
    {"a / -b", "a/-b"},
    {"!!a", "!!a"},
    {"~-a", "~-a"},
    {"a ^ ~b", "a^~b"},
    {"a - (-b)", "a-(-b)"},
    {"a / b", "a/b"},
    {"0xe + 1", "0xe +1"},
};

TEST(ReformExpressions, AdjacentOperatorsKeepTheirTokens) {
    for (const AdjacentCase& c : kAdjacent) {
        auto r = Reform(Body(std::string("    x = ") + c.source + ";\n"));
        ASSERT_EQ(r.result, 1) << c.source;
        const std::vector<std::string> lines = BodyLines(r);
        ASSERT_EQ(lines.size(), 1u) << c.source << "\n" << r.ref;
        EXPECT_EQ(lines[0], std::string("x=") + c.printed + ";") << c.source;
    }
}

TEST(ReformExpressions, PrintedExpressionsReadBackToTheSameTree) {
    for (const AdjacentCase& c : kAdjacent) {
        auto r = Reform(Body(std::string("    x = ") + c.source + ";\n"));
        const std::vector<std::string> lines = BodyLines(r);
        ASSERT_EQ(lines.size(), 1u) << c.source;
        std::string printed = lines[0];
        ASSERT_FALSE(printed.empty());
        printed.pop_back();  // the ';'
        const std::string original = TreeOf(std::string("x = ") + c.source);
        EXPECT_NE(original, "none") << c.source;
        EXPECT_EQ(TreeOf(printed), original) << c.source << " printed as " << printed;
        // Where a blank was needed, the text without it reads as another expression.
        std::string fused = printed;
        std::erase(fused, ' ');
        if (fused != printed && std::string(c.source) != "0xe + 1") {
            EXPECT_NE(TreeOf(fused), original) << c.source << ": the blank was not needed";
        }
    }
}

// A binary node over a leaf and a unary node over a leaf, linked as the parser links them.
struct BinaryOverUnary {
    nodNew left, operand, unary, root;
    BinaryOverUnary(int binaryKind, int unaryKind) {
        left.kind = operand.kind = kExpLeaf;
        left.text2 = "a";
        operand.text2 = "b";
        unary.kind = unaryKind;
        unary.right = &operand;
        operand.parent = &unary;
        root.kind = binaryKind;
        root.left = &left;
        root.right = &unary;
        left.parent = unary.parent = &root;
    }
};

TEST(ReformExpressions, AdjacentOperatorsOfBuiltTrees) {
    // Trees the parser of this text does not build from "a & &b" itself.
    struct Case {
        int binary;
        int unary;
        const char* printed;
    };
    const Case cases[] = {
        {kExpBitAnd, kExpAddressOf, "a& &b"},  {kExpLogAnd, kExpAddressOf, "a&&&b"}, {kExpMul, kExpDeref, "a**b"},
        {kExpBitAnd, kExpDeref, "a&*b"},       {kExpDiv, kExpDeref, "a/ *b"},       {kExpSub, kExpNegate, "a- -b"},
        {kExpAdd, kExpUnaryPlus, "a+ +b"},     {kExpSub, kExpUnaryPlus, "a-+b"},    {kExpLess, kExpLogNot, "a<!b"},
        {kExpDiv, kExpDecrement, "a/--b"},
    };
    for (const Case& c : cases) {
        BinaryOverUnary tree(c.binary, c.unary);
        CSrcReformer reformer;
        std::ostringstream out;
        const std::string text = reformer.PrintTree(&tree.root, out);
        std::string written = out.str();
        std::erase(written, '\n');  // the break before a nested -- or ++
        EXPECT_EQ(written, c.printed) << c.printed;
        // The returned text holds the pieces without blanks or line breaks.
        std::string compact = c.printed;
        std::erase(compact, ' ');
        EXPECT_EQ(text, compact);
    }
}

TEST(ReformExpressions, SeparatorRule) {
    struct Case {
        const char* previous;
        const char* next;
        bool blank;
    };
    const Case cases[] = {
        {"-", "-b", true},   {"+", "+", true},     {"&", "&b", true},   {"/", "*p", true},  {"/", "/", true},
        {"&&", "&b", false}, {"+", "++b", true},   {"<", "::b", true},  {":", "::b", true}, {"a", "b", true},
        {"1", ".5", true},   {"0x1e", "-2", true}, {"size", "-2", false}, {"-", "b", false}, {"<", "-b", false},
        {"*", "*", false},   {"=", "-1", false},   {")", "(", false},   {"", "-", false},   {"-", "", false},
        {"|", "|x", true},   {"<", "<", true},     {">", "=", true},    {"-", ">x", true},  {".", "5", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSrcReformer::NeedsSeparator(c.previous, c.next), c.blank) << c.previous << "|" << c.next;
    }
}

struct LayoutCase {
    const char* what;
    const char* statement;
    std::vector<std::string> lines;  // the .ref lines of the body
};

TEST(ReformExpressions, LineBreaksOfThePrinter) {
    const LayoutCase cases[] = {
        {"plain division", "    x = a / b;\n", {"x=a/b;"}},
        {"nested assignment", "    x = y = z;\n", {"x=", "y=z;"}},
        {"nested call", "    f(g(x));\n", {"f(", "g(x));", ""}},
        {"member call", "    a.f();\n", {"a.f();", ""}},
        {"member call with a call argument", "    a.f(b.g());\n", {"a.f(", "b.g());", ""}},
        {"postfix step alone", "    i++;\n", {"i++;"}},
        {"prefix step alone", "    ++i;\n", {"++i;"}},
        {"step as an operand", "    x = i++;\n", {"x=", "i++;"}},
        {"sizeof of a type", "    x = sizeof(int);\n", {"x=sizeof(int);"}},
        {"sizeof of an object", "    x = sizeof x;\n", {"x=sizeof x;"}},
        {"logical and in parentheses", "    x = (a && b);\n", {"x=(", "a", "&&b", ");"}},
        {"logical or", "    x = a || b;\n", {"x=a", "||b;"}},
        {"bit not", "    x = ~mask;\n", {"x=~mask;"}},
        {"remainder", "    x = a % b;\n", {"x=a%b;"}},
        {"subscript and member", "    x = a[i].m->n;\n", {"x=a[i].m->n;"}},
        {"comma list", "    x = 1, y = 2;\n", {"", "x=1,", "y=2;"}},
        {"cast", "    x = (long)y;\n", {"x=(long)y;"}},
        {"conditional as an operand", "    x = c ? y : z;\n", {"x=", "c", "?", "y", ":", "z", ";"}},
    };
    for (const LayoutCase& c : cases) {
        auto r = Reform(Body(c.statement));
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(BodyLines(r), c.lines) << c.what << "\n" << r.ref;
    }
}

TEST(ReformExpressions, CppExpressions) {
    const LayoutCase cases[] = {
        {"new with arguments", "    p = new T(1);\n", {"p=new T(1);"}},
        {"qualified call", "    N::f();\n", {"N::f();", ""}},
        {"stream output", "    cout << x << y;\n", {"cout<<x<<y;"}},
        // A pack expanded in place keeps its "..."; in a fold the "..." is an operand.
        {"pack expanded into a call", "    k(t...);\n", {"k(t...);", ""}},
        {"pack expanded before an argument", "    x = k(t..., 1);\n", {"x=", "k(t...,1);"}},
        {"fold expression", "    x = (t + ...);\n", {"x=(t+...);"}},
    };
    for (const LayoutCase& c : cases) {
        auto r = Reform(Body(c.statement), "t.cpp");
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(BodyLines(r), c.lines) << c.what << "\n" << r.ref;
    }
}

TEST(ReformExpressions, ExpressionOverTwoLinesKeepsTheNextLine) {
    const std::string text =
        "void f(void)\n"  // 1
        "{\n"             // 2
        "    x = a +\n"   // 3
        "        b;\n"    // 4
        "    y = 2;\n"    // 5
        "}\n";            // 6
    auto r = Reform(text);
    ASSERT_EQ(r.result, 1);
    const std::vector<std::string> lines = reform_test::Lines(r.ref);
    ASSERT_GE(lines.size(), 6u) << r.ref;
    EXPECT_EQ(lines[2], "x=a+b;");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "y=2;");  // the statement of line 5 stays on output line 5
    // Source line 3 maps to the statement's output line, line 4 to the break after it.
    EXPECT_EQ(r.lineInfo.at(1).at(3).start, 3);
    EXPECT_EQ(r.lineInfo.at(1).at(3).end, 3);
    EXPECT_EQ(r.lineInfo.at(1).at(5).start, 5);
}

TEST(ReformExpressions, LongOperatorChainIsPrintedWhole) {
    // A deep left-leaning tree: printing it must stay within the stack.
    std::string chain = "a";
    for (int i = 0; i < 3500; ++i) chain += " - -a";
    auto r = Reform(Body("    x = " + chain + ";\n"));
    ASSERT_EQ(r.result, 1);
    const std::vector<std::string> lines = BodyLines(r);
    ASSERT_EQ(lines.size(), 1u);
    std::string expected = "x=a";
    for (int i = 0; i < 3500; ++i) expected += "- -a";
    EXPECT_EQ(lines[0], expected + ";");
}

TEST(ReformExpressions, PartlyReadStatementIsCopiedAsItStands) {
    // An unexpanded macro after a string literal: the parser reads part of the statement
    // and gives no tree. The statement is copied; the walk goes on.
    auto r = Reform(Body("    snprintf (buf, sizeof (buf), \"%-10\" PRIu64, (uint64_t) size);\n    x = 1;\n"));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(BodyLines(r),
              (std::vector<std::string>{"snprintf (buf, sizeof (buf), \"%-10\" PRIu64, (uint64_t) size);", "x=1;"}))
        << r.ref;
    EXPECT_EQ(r.lineInfo.at(1).at(4).start, 4);
}

TEST(ReformExpressions, UnparsableStatementIsPassedOverToItsEnd) {
    struct Case {
        const char* body;
        int passOvers;
        int firstLine;
    };
    const Case cases[] = {
        {"    x = 1;\n    ) ] y;\n    z = 2;\n", 1, 4},
    };
    for (const Case& c : cases) {
        auto r = Reform(std::string("void f(void)\n{\n") + c.body + "}\n");
        EXPECT_EQ(r.result, 1) << c.body;
        EXPECT_EQ(r.passOvers, c.passOvers) << c.body;
        EXPECT_EQ(r.firstPassOver, c.firstLine) << c.body;
        EXPECT_THAT(r.ref, ::testing::HasSubstr("x=1;"));
        EXPECT_THAT(r.ref, ::testing::HasSubstr("z=2;"));
        ASSERT_EQ(r.functions.size(), 1u);
        EXPECT_EQ(r.ref.back(), '\n');
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
