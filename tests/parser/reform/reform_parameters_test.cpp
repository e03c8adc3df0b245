// Parameter lists, old-style parameter declarations and parameter declarators: the
// FunNameData fields and VariantData records they give, and the list written unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Lines;
using reform_test::Reform;

// What one VariantData record should hold: name, typeText and prefix, in that order. For "char *b"
// these are "b", "char" and "*". A pack has empty marks, because its '*' or '&' stays inside the
// type text.
struct Param {
    std::string name;
    std::string type;
    std::string marks;
};

// One definition head and the records it should give. The defaults count is compared with
// intCol12; ellipsis is true for a C-style "..." that ends the list, not for a parameter pack.
struct ParamCase {
    const char* head;  // a definition with an empty body follows
    const char* file;
    std::vector<Param> params;
    int defaults;
    bool ellipsis;
};

// The cases fix how unnamed and function-pointer parameters are recorded. A function pointer gets
// the fixed name qk_pointertofun, whatever it was called. Without a name, the last word of the
// type takes its place: "unsigned long" gives name "long" and type "unsigned", and a lone "int"
// leaves the type empty. When a '*' comes last, as in "char *", the name is oskavi_tempvar. Both
// "(void)" and "()" give no records.
TEST(ReformParameters, RecordsOfParameterLists) {
    const ParamCase cases[] = {
        {"int f(int a, char *b)", "t.c", {{"a", "int", ""}, {"b", "char", "*"}}, 0, false},
        {"int f(const char *fmt, ...)", "t.c", {{"fmt", "char", "*"}}, 0, true},
        {"void f(int (*cb)(int), int n)", "t.c", {{"qk_pointertofun", "pointer_to_fun", ""}, {"n", "int", ""}}, 0, false},
        {"void f(void (*)(int))", "t.c", {{"qk_pointertofun", "pointer_to_fun", ""}}, 0, false},
        {"void f(int (*)(int, char *), int (*)(void))", "t.c",
         {{"qk_pointertofun", "pointer_to_fun", ""}, {"qk_pointertofun", "pointer_to_fun", ""}}, 0, false},
        // A nested declarator is one parameter, however many groups it has.
        {"void f(void (*(*cb)(int))(void), int n)", "t.c", {{"qk_pointertofun", "pointer_to_fun", ""}, {"n", "int", ""}},
         0, false},
        {"void f(int)", "t.c", {{"int", "", ""}}, 0, false},
        {"void f(char *, unsigned long)", "t.c", {{"oskavi_tempvar", "char", "*"}, {"long", "unsigned", ""}}, 0, false},
        {"void f(void)", "t.c", {}, 0, false},
        {"void f()", "t.c", {}, 0, false},
        {"void f(int a[10][20], int b[])", "t.c", {{"a", "int", ""}, {"b", "int", ""}}, 0, false},
        {"void f(std::map<int, int> m, int k)", "t.cpp", {{"m", "std :: map < int , int >", ""}, {"k", "int", ""}}, 0,
         false},
        {"void f(int n = 5, const T &r = T())", "t.cpp", {{"n", "int", ""}, {"r", "const T", "&"}}, 2, false},
        {"void g(void (*cb)(int) = 0, int m)", "t.cpp", {{"qk_pointertofun", "pointer_to_fun", ""}, {"m", "int", ""}}, 0,
         false},
        // A parameter pack keeps its '...' last in the type, with the '*' or '&' before it;
        // its 'const', as any parameter's without a default, is the record's const flag.
        {"void f(int n, T... rest)", "t.cpp", {{"n", "int", ""}, {"rest", "T ...", ""}}, 0, false},
        {"void f(const T&... t)", "t.cpp", {{"t", "T & ...", ""}}, 0, false},
        {"void f(T&&... t)", "t.cpp", {{"t", "T && ...", ""}}, 0, false},
        {"void f(T*... t)", "t.cpp", {{"t", "T * ...", ""}}, 0, false},
    };
    // A failed ASSERT leaves the whole test, so later cases do not run; a failed EXPECT lets them
    // go on. The size checks are ASSERTs because the indexing after them relies on them.
    for (const ParamCase& c : cases) {
        const std::string text = std::string(c.head) + "\n{\n}\n";
        auto r = Reform(text, c.file);
        EXPECT_EQ(r.result, 1) << c.head;
        ASSERT_EQ(r.functions.size(), 1u) << c.head;
        const FunNameData& f = r.functions[0];
        EXPECT_EQ(Lines(r.ref)[0], c.head) << "the list is written unchanged";
        ASSERT_EQ(f.params.size(), c.params.size()) << c.head;
        // The stored count, the records and the type texts must agree in number, so "(int a, char
        // *b)" needs 2 in all three places.
        EXPECT_EQ(f.intCol6, static_cast<int>(c.params.size())) << c.head;
        EXPECT_EQ(f.paramTypes.size(), c.params.size()) << c.head;
        EXPECT_EQ(f.intCol12, c.defaults) << c.head;
        EXPECT_EQ(f.spareFlag, c.ellipsis) << c.head;
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(f.params[i].name, c.params[i].name) << c.head << " #" << i;
            EXPECT_EQ(f.params[i].typeText, c.params[i].type) << c.head << " #" << i;
            EXPECT_EQ(f.params[i].prefix, c.params[i].marks) << c.head << " #" << i;
            EXPECT_EQ(f.params[i].kind, 2) << c.head;
            // Each text defines a single function, so every parameter belongs to function 1.
            EXPECT_EQ(f.params[i].funSeq, 1) << c.head;
        }
    }
}

// One head that mixes a const pointer, a two-dimensional array, an array without a size and a
// default value, to check fields the table above leaves out.
TEST(ReformParameters, DeclaratorFields) {
    auto r = Reform("void f(const char *s, int a[10][20], int b[], int n = 5) {}\n", "t.cpp");
    ASSERT_EQ(r.functions.size(), 1u);
    const std::vector<VariantData>& p = r.functions[0].params;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_TRUE(p[0].flagCol78);
    EXPECT_EQ(p[0].typeText, "char");
    // Dimensions are listed from the last to the first: a[10][20] gives "20", then "10".
    EXPECT_EQ(p[1].dimList, (std::vector<std::string>{"20", "10"}));
    // Empty brackets still count as a dimension, recorded as "-1".
    EXPECT_EQ(p[2].dimList, (std::vector<std::string>{"-1"}));
    // flagCol42 is set for the parameter with a default, and the text after the '=' is kept in
    // defaultVal.
    EXPECT_TRUE(p[3].flagCol42);
    EXPECT_EQ(p[3].defaultVal, "5");
    EXPECT_EQ(p[3].intCol30, 0);
    EXPECT_EQ(p[0].intCol24, 1);
    // Numbered in the order the parameters end.
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].id, static_cast<int>(i) + 1);
    // The type text and the marks are joined here with a blank: "char" and "*" give "char *".
    EXPECT_EQ(r.functions[0].paramTypes[0], "char *");
}

// 'const' leaves the type text of a parameter without a default for the const flag, a
// pack's as a plain one's; the function's parameter type is written from what remains.
TEST(ReformParameters, ConstOfAParameterIsItsFlag) {
    struct Case {
        const char* head;
        const char* type;
        bool isConst;
        const char* paramType;
    };
    const Case cases[] = {
        {"void f(const char *s)", "char", true, "char *"},
        {"void f(char *s)", "char", false, "char *"},
        {"void f(const int n)", "int", true, "int"},
        {"void f(const T&... t)", "T & ...", true, "T & ..."},
        {"void f(T&... t)", "T & ...", false, "T & ..."},
        {"void f(const T*... t)", "T * ...", true, "T * ..."},
    };
    for (const Case& c : cases) {
        auto r = Reform(std::string(c.head) + " {}\n", "t.cpp");
        ASSERT_EQ(r.functions.size(), 1u) << c.head;
        const FunNameData& f = r.functions[0];
        ASSERT_EQ(f.params.size(), 1u) << c.head;
        EXPECT_EQ(f.params[0].typeText, c.type) << c.head;
        // The flag is the one place the record still shows the const: "const int n" and "int n"
        // would both have the type text "int".
        EXPECT_EQ(f.params[0].flagCol78, c.isConst) << c.head;
        ASSERT_EQ(f.paramTypes.size(), 1u) << c.head;
        // For a plain pointer this text adds the marks to the type, "char" becoming "char *"; for
        // a pack the type already holds them, so both texts are the same.
        EXPECT_EQ(f.paramTypes[0], c.paramType) << c.head;
    }
}

// Records follow the order of the names in the parentheses, not of the declarations: "int f(a, b)
// int b; char *a;" gives a before b. A name without a declaration, such as b in the second case,
// gets no record.
TEST(ReformParameters, OldStyleDeclarations) {
    struct Case {
        const char* text;
        std::vector<Param> params;
        std::vector<std::string> refLines;
    };
    // A '*' belongs to its own declarator, so "char *a, b;" marks a and leaves b plain.
    // Declarations on the head's line stay there up to the first ';', and the next one starts a
    // new .ref line; a list of names is written without the blank after its comma.
    const Case cases[] = {
        {"int f(a, b) int b; char *a; {\n}\n",
         {{"a", "char", "*"}, {"b", "int", ""}},
         {"int f(a, b) int b; ", "char *a; ", "{", "}"}},
        {"int f(a, b) int a; {\n}\n", {{"a", "int", ""}}, {"int f(a, b) int a; ", "{", "}"}},
        {"int f(cmp, n)\nint (*cmp)();\nint n;\n{\n}\n", {{"n", "int", ""}}, {"int f(cmp, n)", "int (*cmp)();", "int n;", "{", "}"}},
        {"int f(a, b)\nregister a, b;\n{\n}\n", {{"a", "register", ""}, {"b", "register", ""}}, {"int f(a, b)", "register a,b;", "{", "}"}},
        {"int f(a, b)\nchar *a, b;\n{\n}\n", {{"a", "char", "*"}, {"b", "char", ""}}, {"int f(a, b)", "char *a,b;", "{", "}"}},
    };
    for (const Case& c : cases) {
        auto r = Reform(c.text);
        EXPECT_EQ(r.result, 1) << c.text;
        ASSERT_EQ(r.functions.size(), 1u) << c.text;
        const FunNameData& f = r.functions[0];
        ASSERT_EQ(f.params.size(), c.params.size()) << c.text;
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(f.params[i].name, c.params[i].name) << c.text;
            EXPECT_EQ(f.params[i].typeText, c.params[i].type) << c.text;
            EXPECT_EQ(f.params[i].prefix, c.params[i].marks) << c.text;
        }
        std::vector<std::string> lines = Lines(r.ref);
        // Drops the empty line that ends the .ref, so the expected lines can stop at "}".
        lines.pop_back();
        EXPECT_EQ(lines, c.refLines) << c.text;
    }
}

// Each text breaks off inside a parameter list, a nested group, template arguments or an old-style
// declaration, so the closing token never comes. The walk has to stop at the end of input instead
// of waiting for it; a loop without that check would hang the test.
TEST(ReformParameters, TruncatedListsEndTheWalk) {
    const char* const texts[] = {
        "int f(int a, char *", "int f(void (*)(int", "int f(std::map<int", "int f(a, b) int", "int f(a) char *a",
        "int f(int (*cb)(int", "void f(int a) const", "int f(a) int a; char",
    };
    for (const char* text : texts) {
        auto r = Reform(text, "t.cpp");
        // Reaching this line shows that the run returned. Only some output is asked for; the
        // result code and the function records are left open for broken input.
        EXPECT_FALSE(r.ref.empty()) << text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
