// Control statements: the .ref layout of if, else, switch, case labels, while, do, for,
// return, goto, try, catch and __finally, and the records of the braces the reformatter
// added around a single controlled statement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::BodyLines;
using reform_test::Reform;

std::string Body(const std::string& statements) { return "void f(void)\n{\n" + statements + "}\n"; }

// A readable copy of the first three numbers of an AddedBraceData. In the cases below the kind
// goes with the keyword whose body was wrapped: 1 if, 42 else if, 2 else, 3 while, 4 for, 5 case
// or default, 6 do, 9 switch, 10 try, 11 catch, 34 __finally.
struct Brace {
    int kind;
    // Counts the wrapped labels of a switch (1, 2). In an else chain it counts on past the if: two
    // else ifs get 1 and 2 and the closing else 3, while an else right behind its if gets 1. try
    // and catch carry 0.
    int number;
    int line;
    bool operator==(const Brace&) const = default;
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in Brace's namespace;
// without it a failed comparison would print the records as raw bytes.
std::ostream& operator<<(std::ostream& os, const Brace& b) {
    return os << "(" << b.kind << "," << b.number << "," << b.line << ")";
}

// Keeps the order of the records, because the expected lists are compared element by element and
// the order itself is under test.
std::vector<Brace> Braces(const reform_test::Reformed& r) {
    std::vector<Brace> list;
    for (const AddedBraceData& b : r.braces) list.push_back({b[0], b[1], b[2]});
    return list;
}

struct StatementCase {
    const char* what;
    const char* statements;          // the body of f, from .ref line 3 on
    // Blanks at a line's end count. "if (a) x = 1;" gives "if (a) " with the blank that stood
    // before x, whereas a line break in that place gives "if (a)".
    std::vector<std::string> lines;  // the .ref lines of the body
    // Empty where the source already has its braces or the statement controls no body.
    std::vector<Brace> braces;       // the added-brace records
    // File name handed to Reform. The cases with try, throw or qualified types set "t.cpp"
    // instead.
    const char* name = "t.c";
};

// Uses EXPECT rather than ASSERT, so one wrong case shows its result, lines and records together
// and the rest of the table still runs.
void Check(const StatementCase& c) {
    auto r = Reform(Body(c.statements), c.name);
    EXPECT_EQ(r.result, 1) << c.what;
    EXPECT_EQ(BodyLines(r), c.lines) << c.what << "\n" << r.ref;
    EXPECT_EQ(Braces(r), c.braces) << c.what;
}

TEST(ReformControlStatements, Selection) {
    const StatementCase cases[] = {
        {"if on one line", "    if (a) x = 1;\n", {"if (a) ", "{", "x=1;", "}"}, {{1, 1, 3}}},
        {"if with a block on one line", "    if (a) { x = 1; }\n", {"if (a) ", "{ ", "x=1; ", "", "}"}, {}},
        {"if with its body on the next line", "    if (a)\n        x = 1;\n", {"if (a)", "{", "x=1;", "}"}, {{1, 1, 3}}},
        {"else chain on head lines",
         "    if (a) x = 1;\n    else if (b) x = 2;\n    else if (c) x = 3;\n    else x = 4;\n",
         {"if (a) ", "{", "x=1;", "}", "else if (b) ", "{", "x=2;", "}", "else if (c) ", "{", "x=3;", "}", "else ",
          "{", "x=4;", "}"},
         {{1, 1, 3}, {42, 1, 7}, {42, 2, 11}, {2, 3, 15}}},
        {"braced else on the else line", "    if (a) {\n    }\n    else { x = 1; }\n",
         {"if (a) ", "{", "}", "else ", "{ ", "x=1; ", "", "}"}, {}},
        {"block followed by else on its line", "    if (a) { x = 1; } else { x = 2; }\n",
         {"if (a) ", "{ ", "x=1; ", "", "} ", "else ", "{ ", "x=2; ", "", "}"}, {}},
        {"condition printed again", "    if (a == b && c) x = 1;\n", {"if (a==b", "&&c) ", "{", "x=1;", "}"},
         {{1, 1, 3}}},
    };
    for (const StatementCase& c : cases) Check(c);
}

// A label's statements are wrapped too, even when there are none: "case 1:" directly before "case
// 2:" gets an empty pair and a record. A block that reaches up to the switch's closing brace
// serves as the label's braces; with a break behind it, a second pair goes around both.
TEST(ReformControlStatements, Switch) {
    const StatementCase cases[] = {
        {"labels with statements",
         "    switch (k) {\n    case 1:\n        x = 1;\n        break;\n    default:\n        x = 2;\n    }\n",
         {"switch (k) ", "{", "case 1:", "{", "x=1;", "break;", "}", "default:", "{", "x=2;", "}", "}"},
         {{5, 1, 5}, {5, 2, 10}}},
        {"label directly followed by a label", "    switch (k) {\n    case 1:\n    case 2:\n        x = 1;\n    }\n",
         {"switch (k) ", "{", "case 1:", "{", "}", "case 2:", "{", "x=1;", "}", "}"}, {{5, 1, 5}, {5, 2, 8}}},
        {"label with a whole block", "    switch (k) {\n    case 1: {\n        x = 1;\n    }\n    }\n",
         {"switch (k) ", "{", "case 1: ", "{", "x=1;", "}", "}"}, {}},
        {"block followed by break is no whole block",
         "    switch (k) {\n    case 1: {\n        x = 1;\n    } break;\n    }\n",
         {"switch (k) ", "{", "case 1: ", "{", "{", "x=1;", "} ", "break;", "}", "}"}, {{5, 1, 5}}},
        {"default before the closing brace", "    switch (k) {\n    default:\n    }\n",
         {"switch (k) ", "{", "default:", "{", "}", "}"}, {{5, 1, 5}}},
        {"switch without braces", "    switch (k) case 1: x = 1;\n",
         {"switch (k) ", "{", "case 1: ", "{", "x=1;", "}", "}"}, {{5, 1, 5}, {9, 1, 3}}},
    };
    for (const StatementCase& c : cases) Check(c);
}

TEST(ReformControlStatements, Loops) {
    const StatementCase cases[] = {
        {"while on one line", "    while (a) x = 1;\n", {"while (a) ", "{", "x=1;", "}"}, {{3, 1, 3}}},
        {"do and while on one line", "    do x = 1; while (a);\n", {"do ", "{", "x=1; ", "}", "while (a);"},
         {{6, 1, 3}}},
        {"do with a block", "    do {\n        x = 1;\n    } while (a);\n", {"do ", "{", "x=1;", "} ", "while (a);"},
         {}},
        {"for with an empty header", "    for (;;) x = 1;\n", {"for (;", ";", ") ", "{", "x=1;", "}"}, {{4, 1, 3}}},
        {"for with three clauses", "    for (i = 0; i < n; i++) x = 1;\n",
         {"for (i=0; ", "i<n; ", "i++) ", "{", "x=1;", "}"}, {{4, 1, 3}}},
        {"for declaring its variable", "    for (int i = 0; i < n; ++i) {\n    }\n",
         {"for (int i=0; ", "i<n; ", "++i) ", "{", "}"}, {}},
        {"for without a third clause", "    for (i = 0; i < n;) x = 1;\n", {"for (i=0; ", "i<n;", ") ", "{", "x=1;", "}"},
         {{4, 1, 3}}},
        {"for declaring a variable of a qualified type", "    for (std::size_t i = 0; i < n; ++i) x = 1;\n",
         {"for (std::size_t i=0; ", "i<n; ", "++i) ", "{", "x=1;", "}"}, {{4, 1, 3}}, "t.cpp"},
        {"for declaring a pointer to a qualified type", "    for (const std::size_t *q = 0; q;) x = 1;\n",
         {"for (const std::size_t *q=0; ", "q;", ") ", "{", "x=1;", "}"}, {{4, 1, 3}}, "t.cpp"},
    };
    for (const StatementCase& c : cases) Check(c);
}

TEST(ReformControlStatements, ReturnGotoAndExceptions) {
    const StatementCase cases[] = {
        {"return without value", "    return;\n", {"return;"}, {}},
        {"return with more code behind", "    return a + b; x = 1;\n", {"return a+b; ", "x=1;"}, {}},
        {"return of a call", "    return f(x);\n", {"return f(x);"}, {}},
        {"goto", "    goto end;\nend:\n    ;\n", {"goto end;", "end:", ";"}, {}},
        {"try with its block on the keyword line", "    try {\n        x = 1;\n    }\n    catch (E &e) {\n    }\n",
         {"try ", "{", "x=1;", "}", "catch (E &e) ", "{", "}"}, {}, "t.cpp"},
        {"try and catch with single statements", "    try x = 1;\n    catch (...) x = 2;\n",
         {"try ", "{", "x=1;", "}", "catch (...) ", "{", "x=2;", "}"}, {{10, 0, 3}, {11, 0, 7}}, "t.cpp"},
        {"__try and __finally", "    if (a) x = 1; else x = 2;\n    __try {\n    }\n    __finally x = 3;\n",
         {"if (a) ", "{", "x=1; ", "}", "else ", "{", "x=2;", "}", "__try ", "{", "}", "__finally ", "{", "x=3;", "}"},
         {{1, 1, 3}, {2, 1, 7}, {34, 1, 14}}},
        {"throw", "    throw E();\n", {"throw E();"}, {}, "t.cpp"},
    };
    for (const StatementCase& c : cases) Check(c);
}

// No braces are added here, so the record lists are empty. Qualified names and template arguments
// must stay in one piece; a pointer declarator moves to a line of its own behind the type.
TEST(ReformControlStatements, LocalDeclarations) {
    const StatementCase cases[] = {
        {"built-in type words kept", "    unsigned long v = 1;\n", {"unsigned long v=1;"}, {}},
        {"pointer declarators", "    char *p = 0, *q;\n", {"char ", "*p=0,*q;"}, {}},
        {"static const prefix", "    static const int k = 1;\n", {"static const int k=1;"}, {}},
        {"qualified type", "    std::size_t n = 0;\n", {"std::size_t n=0;"}, {}, "t.cpp"},
        {"qualifier before a qualified type", "    const std::size_t m = 1;\n", {"const std::size_t m=1;"}, {},
         "t.cpp"},
        {"template type in a namespace", "    std::vector<int> v;\n", {"std::vector<int> v;"}, {}, "t.cpp"},
    };
    for (const StatementCase& c : cases) Check(c);
}

TEST(ReformControlStatements, NestedRecordsComeInnerFirst) {
    auto r = Reform(Body("    if (a) while (b) for (;;) x = 1;\n"));
    ASSERT_EQ(r.result, 1) << r.ref;
    EXPECT_EQ(Braces(r), (std::vector<Brace>{{4, 1, 7}, {3, 1, 5}, {1, 1, 3}})) << r.ref;
}

TEST(ReformControlStatements, FunctionTryBlockEnds) {
    // The walk goes on after a function-try-block and its handler, to the next function.
    auto r = Reform("void f() try { x = 1; } catch (...) { x = 2; }\nint g(void) { return 0; }\n", "t.cpp");
    EXPECT_EQ(r.result, 1) << r.ref;
    // Stops the test here when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(r.functions.empty()) << r.ref;
    EXPECT_EQ(r.functions.back().name, "g");
    EXPECT_THAT(r.ref, ::testing::HasSubstr("catch (...)"));
    EXPECT_THAT(r.ref, ::testing::HasSubstr("return 0;"));
}

TEST(ReformControlStatements, TruncatedStatementsEndTheWalk) {
    const char* texts[] = {
        "void f(void) { if (a",       "void f(void) { if (a) ",       "void f(void) { if (a) x = 1; else",
        "void f(void) { while (",     "void f(void) { do x = 1;",     "void f(void) { do { } while (a)",
        "void f(void) { for (i = 0;", "void f(void) { for (;;",       "void f(void) { switch (k) { case",
        "void f(void) { case 1",      "void f(void) { return a",      "void f(void) { try",
        "void f(void) { catch (",     "void f(void) { __finally",     "void f(void) { goto",
        "void f(void) { x = (a",
    };
    for (const char* text : texts) {
        auto r = Reform(text, "t.cpp");
        EXPECT_TRUE(r.refExists) << text;
        ASSERT_FALSE(r.ref.empty()) << text;
        EXPECT_EQ(r.ref.back(), '\n') << text;
    }
}

// Two bounds with different outcomes: 400 nested ifs make the whole run return 0, while an
// expression 3000 parentheses deep costs only its own tree and the run still returns 1.
TEST(ReformControlStatements, NestingPastTheBoundFailsCleanly) {
    std::string deepIf = "void f(void)\n{\n";
    for (int i = 0; i < 400; ++i) deepIf += "if (a)\n";
    deepIf += "x = 1;\n}\n";
    auto r = Reform(deepIf);
    EXPECT_EQ(r.result, 0);

    std::string deepParens = "void f(void)\n{\n    x = ";
    for (int i = 0; i < 3000; ++i) deepParens += "(";
    deepParens += "1";
    for (int i = 0; i < 3000; ++i) deepParens += ")";
    deepParens += ";\n}\n";
    auto p = Reform(deepParens);
    // The parser gives no tree past its bound: the statement is copied as it stands.
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(std::count(p.ref.begin(), p.ref.end(), '('), 3000 + 1);  // and f's own
}

// The ';' where the label's ':' belongs causes one pass-over, and the text is kept. Finding y=2
// afterwards shows that the walk picked up again behind the switch.
TEST(ReformControlStatements, MalformedCaseLabelIsPassedOver) {
    auto r = Reform(Body("    switch (k) {\n    case 1; x = 1;\n    }\n    y = 2;\n"));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.passOvers, 1);
    // A source line: Body puts the switch on 3 and the broken label on 4.
    EXPECT_EQ(r.firstPassOver, 4);
    EXPECT_THAT(r.ref, ::testing::HasSubstr("case 1"));
    EXPECT_THAT(r.ref, ::testing::HasSubstr("y=2;"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
