// Struct, union and enum bodies, typedefs and template heads: the .ref layout they get,
// the template-parameter table, and the progress messages sent to the loading window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "platform/window_registry.h"
#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Function;
using reform_test::Lines;
using reform_test::Reform;

// One input with the .ref lines it must give. The file name ends in .c for the plain aggregates
// and in .cpp for the templates.
struct LayoutCase {
    const char* what;
    const char* text;
    const char* file;
    std::vector<std::string> lines;  // the .ref lines, without the final empty one
};

// Compares whole lists of lines, so a missing or extra line fails, and so does a changed blank,
// such as the one kept at the end of "struct S ".
void ExpectLayouts(const std::vector<LayoutCase>& cases) {
    for (const LayoutCase& c : cases) {
        auto r = Reform(c.text, c.file);
        EXPECT_EQ(r.result, 1) << c.what;
        std::vector<std::string> lines = Lines(r.ref);
        // Just the empty string after the last line end is dropped. Empty lines inside the text
        // stay in the comparison, as the template head over two lines needs.
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// A body's '{' starts a new line and the ';' of each member ends one, while the list of an enum
// stays on one line up to the final ';'. Declarators follow the '}' on its line. Where the source
// already breaks before the brace, the head keeps no blank at its end: "struct S" and not "struct
// S ".
TEST(ReformAggregates, BodiesAndTheDeclaratorsAfterThem) {
    ExpectLayouts({
        {"struct on one line", "struct S { int a; };\n", "t.c", {"struct S ", "{ int a; ", "};"}},
        {"struct with its own line breaks", "struct S\n{\n int a;\n} s1, *s2;\n", "t.c",
         {"struct S", "{", "int a;", "} s1, *s2;"}},
        {"union", "union U { int i; float f; } u;\n", "t.c", {"union U ", "{ int i; ", "float f; ", "} u;"}},
        {"static struct", "static struct S { int a; } s;\n", "t.c", {"static struct S ", "{ int a; ", "} s;"}},
        {"nested struct", "struct O { struct I { int a; } i; int b; } o;\n", "t.c",
         {"struct O ", "{ struct I ", "{ int a; ", "} i; ", "int b; ", "} o;"}},
        {"enum", "enum E { A, B = 5, G };\n", "t.c", {"enum E ", "{ A, B = 5, G };"}},
        {"empty enum", "enum E {};\n", "t.c", {"enum E ", "{};"}},
        {"local struct", "void f(void)\n{\nstruct P { int x; } p;\n}\n", "t.c",
         {"void f(void)", "{", "struct P ", "{ int x; ", "} p;", "}"}},
    });
}

// A typedef with a body is split like the plain aggregate, its names staying behind the '}'; one
// without a body stays whole. The cases with "int z;" after them show that the next declaration
// still starts on its own line, also when the typedef gives no name.
TEST(ReformAggregates, Typedefs) {
    ExpectLayouts({
        {"unnamed struct", "typedef struct { int a; } T, *PT;\n", "t.c", {"typedef struct ", "{ int a; ", "} T, *PT;"}},
        {"const struct", "typedef const struct S { int a; } CS;\n", "t.c",
         {"typedef const struct S ", "{ int a; ", "} CS;"}},
        {"union", "typedef union { int i; } UI;\n", "t.c", {"typedef union ", "{ int i; ", "} UI;"}},
        {"enum", "typedef enum { X, Y } XY;\nint z;\n", "t.c", {"typedef enum ", "{ X, Y } XY;", "int z;"}},
        {"no body", "typedef unsigned int UINT;\n", "t.c", {"typedef unsigned int UINT;"}},
        {"struct tag without body", "typedef struct S S_t;\n", "t.c", {"typedef struct S S_t;"}},
        {"body and no name", "typedef struct S { int a; };\nint z;\n", "t.c",
         {"typedef struct S ", "{ int a; ", "};", "int z;"}},
    });
}

// The result is left open here. What counts is that the walk comes back from a text that stops
// inside a head or a body, and that the .ref still ends in a line end.
TEST(ReformAggregates, CutOffBodiesEndTheWalk) {
    const char* const texts[] = {"enum E { A, B", "struct S { int a;", "typedef struct {", "struct S", "union"};
    for (const char* text : texts) {
        auto r = Reform(text);
        // Stops the test on an empty .ref, since back() on an empty string is undefined.
        ASSERT_FALSE(r.ref.empty()) << text;
        EXPECT_EQ(r.ref.back(), '\n') << text;
    }
}

TEST(ReformTemplates, HeadsAreWrittenInOneForm) {
    ExpectLayouts({
        {"class template", "template <class T> class X { T v; };\n", "t.cpp",
         {"template<class T>class X ", "{ T v; ", "};"}},
        {"defaults", "template <class T = int, int N = 5> int f();\n", "t.cpp",
         {"template<class T = int , int N = 5>int f();"}},
        {"nested template default", "template <class T = vector<int> > int g();\n", "t.cpp",
         {"template<class T = vector< int>>int g();"}},
        {"explicit specialisation", "template <> class X<int> { };\n", "t.cpp", {"template<>class X<int> ", "{ };"}},
        {"function pointer parameter", "template <void (*F)(int)> int h();\n", "t.cpp",
         {"template<void ( * F ) ( int )>int h();"}},
        {"explicit instantiation", "template class X<int>;\n", "t.cpp", {"template<>class X<int>;"}},
        {"head over two lines", "template <class T,\n          class U>\nint k();\n", "t.cpp",
         {"template<class T , class U>", "", "int k();"}},
    });
}

TEST(ReformTemplates, ParametersReachClassAndFunctionRecords) {
    const std::string text =
        "template <class T> class X { int m() { return 0; } };\n"  // 1
        "template <class T = int, int N = 5>\n"                    // 2
        "int f() { return N; }\n"                                  // 3
        "template <typename T, typename U> int g() { return 0; }\n"
        "template <class T = vector<int> > int h() { return 0; }\n"
        "int plain() { return 0; }\n";
    auto r = Reform(text, "t.cpp");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.classes.size(), 1u);
    // The parameter's second number is the line of its head, here 1, and its default text is empty
    // when none is written.
    EXPECT_EQ(r.classes.at(1).templateParams, (TemplateParamMap{{"T", TemplateParamData{0, 1, "T", ""}}}));
    // m has no head of its own and takes over the parameters of the class around it.
    EXPECT_EQ(Function(r, "m").spareMapB, r.classes.at(1).templateParams);
    EXPECT_EQ(Function(r, "f").spareMapB, (TemplateParamMap{{"T", TemplateParamData{0, 2, "T", "int"}},
                                                            {"int N", TemplateParamData{1, 2, "int N", "5"}}}));
    EXPECT_EQ(Function(r, "f").spareInt1, 3);
    const TemplateParamMap& g = Function(r, "g").spareMapB;
    // The size is asserted first because at() throws on a key that is not there.
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g.at("T").seq, 0);
    EXPECT_EQ(g.at("U").seq, 1);
    const TemplateParamMap& h = Function(r, "h").spareMapB;
    ASSERT_EQ(h.size(), 1u);
    // The stored default has blanks between all its tokens, unlike the .ref, where the same text
    // is written "vector< int>".
    EXPECT_EQ(h.at("T").defaultText, "vector < int >");
    // plain follows four templates, so parameters kept too long would show up here or in the run's
    // own table at the end.
    EXPECT_TRUE(Function(r, "plain").spareMapB.empty());
    EXPECT_TRUE(r.templateParams.empty());
}

// Collects the progress messages the reformatter sends while it is registered.
class ProgressWindow {
public:
    ProgressWindow() {
        // The handler holds a pointer to this object, so the object must neither move nor end
        // while registered; hence the deleted copies and the unregistering in the destructor.
        window = platform::RegisterWindow(platform::kLoadInfoWindow,
                                          [this](unsigned msg, std::uintptr_t w, std::intptr_t l) -> long {
                                              // Messages of other kinds are answered with 0 too
                                              // but not kept, so they cannot upset the comparison.
                                              if (msg == platform::WM_ANLY_PROGRESS) received.emplace_back(w, l);
                                              return 0;
                                          });
    }
    ~ProgressWindow() { platform::UnregisterWindow(window); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
    // The two values of each progress message, in the order of arrival.
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> received;

private:
    platform::WindowHandle window = 0;
};

TEST(ReformAggregates, ProgressReachesTheLoadingWindow) {
    struct Case {
        const char* what;
        int line;  // the input line the construct starts at
        const char* construct;
        std::vector<std::pair<std::uintptr_t, std::intptr_t>> expected;
    };
    const Case cases[] = {
        {"struct body at line 1000", 1000, "struct S { int a; };\n", {}},
        {"struct body at line 1001", 1001, "struct S { int a; };\n", {{3, 1001}}},
        {"union body at line 1001", 1001, "union U { int a; };\n", {{3, 1001}}},
        {"enum body at line 1001", 1001, "enum E { A };\n", {}},
        {"prototype at line 500", 500, "int f(int);\n", {}},
        {"prototype at line 501", 501, "int f(int);\n", {{3, 501}}},
        {"definition at line 2", 2, "int f(void) { return 0; }\n", {{3, 2}}},
    };
    for (const Case& c : cases) {
        std::string text(static_cast<std::size_t>(c.line - 1), '\n');
        text += c.construct;
        // Built before the run, which sends the messages, and anew for each case, so that the list
        // starts empty.
        ProgressWindow window;
        auto r = Reform(text);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(window.received, c.expected) << c.what;
    }
}

TEST(ReformAggregates, NoWindowNoMessage) {
    // A window left registered by another test would make this run prove nothing, so its absence
    // is checked first.
    ASSERT_EQ(platform::FindWindow(platform::kLoadInfoWindow), 0u);
    std::string text(1200, '\n');
    text += "struct S { int a; };\n";
    EXPECT_EQ(Reform(text).result, 1);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
