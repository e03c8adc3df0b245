// The statement dispatcher, block layout and function bodies: the .ref lines of a body's
// statements and the function records of the definitions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Lines;
using reform_test::Reform;

// One row of a layout table. A row fails with its what text in the message, so that text should be
// unique within a table.
struct BodyCase {
    const char* what;
    const char* body;  // the statements of "void f(void)\n{\n" BODY "}\n"
    std::vector<std::string> lines;  // the .ref lines between "{" and "}"
};

// A break that the reformatter puts inside a source line usually leaves the blank before it:
// "break; continue;" gives "break; " and "continue;", while a line that already ended in the
// source has no trailing blank. A lone ';' is an exception and loses the blank. A one-line block
// also gets an empty line before its '}', and a single statement under if gets braces of its own.
TEST(ReformStatements, BodyLayout) {
    const BodyCase cases[] = {
        {"block on one line", "    { x = 1; }\n", {"{ ", "x=1; ", "", "}"}},
        {"block over lines", "    {\n        x = 1;\n    }\n", {"{", "x=1;", "}"}},
        {"block followed by code", "    { x; } y;\n", {"{ ", "x; ", "", "} ", "y;"}},
        {"label and statement", "again: x = 1;\n", {"again: ", "x=1;"}},
        {"label alone", "again:\n    x = 1;\n", {"again:", "x=1;"}},
        {"qualified name is no label", "    A::b = 1;\n", {"A::b=1;"}},
        {"empty statements", "    ; x;\n    ; // c\n", {";", "x;", ";", "// c"}},
        {"simple keyword statements", "    break; continue;\n", {"break; ", "continue;"}},
        {"local struct without body", "    struct S *p;\n", {"struct S *p;"}},
        {"static const prefixes", "    static const int k = 1;\n", {"static const int k=1;"}},
        {"asm block", "    _asm { mov ax, 1 }\n", {"_asm { mov ax, 1 }"}},
        {"asm without block", "    _asm nop\n", {"_asm nop"}},
        {"control statements laid out", "    if (a) b(); else { c(); }\n",
         {"if (a) ", "{", "b(); ", "}", "else ", "{ ", "c(); ", "", "}"}},
    };
    for (const BodyCase& c : cases) {
        auto r = Reform(std::string("void f(void)\n{\n") + c.body + "}\n");
        EXPECT_EQ(r.result, 1) << c.what;
        std::vector<std::string> lines = Lines(r.ref);
        // With fewer than four lines, begin() + 2 would pass end() - 2 and the range would be
        // invalid. The four are the head and '{' in front, and the closing '}' with the line after
        // it at the back.
        ASSERT_GE(lines.size(), 4u) << c.what;
        std::vector<std::string> inner(lines.begin() + 2, lines.end() - 2);
        EXPECT_EQ(inner, c.lines) << c.what << "\n" << r.ref;
        ASSERT_EQ(r.functions.size(), 1u) << c.what;
    }
}

TEST(ReformStatements, FunctionRecords) {
    const std::string text =
        "int one(int a) { return a; }\n"  // 1
        "\n"                              // 2
        "static char *two(void)\n"        // 3
        "{\n"                             // 4
        "    { { } }\n"                   // 5
        "    return 0;\n"                 // 6
        "}\n";                            // 7
    auto r = Reform(text);
    ASSERT_EQ(r.result, 1);
    ASSERT_EQ(r.functions.size(), 2u);
    const FunNameData& one = r.functions[0];
    const FunNameData& two = r.functions[1];
    EXPECT_EQ(one.ordinal, 1);
    EXPECT_EQ(two.ordinal, 2);
    EXPECT_EQ(one.name, "one");
    EXPECT_EQ(two.name, "two");
    EXPECT_EQ(two.text2, "static char *");
    EXPECT_EQ(one.spareInt1, 1);
    EXPECT_EQ(one.spareInt2, 1);
    EXPECT_EQ(two.spareInt1, 3);
    EXPECT_EQ(two.spareInt2, 7);
    EXPECT_EQ(one.intCol18, 1);
    EXPECT_EQ(one.spareInt4, -1);
    EXPECT_EQ(one.spareInt5, 0);
    EXPECT_EQ(one.paramTypes, (std::vector<std::string>{"int"}));
    EXPECT_TRUE(r.braces.empty());
    std::vector<std::string> lines = Lines(r.ref);
    EXPECT_EQ(lines[0], "int one(int a) ");
    EXPECT_EQ(lines[1], "{ ");  // the body starts on the head's line: a line break after '{'
    EXPECT_EQ(lines[2], "return a; ");
}

// Input may stop at any of these points inside a body, and the function already begun must still
// be recorded. The result code is not compared here, only the number of records and the end of the
// text.
TEST(ReformStatements, TruncatedBodiesAndStrayClosers) {
    struct Case {
        const char* text;
        std::size_t functions;
    };
    const Case cases[] = {
        {"int f(void) { x = 1;", 1},
        {"int f(void) { { {", 1},
        {"int f(void) { a: ", 1},
        // A statement the expression parser cannot read is passed over: g is read after it.
        {"int f(void) { ) ] x; }\nint g(void) { }\n", 2},
        {"int f(void) { static", 1},
        {"int f(void) { _asm {", 1},
        {"int f(void) { ;", 1},
    };
    for (const Case& c : cases) {
        auto r = Reform(c.text);
        EXPECT_EQ(r.functions.size(), c.functions) << c.text;
        EXPECT_EQ(r.ref.back(), '\n') << c.text;
    }
}

// Unlike ordinary statements, these keep their inner spacing: "int t = 1" stays as it is, where
// BodyLayout expects "int k=1".
TEST(ReformStatements, StatementExpressionsAreCopiedAsTheyStand) {
    // The tokens as they stand; a ';' with more text behind it on its line ends the line.
    const BodyCase cases[] = {
        {"assigned", "    r = ({ int t = 1; t + 1; });\n", {"r = ({ int t = 1; ", "t + 1; ", "});"}},
        {"as a statement", "    ({ g(); });\n", {"({ g(); ", "});"}},
        {"in a declaration", "    int v = ({ int t = 2; t; });\n", {"int v = ({ int t = 2; ", "t; ", "});"}},
        {"over lines", "    r = ({\n        g();\n        1;\n    });\n", {"r = ({", "g();", "1;", "});"}},
    };
    for (const BodyCase& c : cases) {
        auto r = Reform(std::string("void f(void)\n{\n") + c.body + "}\n");
        EXPECT_EQ(r.result, 1) << c.what;
        std::vector<std::string> lines = Lines(r.ref);
        ASSERT_GE(lines.size(), 4u) << c.what;
        std::vector<std::string> inner(lines.begin() + 2, lines.end() - 2);
        EXPECT_EQ(inner, c.lines) << c.what << "\n" << r.ref;
        // The record is indexed next, so it must exist. The two line breaks put before the body
        // stand for the head and '{': a body of one line gives 3 lines, plus 1 makes 4, the line
        // of the closing '}'. The four-line body gives 7.
        ASSERT_EQ(r.functions.size(), 1u) << c.what;
        // The function ends on its own '}' line: no line was lost or added.
        EXPECT_EQ(r.functions[0].spareInt2, static_cast<int>(Lines(std::string("\n\n") + c.body).size()) + 1)
            << c.what;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
