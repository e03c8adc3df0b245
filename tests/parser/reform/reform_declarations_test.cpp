// The declaration walker, function and object declarations and function definition
// heads: the .ref text they write and the names, words and lines they record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Function;
using reform_test::Lines;
using reform_test::Reform;
using ::testing::ElementsAre;

// Feeds declarations and function definitions to the reformatter and compares the .ref lines with
// the function records it collects. Definitions are expected to leave a record with name, return
// type words, parameters and line range, while prototypes and object declarations leave none. Two
// tables cover heads and plain declarations, and the remaining tests check that the walk survives
// cut-off text and finds the next function after an unusual declaration. Line numbers in the
// records count source lines, whereas positions in Lines count .ref lines, and the two drift apart
// once a source line is split.
TEST(ReformDeclarations, SmallCFile) {
    const std::string text =
        "int counter = 0; static int table[3];\n"  // 1
        "int add(int a, int b);\n"                 // 2
        "\n"                                       // 3
        "int add(int a, int b) {\n"                // 4
        "    return a + b;\n"                      // 5
        "}\n"                                      // 6
        "static int old_style(a, b)\n"             // 7
        "int a;\n"                                 // 8
        "char *b;\n"                               // 9
        "{\n"                                      // 10
        "    return a;\n"                          // 11
        "}\n"                                      // 12
        "extern \"C\" { int f(void); }\n";         // 13
    auto r = Reform(text);
    EXPECT_EQ(r.result, 1);
    EXPECT_THAT(Lines(r.ref), ElementsAre("int counter=0; ", "static int table[3];", "int add(int a, int b);", "",
                                          "int add(int a, int b) ", "{", "return a+b;", "}",
                                          "static int old_style(a, b)", "int a;", "char *b;", "{", "return a;", "}",
                                          "extern  \"C\" { int f(void); ", "}", ""));
    // Two, not four: neither add's prototype nor the f declared in the linkage block counts as a
    // function.
    ASSERT_EQ(r.functions.size(), 2u);
    const FunNameData& add = r.functions[0];
    EXPECT_EQ(add.ordinal, 1);
    EXPECT_EQ(add.name, "add");
    EXPECT_EQ(add.text2, "int");
    EXPECT_EQ(add.intCol6, 2);
    // First and last source line of the definition, from the head to the closing brace.
    EXPECT_EQ(add.spareInt1, 4);
    EXPECT_EQ(add.spareInt2, 6);
    EXPECT_EQ(add.intCol18, 1);
    const FunNameData& old = r.functions[1];
    EXPECT_EQ(old.ordinal, 2);
    EXPECT_EQ(old.name, "old_style");
    EXPECT_EQ(old.text2, "static int");
    EXPECT_EQ(old.spareInt1, 7);
    EXPECT_EQ(old.spareInt2, 12);
    // The names come from the list in the parentheses, the types from the declarations between the
    // head and the brace. "char *b;" is split into the type "char" and the prefix "*".
    ASSERT_EQ(old.params.size(), 2u);
    EXPECT_EQ(old.params[0].name, "a");
    EXPECT_EQ(old.params[0].typeText, "int");
    EXPECT_EQ(old.params[1].name, "b");
    EXPECT_EQ(old.params[1].typeText, "char");
    EXPECT_EQ(old.params[1].prefix, "*");
}

struct HeadCase {
    const char* text;
    const char* file;
    // Recorded without its qualifiers: "A::A" gives "A" and "A::~A" gives "~A". An operator is
    // recorded by its symbol alone, "==" for operator==.
    const char* name;
    // Compared with the record's text2, the return type. It is empty for a constructor or
    // destructor, and leaves out virtual.
    const char* words;
    // Ends in a blank when the brace followed on the same source line, and without one when the
    // brace stood on the next line.
    const char* firstLine;  // the first .ref line
};

// The file name matters: the same inline function records "int" as t.cpp but "inline int" as t.c,
// with the same .ref line. Behind static, inline is dropped from both the record and the .ref.
TEST(ReformDeclarations, FunctionHeads) {
    const HeadCase cases[] = {
        {"inline int max(int a, int b) {}\n", "t.cpp", "max", "int", "inline int max(int a, int b) "},
        {"inline int max(int a, int b) {}\n", "t.c", "max", "inline int", "inline int max(int a, int b) "},
        {"static inline int f(void) {}\n", "t.c", "f", "static int", "static int f(void) "},
        {"static inline __attribute__((always_inline)) int f(void) {}\n", "t.c", "f", "static int",
         "static int f(void) "},
        {"A::A(int n) : m(n) {}\n", "t.cpp", "A", "", "A::A(int n) : m(n) "},
        {"virtual void A::g() const {}\n", "t.cpp", "g", "void", "virtual void A::g() const "},
        {"A::~A() {}\n", "t.cpp", "~A", "", "A::~A() "},
        // The outer qualifiers are no part of the return type.
        {"int Outer::Inner::h() {}\n", "t.cpp", "h", "int", "int Outer::Inner::h() "},
        {"int ns::Outer::Inner::h() {}\n", "t.cpp", "h", "int", "int ns::Outer::Inner::h() "},
        {"bool operator==(const A &a, const A &b) {}\n", "t.cpp", "==", "bool", "bool operator==(const A &a, const A &b) "},
        // A function returning a pointer to an array: its head ends before the brace, as any
        // other head does, and the return type has no stray bracket.
        {"int (*ap(int n))[10] {}\n", "t.c", "ap", "int (*) [10]", "int (*ap(int n))[10] "},
        {"int (*ap0())[10] {}\n", "t.c", "ap0", "int (*) [10]", "int (*ap0())[10] "},
        {"int onnext(void)\n{\n}\n", "t.c", "onnext", "int", "int onnext(void)"},
        {"int commented(void) /* c */ {\n}\n", "t.c", "commented", "int", "int commented(void) /*  c */ {"},
    };
    for (const HeadCase& c : cases) {
        auto r = Reform(c.text, c.file);
        EXPECT_EQ(r.result, 1) << c.text;
        // Has to be an ASSERT, since the checks below index the first record.
        ASSERT_EQ(r.functions.size(), 1u) << c.text;
        EXPECT_EQ(r.functions[0].name, c.name) << c.text;
        EXPECT_EQ(r.functions[0].text2, c.words) << c.text;
        ASSERT_FALSE(Lines(r.ref).empty());
        EXPECT_EQ(Lines(r.ref)[0], c.firstLine) << c.text;
    }
}

struct DeclCase {
    const char* what;
    const char* text;
    const char* file;
    std::vector<std::string> lines;
};

// Mostly blanks change, but some tokens go: "int (f)(int);" loses the parentheses around the name,
// and __declspec(dllimport) is dropped. The second ';' after the function pointer leaves an empty
// line in its place.
TEST(ReformDeclarations, DeclarationsWrittenAsTheyStand) {
    const DeclCase cases[] = {
        {"prototype", "int f(int);\nint x;\n", "t.c", {"int f(int);", "int x;"}},
        {"two prototypes", "int f(int), *g(char c);\n", "t.c", {"int f(int), *g(char c);"}},
        {"parenthesised name", "int (f)(int);\n", "t.c", {"int f(int);"}},
        {"declspec", "__declspec(dllimport) int f(int);\n", "t.c", {"int f(int);"}},
        {"pure virtual", "virtual int f() = 0;\n", "t.cpp", {"virtual int f() = 0;"}},
        {"const member", "int f() const;\n", "t.cpp", {"int f() const;"}},
        {"pointer to function, second ';' dropped", "int (*fp)(int);;\nint y;\n", "t.c", {"int (*fp)(int);", "", "int y;"}},
        {"stray tokens", ";\n}\n", "t.c", {";", "}"}},
        {"access label", "public:\n", "t.cpp", {"public:"}},
        {"using", "using namespace std;\n", "t.cpp", {"using namespace std;"}},
        {"array with initialiser", "int a[] = { 1, 2 };\n", "t.c", {"int a[]={ 1,2};"}},
        {"struct without body", "struct S *p;\nstruct S;\n", "t.c", {"struct S *p;", "struct S;"}},
        {"empty linkage block", "extern \"C\" {}\nint z;\n", "t.c", {"extern  \"C\" {}", "int z;"}},
        {"linkage declaration", "extern \"C\" int g(void);\n", "t.c", {"extern  \"C\" int g(void);"}},
    };
    for (const DeclCase& c : cases) {
        auto r = Reform(c.text, c.file);
        EXPECT_EQ(r.result, 1) << c.what;
        std::vector<std::string> lines = Lines(r.ref);
        lines.pop_back();  // the final line break's empty line
        EXPECT_EQ(lines, c.lines) << c.what;
        // None of these has a body, so even the prototypes and the const member must leave no
        // function record.
        EXPECT_TRUE(r.functions.empty()) << c.what;
    }
}

// Each text stops inside a construct: a parameter list, a body, a linkage block, an initialiser, a
// destructor name. What is checked is that the walk comes to an end and the .ref still closes with
// a line break.
TEST(ReformDeclarations, TruncatedDeclarationsEndTheWalk) {
    const char* const texts[] = {
        "int f(int a", "int f(int a) {", "int f(int a) { if (a", "extern \"C\" {", "extern \"C\"",
        "int f(a, b) int a;", "int f(", "struct S { int a;", "int x = {", "public", "A::~", "int (*f(int n))[",
    };
    for (const char* text : texts) {
        auto r = Reform(text);
        EXPECT_EQ(r.ref.substr(r.ref.size() - 1), "\n") << text;
    }
}

TEST(ReformDeclarations, AttributeAfterAPrototypeTakesNoBody) {
    auto r = Reform("static void crash(int) __attribute__((noreturn));\nint h(void)\n{\n}\n");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.functions.size(), 1u);
    EXPECT_EQ(r.functions[0].name, "h");
    EXPECT_EQ(r.functions[0].spareInt1, 2);
    EXPECT_EQ(Lines(r.ref)[1], "int h(void)");
}

// An unknown word after the ')' looks like the start of an old-style parameter declaration. The
// function behind it really is old-style, so the two must be told apart: NORETURN ends with the
// prototype's ';', while "int a;" belongs to h.
TEST(ReformDeclarations, UnexpandedMacroAfterAPrototypeTakesNoBody) {
    auto r = Reform("void fatal(const char *) NORETURN;\nint h(a)\nint a;\n{\n}\n");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.functions.size(), 1u);
    EXPECT_EQ(r.functions[0].name, "h");
    EXPECT_EQ(r.functions[0].spareInt1, 2);
    EXPECT_EQ(Lines(r.ref)[0], "void fatal(const char *) NORETURN;");
}

// A handler with no try and outside a function has to be walked over with its block and leave no
// record, so that f is still found as the first function.
TEST(ReformDeclarations, CatchAtDeclarationLevelDoesNotStopTheWalk) {
    auto r = Reform("catch (...) { }\nint f(void) { return 0; }\n", "t.cpp");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.functions.size(), 1u);
    EXPECT_EQ(r.functions[0].name, "f");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
