// Object declarations, declarators, the type part of a declaration and function heads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scan_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using declscan_test::FindVar;
using declscan_test::Scan;
using declscan_test::ScanCpp;
using declscan_test::VarNames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One declaration and the parts its single record must hold. The base type, the pointer marks and
// the array bounds are kept in separate fields, so "char **pp" is the type "char" with the marks
// "**".
struct DeclaratorCase {
    const char* text;
    const char* name;
    // The words of the type are joined by single blanks, punctuation included, so "ns::Type"
    // becomes "ns :: Type" and "vector<int>" becomes "vector < int >".
    const char* typeText;
    // A reference is marked with the same "*" as a pointer: "int &ref" gives "*", and the type
    // text stays "int".
    const char* ptrMarks;
    // The bounds come last dimension first: "grid[2][3]" gives 3, then 2. Constant arithmetic is
    // worked out, so 2*4 becomes 8 and 0x10 + 1 becomes 17. A bound that has no plain value here,
    // such as N or a sizeof, stays as text, with the blanks taken out of "sizeof(long) * 2".
    std::vector<std::string> bounds;
};

TEST(DeclObjects, DeclaratorsAndTypeParts) {
    const DeclaratorCase cases[] = {
        {"int plain;", "plain", "int", "", {}},
        {"unsigned long count;", "count", "unsigned long", "", {}},
        {"char *p;", "p", "char", "*", {}},
        {"char **pp;", "pp", "char", "**", {}},
        {"struct S s1;", "s1", "struct S", "", {}},
        {"int m[2*4][N];", "m", "int", "", {"N", "8"}},
        {"int grid[2][3];", "grid", "int", "", {"3", "2"}},
        {"int (*pa)[8];", "pa", "int", "*", {"8"}},
        {"int hex[0x10 + 1];", "hex", "int", "", {"17"}},
        {"char buf[sizeof(long) * 2];", "buf", "char", "", {"sizeof(long)*2"}},
        {"const volatile int cv = 1;", "cv", "const volatile int", "", {}},
        {"ns::Type qualified;", "qualified", "ns :: Type", "", {}},
        {"vector<int> vi;", "vi", "vector < int >", "", {}},
        {"map<int, vector<int> > nested;", "nested", "map < int , vector < int > >", "", {}},
        {"int &ref = plain;", "ref", "int", "*", {}},
        {"extern int &eref;", "eref", "int", "*", {}},
    };
    for (const DeclaratorCase& c : cases) {
        auto r = ScanCpp(c.text);
        // Must stop the test when it fails, since the next line takes the first record without
        // looking.
        ASSERT_EQ(r.vars.size(), 1u) << c.text;
        const VariantData& v = r.vars[0];
        EXPECT_EQ(v.name, c.name) << c.text;
        EXPECT_EQ(v.typeText, c.typeText) << c.text;
        EXPECT_EQ(v.prefix, c.ptrMarks) << c.text;
        EXPECT_EQ(v.dimList, c.bounds) << c.text;
    }
}

TEST(DeclObjects, StaticConstArrayWithBraceInitializer) {
    auto r = Scan("static const char *names[] = { \"a\", \"b\" };\n");
    ASSERT_EQ(r.vars.size(), 1u);
    const VariantData& v = r.vars[0];
    EXPECT_TRUE(v.isStatic);
    EXPECT_TRUE(v.flagCol78);
    EXPECT_FALSE(v.isExtern);
    // Unlike extern, the words static and const stay in the type text, besides being reflected in
    // the flags.
    EXPECT_EQ(v.typeText, "static const char");
    EXPECT_EQ(v.prefix, "*");
    // "-1" is the bound of empty brackets, whose size only the initializer would tell.
    EXPECT_THAT(v.dimList, ElementsAre("-1"));
    EXPECT_TRUE(v.flagCol42);
    EXPECT_THAT(v.defaultVal, ::testing::StartsWith("{"));
    // The second string has to be there too, which shows that the comma inside the braces does not
    // end the stored initializer.
    EXPECT_THAT(v.defaultVal, ::testing::HasSubstr("\"b\""));
}

// The word extern leaves the type text wherever it stands, so "const extern int" becomes "const
// int", and it is kept as a flag on a, b and c alike.
TEST(DeclObjects, ExternIsRemovedOnceAndMarksEveryDeclarator) {
    struct Case {
        const char* text;
        const char* typeText;
        bool isExtern;
    };
    const Case cases[] = {
        {"extern int a, b, c;", "int", true},
        {"const extern int a, b, c;", "const int", true},
        {"static int a, b, c;", "static int", false},
        {"int a, b, c;", "int", false},
    };
    for (const Case& c : cases) {
        auto r = Scan(c.text);
        ASSERT_THAT(VarNames(r), ElementsAre("a", "b", "c")) << c.text;
        for (std::size_t i = 0; i < r.vars.size(); ++i) {
            EXPECT_EQ(r.vars[i].typeText, c.typeText) << c.text;
            EXPECT_EQ(r.vars[i].isExtern, c.isExtern) << c.text;
            // Ids count up from 10001 in the order of the declarators, and start there again with
            // each scan: a, b and c are 10001, 10002 and 10003 in all four cases.
            EXPECT_EQ(r.vars[i].id, 10001 + static_cast<int>(i)) << c.text;
        }
    }
}

TEST(DeclObjects, DeclarationsThatGiveNoRecord) {
    const char* texts[] = {
        "int f(int);",
        "int (*fp)(int);",
        "void (*handlers[4])(void);",
        "x = y;",
        "f(x);",
        "typedef int;",
    };
    for (const char* text : texts) {
        // The extra declaration on the next line proves that the scanner skipped just the one
        // statement. An empty result alone could also mean that it had stopped reading.
        auto r = Scan(std::string(text) + "\nint after;\n");
        EXPECT_THAT(VarNames(r), ElementsAre("after")) << text;
    }
}

TEST(DeclObjects, BitFieldsInAStruct) {
    auto r = Scan("struct B { unsigned f : 3, g : 2; int h; };\n");
    // Of the list "f : 3, g : 2" the first name alone gives a record, and the scan picks up again
    // at h.
    ASSERT_THAT(VarNames(r), ElementsAre("f", "h"));
    const VariantData& f = r.vars[0];
    EXPECT_TRUE(f.flagCol42);
    // The width 3 is not taken for a default value.
    EXPECT_EQ(f.defaultVal, "");
    EXPECT_EQ(f.prefix, "");
    EXPECT_EQ(f.typeText, "unsigned");
    EXPECT_EQ(f.kind, 11);
    EXPECT_EQ(f.ownerTypeId, 1);
    EXPECT_EQ(f.intCol24, 2);  // file scope and struct body on the scope stack
    EXPECT_EQ(r.vars[1].kind, 11);
}

// The kind of a namespace member depends on what was declared before it: 1 after a variable, 2
// once a function has been declared, even if a variable came first.
TEST(DeclObjects, NamespaceMembersTakeTheCurrentVariableKind) {
    struct Case {
        const char* text;
        int kind;
    };
    const Case cases[] = {
        {"int g;\nnamespace N { int a; }\n", 1},
        {"void f(void);\nnamespace N { int a; }\n", 2},
        {"int g;\nvoid f(void);\nnamespace N { int a; }\n", 2},
    };
    for (const Case& c : cases) {
        auto r = ScanCpp(c.text);
        const VariantData* a = FindVar(r, "a");
        ASSERT_NE(a, nullptr) << c.text;
        EXPECT_EQ(a->kind, c.kind) << c.text;
    }
}

TEST(DeclObjects, LocalsOfInlineFunctions) {
    // After the nested struct the in-struct flag is clear, so the member function's body is
    // walked: a local with an initializer is recorded, one without is not.
    auto r = ScanCpp(
        "struct Outer {\n"
        "  struct Inner { int q; } in;\n"
        "  void f() { int none; int some = 4; }\n"
        "};\n");
    EXPECT_THAT(VarNames(r), ElementsAre("q", "in", "some"));
    const VariantData* some = FindVar(r, "some");
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(some->kind, 3);
    EXPECT_EQ(some->funSeq, 1);
    EXPECT_EQ(some->defaultVal, "4");

    // Directly in a struct, an inline member function's body is passed over unread.
    auto t = ScanCpp("struct T { void g() { int z = 1; } int after; };\n");
    // The local z has an initializer and would be recorded if the body were walked, so its absence
    // shows that the body was skipped.
    EXPECT_THAT(VarNames(t), ElementsAre("after"));
}

TEST(DeclFunctions, HeadsEndWhereTheWalkerGoesOn) {
    struct Case {
        const char* what;
        const char* text;
        // The line on which "after" must be found. A head broken over two lines puts it on 3;
        // losing count inside the parameter list would show up here.
        int afterLine;
    };
    const Case cases[] = {
        {"two lines of parameters", "int f(int a,\n int b);\nint after;\n", 3},
        {"pointer-to-function parameter", "void g(int (*cb)(int), int n);\nint after;\n", 2},
        {"void list", "void h(void);\nint after;\n", 2},
        {"empty list", "void k();\nint after;\n", 2},
        {"template argument in a parameter", "void t(vector<int> v, map<int, int> m);\nint after;\n", 2},
        {"comparison in a default argument", "void c(bool b = 1 < 2);\nint after;\n", 2},
        {"prototype with a trailing word", "int proto(int) UNKNOWN_MACRO;\nint after;\n", 2},
    };
    for (const Case& c : cases) {
        for (int kind : {100, 101}) {
            auto r = Scan(c.text, kind);
            const VariantData* after = FindVar(r, "after");
            ASSERT_NE(after, nullptr) << c.what << " in " << kind;
            EXPECT_EQ(after->intCol18, c.afterLine) << c.what << " in " << kind;
            // Parameter names such as a, cb and m must not turn up as variables of their own.
            EXPECT_THAT(VarNames(r), ElementsAre("after")) << c.what << " in " << kind;
        }
    }
}

TEST(DeclFunctions, MemberFunctionHeads) {
    auto r = ScanCpp(
        "class C {\n"
        "  virtual void f() = 0;\n"
        "  virtual int g() const;\n"
        "  int m;\n"
        "  virtual void h() const = 0;\n"
        "  int n;\n"
        "public:\n"
        "  int operator()(int a) const;\n"
        "  void* operator new[](unsigned long n);\n"
        "  bool operator==(const C& o) const;\n"
        "  int tail;\n"
        "};\n");
    // A data member follows each group of function heads, so a head read too far, for instance
    // past "= 0" or an operator's brackets, would swallow m, n or tail.
    ASSERT_THAT(VarNames(r), ElementsAre("m", "n", "tail"));
    EXPECT_EQ(r.vars[0].kind, 6);
    EXPECT_EQ(r.vars[1].kind, 6);
    // The kind follows the access in force: m and n stand before the public label and are 6, tail
    // stands after it and is 5.
    EXPECT_EQ(r.vars[2].kind, 5);
    for (const VariantData& v : r.vars) EXPECT_EQ(v.ownerTypeId, -1) << v.name;
}

TEST(DeclFunctions, OldStyleDefinitionKeepsItsBody) {
    auto r = Scan("int kr(a, b) int a; char *b; { struct KS { int k; } ks = {1}; return 0; }\nint after;\n");
    // KS is declared inside the function body, so finding it shows that the parameter declarations
    // before the brace were not mistaken for the end of the function.
    ASSERT_EQ(r.structs.size(), 1u);
    EXPECT_EQ(r.structs[0].typeName, "KS");
    EXPECT_EQ(r.structs[0].namespaceId, -1);
    EXPECT_NE(FindVar(r, "after"), nullptr);
    EXPECT_EQ(FindVar(r, "after")->funSeq, 0);
    // Both this and the function number are back at 0, so nothing of the body's scope is left on
    // the declaration after it.
    EXPECT_EQ(FindVar(r, "after")->intCol24, 0);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
