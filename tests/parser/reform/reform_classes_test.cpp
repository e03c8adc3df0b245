// Class and namespace definitions: the .ref layout of heads and bodies, the class and
// namespace tables, and the class and namespace each function definition is given.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Function;
using reform_test::Lines;
using reform_test::Reform;
using ::testing::ElementsAre;

// Neither a forward declaration nor a class name used as a pointer's type opens a body, so no
// class record is made and both lines reach the .ref unchanged.
TEST(ReformClasses, DeclarationRecordsNothing) {
    auto r = Reform("class A;\nclass B *p;\n", "t.cpp");
    EXPECT_EQ(r.result, 1);
    EXPECT_THAT(Lines(r.ref), ElementsAre("class A;", "class B *p;", ""));
    EXPECT_TRUE(r.classes.empty());
}

// A friend naming a class template's specialisation ends at its ';', also as the body's
// last member: the body closes where it closes, the definitions after it are read.
TEST(ReformClasses, FriendSpecialisationEndsAtItsSemicolon) {
    const char* const members[] = {
        "friend class W<C>;",
        "friend W<C>;",
        "friend class ns::W<C>;",
        "int a; friend class W<C>;",
        "friend class W<C>; friend struct W<int>;",
    };
    for (const char* member : members) {
        SCOPED_TRACE(member);
        // The friend stands right before the closing brace. A scan that ran on past its ';' would
        // take in the '}' and the lines after it, and k would be lost or C left open.
        auto r = Reform(std::string("class C {\n  ") + member + "\n};\nint k() { return 1; }\n", "t.cpp");
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.passOvers, 0);
        EXPECT_EQ(Function(r, "k").name, "k");
        // W is merely named by the friend, so C is the one class recorded and has the first id.
        ASSERT_EQ(r.classes.size(), 1u);
        EXPECT_EQ(r.classes.at(1).className, "C");
    }
}

// The head keeps its line up to the brace, and the first member follows the brace on the new line.
// Class ids start at 1, and namespace 0 stands for file level.
TEST(ReformClasses, BodyOnOneLineGetsItsBraceOnALineOfItsOwn) {
    auto r = Reform("class A { int x; };\nint y;\n", "t.cpp");
    EXPECT_EQ(r.result, 1);
    EXPECT_THAT(Lines(r.ref), ElementsAre("class A ", "{ int x; ", "};", "int y;", ""));
    ASSERT_EQ(r.classes.size(), 1u);
    EXPECT_EQ(r.classes.at(1).classId, 1);
    EXPECT_EQ(r.classes.at(1).className, "A");
    EXPECT_EQ(r.classes.at(1).namespaceId, 0);
}

TEST(ReformClasses, AccessSpecifiersAndMemberFunctions) {
    const std::string text =
        "class __declspec(dllexport) B : public A {\n"  // 1
        "public:\n"                                      // 2
        "    int get() const { return x; }\n"            // 3
        "    int put(int v);\n"                          // 4
        "private:\n"                                     // 5
        "    int x;\n"                                   // 6
        "};\n"                                           // 7
        "int B::put(int v) { x = v; return v; }\n"       // 8
        "int free_f(void) { return 0; }\n";              // 9
    auto r = Reform(text, "t.cpp");
    EXPECT_EQ(r.result, 1);
    std::vector<std::string> lines = Lines(r.ref);
    ASSERT_GE(lines.size(), 7u);
    // The __declspec group stays in the written head, with two blanks before it, but is no part of
    // the recorded name, which is B.
    EXPECT_EQ(lines[0], "class  __declspec(dllexport) B : public A ");
    EXPECT_EQ(lines[1], "{");
    EXPECT_EQ(lines[2], "public:");
    // Searched for and not indexed, so that the layout of get's body above it does not matter
    // here.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "private:"), lines.end()) << r.ref;
    ASSERT_EQ(r.classes.size(), 1u);
    EXPECT_EQ(r.classes.at(1).className, "B");

    // spareInt4 is the class id and spareInt5 the namespace id. A function defined inside a class
    // body gets -1 as its namespace.
    const FunNameData& get = Function(r, "get");
    EXPECT_EQ(get.spareInt4, 1);
    EXPECT_EQ(get.spareInt5, -1);
    // put is defined at file level, so its namespace is 0, and its class comes from looking up the
    // qualifier "B::".
    const FunNameData& put = Function(r, "put");
    EXPECT_EQ(put.spareInt4, 1);
    EXPECT_EQ(put.spareInt5, 0);
    // Without a body around it or a qualifier, the class is -1.
    const FunNameData& free_f = Function(r, "free_f");
    EXPECT_EQ(free_f.spareInt4, -1);
    EXPECT_EQ(free_f.spareInt5, 0);
}

// Ids are given in the order in which classes open, so Outer is 1 and Inner 2, although Inner
// closes first.
TEST(ReformClasses, NestedClassesAndTheClassStack) {
    const std::string text =
        "class Outer {\n"
        "  class Inner {\n"
        "    int g() { return 0; }\n"
        "  };\n"
        "  int f() { return 1; }\n"
        "};\n"
        "int Inner_user() { return 2; }\n";
    auto r = Reform(text, "t.cpp");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.classes.size(), 2u);
    EXPECT_EQ(r.classes.at(1).className, "Outer");
    EXPECT_EQ(r.classes.at(1).namespaceId, 0);
    EXPECT_EQ(r.classes.at(2).className, "Inner");
    // A class inside a class gets namespace -1, as member functions do; 0 is kept for classes at
    // file level.
    EXPECT_EQ(r.classes.at(2).namespaceId, -1);
    EXPECT_EQ(Function(r, "g").spareInt4, 2);
    // f comes after Inner's '}'. It gets 1 because closing Inner makes Outer the current class
    // again; forgetting that step would give 2.
    EXPECT_EQ(Function(r, "f").spareInt4, 1);
    EXPECT_EQ(Function(r, "f").spareInt5, -1);
    // Both classes are closed by now, and a name that starts with "Inner" is no qualifier.
    EXPECT_EQ(Function(r, "Inner_user").spareInt4, -1);
}

TEST(ReformClasses, NamespacesNestedReopenedAndUnnamed) {
    const std::string text =
        "namespace N {\n"                       // 1
        "class K { int m() { return 0; } };\n"  // 2
        "int free_f() { return 1; }\n"          // 3
        "namespace M {\n"                       // 4
        "int h(int a) { return a; }\n"          // 5
        "}\n"                                   // 6
        "}\n"                                   // 7
        "namespace N { int again() { return 3; } }\n"
        "namespace { int v; }\n"
        "namespace {\n"
        "int w;\n"
        "}\n"
        "int K::m2() { return 4; }\n";
    auto r = Reform(text, "t.cpp");
    EXPECT_EQ(r.result, 1);
    // Namespaces are keyed by their full path, so M is "N::M". Reopening N finds its entry and
    // makes no new one, and the two unnamed namespaces share one entry under a made-up name.
    EXPECT_EQ(r.namespaces, (std::map<std::string, int>{{"N", 1}, {"N::M", 2}, {"QK_NONAME_NS", 3}}));
    ASSERT_EQ(r.classes.size(), 1u);
    EXPECT_EQ(r.classes.at(1).namespaceId, 1);
    EXPECT_EQ(Function(r, "m").spareInt4, 1);
    EXPECT_EQ(Function(r, "m").spareInt5, -1);
    EXPECT_EQ(Function(r, "free_f").spareInt4, -1);
    // Within a namespace but outside a class, a function carries the namespace's id: 1 for free_f
    // in N, 2 for h in N::M, and 1 again for the function in the reopened N.
    EXPECT_EQ(Function(r, "free_f").spareInt5, 1);
    EXPECT_EQ(Function(r, "h").spareInt5, 2);
    EXPECT_EQ(Function(r, "again").spareInt5, 1);
    // K lives in N: at file level the qualifier finds no class of that name.
    EXPECT_EQ(Function(r, "m2").spareInt4, -1);
    // The made-up name is for the table alone; the .ref shows the keyword with nothing after it.
    EXPECT_EQ(r.ref.find("QK_NONAME_NS"), std::string::npos);
    std::vector<std::string> lines = Lines(r.ref);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "namespace "), lines.end()) << r.ref;
}

// The arguments behind the class name are split at the comma, and each is parted into its words
// and its pointer marks: "char*" gives "char" and "*". spareInt1 is 0 for the argument without a
// mark and 1 for the one with a single mark.
TEST(ReformClasses, TemplateArgumentsOfTheClassName) {
    auto r = Reform("class X<int, char*> { };\n", "t.cpp");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.classes.size(), 1u);
    const std::vector<TypeSpec>& args = r.classes.at(1).templateArgs;
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].typeWords, "int");
    EXPECT_EQ(args[0].ptrMarks, "");
    EXPECT_EQ(args[0].spareInt1, 0);
    EXPECT_EQ(args[1].typeWords, "char");
    EXPECT_EQ(args[1].ptrMarks, "*");
    EXPECT_EQ(args[1].spareInt1, 1);
}

// A qualifier with template arguments must fit the class as well as name it. V<T> has one argument
// for V's one parameter, so get belongs to class 1; V<T, U> has two, so other is left without a
// class.
TEST(ReformClasses, MembersOfAClassTemplateDefinedOutside) {
    const std::string text =
        "template <class T> class V {\n"
        "  T get();\n"
        "};\n"
        "template <class T> T V<T>::get() { return T(); }\n"
        "template <class T, class U> int V<T, U>::other() { return 0; }\n";
    auto r = Reform(text, "t.cpp");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.classes.size(), 1u);
    // The heads of the two outside definitions add nothing to the class, which keeps the single
    // parameter of its own head.
    EXPECT_EQ(r.classes.at(1).templateParams.size(), 1u);
    EXPECT_EQ(Function(r, "get").spareInt4, 1);
    EXPECT_EQ(Function(r, "other").spareInt4, -1);
}

// Two filled lists must agree in length and, place by place, in both words and pointer marks. An
// empty second list is measured against the parameter table instead.
TEST(ReformClasses, SameTemplateArgs) {
    auto typeArg = [](const char* words, const char* marks) {
        TypeSpec t;
        t.typeWords = words;
        t.ptrMarks = marks;
        return t;
    };
    TemplateParamMap oneParam{{"T", TemplateParamData{}}};
    EXPECT_TRUE(CSrcReformer::SameTemplateArgs({}, {}, {}));
    EXPECT_TRUE(CSrcReformer::SameTemplateArgs({typeArg("int", "*")}, {typeArg("int", "*")}, {}));
    EXPECT_FALSE(CSrcReformer::SameTemplateArgs({typeArg("int", "*")}, {typeArg("int", "")}, {}));
    EXPECT_FALSE(CSrcReformer::SameTemplateArgs({typeArg("int", "")}, {typeArg("char", "")}, {}));
    // One argument against one parameter fits; the next line has two arguments against one and
    // does not.
    EXPECT_TRUE(CSrcReformer::SameTemplateArgs({typeArg("T", "")}, {}, oneParam));
    EXPECT_FALSE(CSrcReformer::SameTemplateArgs({typeArg("T", ""), typeArg("U", "")}, {}, oneParam));
    // With a filled second list the parameter table does not help: one argument against two is a
    // mismatch.
    EXPECT_FALSE(CSrcReformer::SameTemplateArgs({typeArg("T", "")}, {typeArg("int", ""), typeArg("char", "")}, oneParam));
}

TEST(ReformClasses, NamespaceAliasIsOneDeclaration) {
    auto r = Reform("namespace fs = std::filesystem;\nint f() { return 0; }\n", "t.cpp");
    EXPECT_EQ(r.result, 1);
    // An alias opens no body, so it gets no namespace id and the whole declaration stays on one
    // line.
    EXPECT_TRUE(r.namespaces.empty());
    std::vector<std::string> lines = Lines(r.ref);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "namespace fs = std::filesystem;");
    ASSERT_EQ(r.functions.size(), 1u);
    EXPECT_EQ(r.functions[0].name, "f");
    EXPECT_EQ(r.functions[0].spareInt1, 2);
}

// A body still open at the end gives result 0, unlike a '}' too many, which is passed over with
// result 1. The last text leaves two bodies open at once.
TEST(ReformClasses, UnbalancedBracesFailTheFile) {
    // A body that the file ends in: the text is broken beyond passing over.
    const char* const texts[] = {
        "namespace N {\nint x;\n",
        "class A {\nint f() { return 0; }\n",
        "namespace N { class A { int x;\n",
    };
    for (const char* text : texts) {
        auto r = Reform(text, "t.cpp");
        EXPECT_EQ(r.result, 0) << text;
        // The .ref exists for a failed file too, so its presence alone does not tell that the run
        // succeeded.
        EXPECT_TRUE(r.refExists) << text;
    }
}

// A brace initialiser's '}' is no end of the body around it: the namespace (and a class
// in it) stays open past the declaration, and what follows the namespace is outside it.
TEST(ReformClasses, BraceInitialiserKeepsTheNamespaceOpen) {
    // The braces come singly, several to a declaration, nested, empty, inside a function body and
    // inside a struct, so each place where a '}' could be taken for the end of a scope is tried.
    const char* const declarations[] = {
        "int ref{1};",
        "std::atomic<int> ref{1};",
        "int a{1}, b{2};",
        "S s{1, {2, 3}};",
        "int e{};",
        "void f() { int x{}; }",
        "struct S { int ref{1}; };",
        "struct S {\n  std::atomic<int> ref{1};\n  void Ref() { ref.fetch_add(1); }\n};",
    };
    for (const char* declaration : declarations) {
        SCOPED_TRACE(declaration);
        // Were an initialiser's '}' to close n, class A would be recorded at file level and the
        // real end of n would be a stray brace, counted in passOvers.
        auto r = Reform(std::string("namespace n {\n") + declaration +
                            "\nclass A { int g() { return 1; } };\n}\nclass B { };\nint k() { return 2; }\n",
                        "t.cpp");
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.passOvers, 0);
        // A named struct is a class of its own, numbered first.
        const int first = std::string(declaration).rfind("struct S", 0) == 0 ? 1 : 0;
        // With struct S in front there are three classes, S 1, A 2 and B 3; otherwise there are
        // two, A 1 and B 2. The ids below are shifted by first for this reason.
        ASSERT_EQ(r.classes.size(), 2u + first);
        if (first == 1) {
            EXPECT_EQ(r.classes.at(1).className, "S");
            EXPECT_EQ(r.classes.at(1).namespaceId, 1);
        }
        EXPECT_EQ(r.classes.at(1 + first).className, "A");
        EXPECT_EQ(r.classes.at(1 + first).namespaceId, 1);
        EXPECT_EQ(r.classes.at(2 + first).className, "B");
        // B stands after the end of n, so 0 shows that the namespace closed at its own brace and
        // not later.
        EXPECT_EQ(r.classes.at(2 + first).namespaceId, 0);
        EXPECT_EQ(Function(r, "k").name, "k");
    }
}

// Brace-initialised declarators after the first one keep their braces on the declaration's
// line: a '{' after "w" is no body.
TEST(ReformClasses, BraceInitialisedDeclaratorsStayOnOneLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"int v{1}, w{2};\nint k() { return 2; }\n", "int v{1}, w{2};"},
        {"int v{1}, *p{nullptr}, w{3};\nint k() { return 2; }\n", "int v{1}, *p{nullptr}, w{3};"},
        {"namespace n {\nint a{1}, b{2};\n}\nint k() { return 2; }\n", "int a{1}, b{2};"},
        {"struct S { int c{1}, d{2}; };\nint k() { return 2; }\n", "int c{1}, d{2};"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = Reform(c.text, "t.cpp");
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.passOvers, 0);
        // The expected text holds no line end, so finding it proves that the declaration was not
        // broken at one of its braces.
        const std::size_t at = r.ref.find(c.line);
        ASSERT_NE(at, std::string::npos) << r.ref;
        const std::size_t lineEnd = r.ref.find('\n', at);
        // What follows the declaration up to the line end. Blanks are allowed, because a member
        // inside a body is written with one after its ';'.
        const std::string rest = r.ref.substr(at + std::string(c.line).size(), lineEnd - at - std::string(c.line).size());
        EXPECT_EQ(rest.find_first_not_of(' '), std::string::npos) << r.ref;
        EXPECT_EQ(Function(r, "k").name, "k");
    }
}

TEST(ReformClasses, StrayBraceAfterScopeBodiesIsPassedOverAndCounted) {
    struct Case {
        const char* text;
        int strayLine;
        std::vector<std::string> functions;
    };
    const Case cases[] = {
        {"namespace N { }\n}\nint f() { return 0; }\n", 2, {"f"}},
        {"class A { };\n}\n", 2, {}},
        {"class A { int g() { return 1; } };\n\n}\nint f() { return 0; }\n", 3, {"g", "f"}},
    };
    for (const Case& c : cases) {
        auto r = Reform(c.text, "t.cpp");
        EXPECT_EQ(r.result, 1) << c.text;
        EXPECT_EQ(r.passOvers, 1) << c.text;
        EXPECT_EQ(r.firstPassOver, c.strayLine) << c.text;
        // Names are compared in the order of the text, so a function that is lost after the brace,
        // or recorded twice, fails the case.
        std::vector<std::string> names;
        for (const FunNameData& f : r.functions) names.push_back(f.name);
        EXPECT_EQ(names, c.functions) << c.text;
    }
}

TEST(ReformClasses, StrayBraceWithoutClassOrNamespaceIsPassedOver) {
    auto r = Reform("int x;\n}\nint f() { return 0; }\n", "t.cpp");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.functions.size(), 1u);
    EXPECT_EQ(r.functions[0].spareInt1, 3);
}

// Twenty levels pass and 5000 fail, so the bound lies somewhere between; the test does not pin it.
// Past it the run must still return, with result 0.
TEST(ReformClasses, NestingPastTheBoundFailsTheFile) {
    struct Case {
        const char* open;
        int levels;
        int result;
    };
    const Case cases[] = {
        {"namespace a { ", 20, 1},
        {"namespace a { ", 5000, 0},
        {"class a { ", 20, 1},
        {"class a { ", 5000, 0},
        {"template <class T> class a { ", 5000, 0},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.levels; ++i) text += c.open;
        // The first letter tells the forms apart: a namespace closes with "}" and both class forms
        // with "};". As every level is closed, a result of 0 comes from the depth and not from a
        // missing brace.
        for (int i = 0; i < c.levels; ++i) text += c.open[0] == 'n' ? "}\n" : "};\n";
        auto r = Reform(text, "t.cpp");
        EXPECT_EQ(r.result, c.result) << c.open << c.levels;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
