// Namespaces, templates, the declaration walker and the bodies of inline functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scan_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using declscan_test::FindVar;
using declscan_test::Scan;
using declscan_test::ScanCpp;
using declscan_test::TypedefNames;
using declscan_test::VarNames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the struct names in record order. Classes and unions have no entry in r.structs, so they
// do not show up here even when a struct is nested in them.
std::vector<std::string> StructNames(const declscan_test::ScanResult& r) {
    std::vector<std::string> names;
    for (const StructData& s : r.structs) names.push_back(s.typeName);
    return names;
}

// ---- Namespaces -----------------------------------------------------------------------

TEST(DeclNamespaces, NamespaceOrdinals) {
    // A namespace gets the next ordinal when its full path is first seen, and reopening it reuses
    // that number. A is 0, B is 1, A again is 0, and A::B is 2 because it is not the B at file
    // scope. C then takes 3 and the unnamed namespace 4. S5 gets -1 because its direct owner is
    // the class K and not C. The alias opens no scope.
    auto r = ScanCpp(
        "namespace A { struct S1 { int a; }; }\n"
        "namespace B { struct S2 { int b; }; }\n"
        "namespace A { struct S3 { int c; }; }\n"
        "namespace A { namespace B { struct S4 { int d; }; } }\n"
        "namespace C { class K { struct S5 { int e; }; }; }\n"
        "namespace { struct S6 { int f; }; }\n"
        "namespace Alias = A::B;\n"
        "struct S7 { int g; };\n"
        "namespace Empty { ; struct S8 { int h; }; }\n");
    ASSERT_THAT(StructNames(r), ElementsAre("S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"));
    // File scope also has the value 0, so S7 and the members of the first namespace cannot be told
    // apart by this number alone.
    const int expected[] = {0, 1, 0, 2, -1, 4, 0, 0};
    for (std::size_t i = 0; i < r.structs.size(); ++i) {
        EXPECT_EQ(r.structs[i].namespaceId, expected[i]) << r.structs[i].typeName;
    }
}

TEST(DeclNamespaces, TypedefsAndEnumsTakeTheNamespace) {
    // The empty X uses up ordinal 0 so that Y becomes 1, a value that differs from file scope.
    // Typedefs keep the ordinal in intCol18, enums in intCol12.
    auto r = ScanCpp("namespace X { }\nnamespace Y { typedef int T; enum E { A }; }\n");
    ASSERT_EQ(r.typedefs.size(), 1u);
    EXPECT_EQ(r.typedefs[0].intCol18, 1);
    ASSERT_EQ(r.enums.size(), 1u);
    EXPECT_EQ(r.enums[0].intCol12, 1);
}

// ---- Templates ------------------------------------------------------------------------

TEST(DeclTemplates, DeclarationUnderATemplateHeader) {
    struct Case {
        const char* text;
        const char* structName;
    };
    // The rows vary where the template header ends. In V2 the run of '>' closes three levels at
    // once, and V3 writes the same with spaces. In P the '>' inside the parentheses is a
    // comparison and must not close the header. Twice has two headers before one struct.
    const Case cases[] = {
        {"template <class T, int N> struct Arr { T data[N]; };", "Arr"},
        {"template <class T = vector<vector<int>>> struct V2 { int g; };", "V2"},
        {"template <class T = vector<vector<int> > > struct V3 { int g; };", "V3"},
        {"template <int N = (3 > 2)> struct P { int g; };", "P"},
        {"template <> struct Spec { int g; };", "Spec"},
        {"template <typename T> template <typename U> struct Twice { int g; };", "Twice"},
    };
    for (const Case& c : cases) {
        // The added variable shows that the scan went on at the right place after the struct. A
        // header closed too early or too late would lose it or change the struct list.
        auto r = ScanCpp(std::string(c.text) + "\nint after;\n");
        EXPECT_THAT(StructNames(r), ElementsAre(c.structName)) << c.text;
        EXPECT_NE(FindVar(r, "after"), nullptr) << c.text;
    }
    auto arr = ScanCpp("template <class T, int N> struct Arr { T data[N]; };\n");
    ASSERT_EQ(arr.vars.size(), 1u);
    EXPECT_EQ(arr.vars[0].name, "data");
    // The bound stays as the text N, since a template parameter has no value at this point.
    EXPECT_THAT(arr.vars[0].dimList, ElementsAre("N"));

    // Explicit instantiations and broken headers end at their ';' or brace.
    auto other = ScanCpp("template class Box<int>;\ntemplate < int x;\nstruct After { int z; };\n");
    EXPECT_THAT(StructNames(other), ElementsAre("After"));
}

// ---- Declaration walker and function bodies --------------------------------------------

TEST(DeclBodies, WhatInlineFunctionBodiesRecord) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> structs;
        std::vector<std::string> typedefs;
    };
    // The rows separate what is walked from what is skipped. Plain nested blocks and the single
    // statement of an if, else or do are walked, so their types are recorded. The braced body of
    // an if and a switch block are skipped as a whole, so Hidden is missing while Shown, after the
    // closing brace, is found.
    const Case cases[] = {
        {"local struct of a free function", "static int f(void) { struct L { int a; }; int x = 2; return x; }", {"L"}, {}},
        {"struct in a braced if body is skipped",
         "static void g(int v) { if (v) { struct Hidden { int h; }; } struct Shown { int s; }; }", {"Shown"}, {}},
        {"typedef as the single statement of an if", "static void h(int v) { if (v) typedef int T2; }", {}, {"T2"}},
        {"do with a single statement",
         "static void d(void) { do typedef int DT; while (0); typedef int AfterDo; }", {}, {"DT", "AfterDo"}},
        {"label before a statement", "static void l(void) { here: typedef int LT; }", {}, {"LT"}},
        {"switch block is skipped", "static void s(int v) { switch (v) { case 1: break; } typedef int ST; }", {}, {"ST"}},
        {"else and else if", "static void e(int v) { if (v) ; else if (v) ; else typedef int ET; }", {}, {"ET"}},
        {"loops", "static void w(int v) { while (v) v--; for (;;) break; typedef int WT; }", {}, {"WT"}},
        {"nested blocks", "static void n(void) { { { typedef int NT; } } }", {}, {"NT"}},
        {"try and catch", "static void t(void) { try { } catch (int e) { } typedef int TT; }", {}, {"TT"}},
        {"static and const before a definition", "static void c(void) { static const struct SC { int k; } sc = {1}; }",
         {"SC"}, {}},
    };
    for (const Case& c : cases) {
        auto r = ScanCpp(std::string(c.text) + "\nint after;\n");
        EXPECT_EQ(StructNames(r), c.structs) << c.what;
        EXPECT_EQ(TypedefNames(r), c.typedefs) << c.what;
        // The variable after the function shows that the state set up for the body was taken down
        // again: depth 0, no function number and the file-scope kind 1. FindVar may return null,
        // so the ASSERT has to come before the fields are read.
        const VariantData* after = FindVar(r, "after");
        ASSERT_NE(after, nullptr) << c.what;
        EXPECT_EQ(after->intCol24, 0) << c.what;  // the nesting counter is back
        EXPECT_EQ(after->funSeq, 0) << c.what;
        EXPECT_EQ(after->kind, 1) << c.what;
    }
}

TEST(DeclBodies, LocalStructOfAFreeFunction) {
    auto r = Scan("static int f(void) { struct L { int a; } l = {1}; int x = 2; return x; }\n");
    ASSERT_EQ(r.structs.size(), 1u);
    // A struct inside a function body belongs to no namespace and gets -1, not the 0 of file
    // scope.
    EXPECT_EQ(r.structs[0].namespaceId, -1);
    // No struct or union body is open around the function, so its own locals give no
    // record; the declarator after the struct body does.
    EXPECT_EQ(FindVar(r, "x"), nullptr);
    const VariantData* l = FindVar(r, "l");
    ASSERT_NE(l, nullptr);
    // Kind 3 marks the local variable, where the same declarator at file scope would have kind 1.
    // The function number is 1 because f is the first function body in the text.
    EXPECT_EQ(l->kind, 3);
    EXPECT_EQ(l->funSeq, 1);
}

// The same skipping of a braced if holds for a member function. Finding m shows that the class
// body goes on after the function's closing brace. C itself is a class and adds no struct record.
TEST(DeclBodies, MemberFunctionInClassWithBracedIf) {
    auto r = ScanCpp(
        "class C {\n"
        "  void f() { if (1) { struct Hidden { int h; }; } struct Shown { int s; }; }\n"
        "  int m;\n"
        "};\n");
    EXPECT_THAT(StructNames(r), ElementsAre("Shown"));
    EXPECT_NE(FindVar(r, "m"), nullptr);
}

TEST(DeclBodies, MapMacrosAtDeclarationLevelAreSkipped) {
    // None of these macro lines ends in ';'. If they were skipped like an ordinary statement, up
    // to the next ';', the skip would swallow the declaration of after.
    auto r = ScanCpp(
        "DECLARE_MESSAGE_MAP()\n"
        "BEGIN_MESSAGE_MAP(CView, CBase)\n"
        "  ON_WM_PAINT()\n"
        "END_MESSAGE_MAP()\n"
        "int after;\n");
    EXPECT_THAT(VarNames(r), ElementsAre("after"));
}

TEST(DeclBodies, PrototypeWithTrailingWordIsNoDefinition) {
    // In C an unknown word after the parameter list looks like an old-style definition;
    // the scan must not run on to the next brace of the file.
    auto r = Scan("int proto(int) UNKNOWN_MACRO;\nstruct After { int z; };\nint g;\n");
    EXPECT_THAT(StructNames(r), ElementsAre("After"));
    // The prototype itself adds no variable record either. The list starts with z, the member of
    // After.
    EXPECT_THAT(VarNames(r), ElementsAre("z", "g"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
