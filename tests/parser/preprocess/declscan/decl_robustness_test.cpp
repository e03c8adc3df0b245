// No header text can crash or hang the scanner: truncated text, deep nesting, garbage,
// and compiler extensions of real system headers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "parser/preprocess/declscan/compiler_extensions.h"
#include "scan_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using declscan_test::FindVar;
using declscan_test::Scan;
using declscan_test::ScanCpp;
using declscan_test::TypedefNames;
using declscan_test::VarNames;
using ::testing::ElementsAre;

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Mixes C and C++ constructs inside one extern "C" block, so that cutting it at each length leaves
// off in the middle of a typedef, an enum, an initializer, a function body, a class, a template
// and a declarator in turn.
const char kSample[] =
    "extern \"C\" {\n"
    "typedef struct { int a, b[4]; } pair_t, *ppair_t;\n"
    "enum Color { RED = 1, GREEN = RED << 2, BLUE };\n"
    "extern const char *names[] = { \"x\", \"y\" };\n"
    "union U { int i; float f; } u;\n"
    "static int helper(int x) { if (x) { return x; } struct In { int q; } in = {0}; return 0; }\n"
    "namespace N { class K : public B { public: int m; virtual void f() const = 0; }; }\n"
    "template <class T> struct Box { T value; };\n"
    "int (*fp)(int), arr[2][3];\n"
    "}\n";

TEST(DeclRobustness, EveryTruncationEndsCleanly) {
    const std::string sample = kSample;
    // The bound is inclusive: the first round scans an empty text and the last one the whole
    // sample.
    for (std::size_t length = 0; length <= sample.size(); ++length) {
        for (int kind : {100, 101}) {
            auto r = Scan(sample.substr(0, length), kind);
            EXPECT_EQ(r.result, 1);
        }
    }
    // A result of 1 says only that the scan came back. These checks on the uncut sample show that
    // it also read the declarations, down to both names of the one typedef.
    auto whole = ScanCpp(sample);
    EXPECT_THAT(TypedefNames(whole), ElementsAre("pair_t", "ppair_t"));
    EXPECT_EQ(whole.enums.size(), 1u);
    EXPECT_EQ(whole.unions.size(), 1u);
}

TEST(DeclRobustness, DeepNestingEndsTheScan) {
    // Deep enough that a scanner which called itself once per level without a limit would risk
    // running out of stack. Some texts close their levels again and others never do, so both ways
    // out are covered.
    const int n = 20000;
    const std::string texts[] = {
        Repeat("struct { ", n),
        Repeat("union { ", n),
        Repeat("namespace a { ", n),
        Repeat("extern \"C\" { ", n),
        Repeat("class C { ", n),
        Repeat("template <class T> ", n) + "struct S { int x; };",
        "static void f(void) { " + Repeat("{ ", n) + Repeat("} ", n) + "}",
        "static void f(void) { " + Repeat("if (1) ", n) + "x; }",
        "struct S { int m; void g() { " + Repeat("{ ", n) + "int z = 1; } };",
        "enum E { A = " + Repeat("(", n) + "1" + Repeat(")", n) + ", B };",
        "int x = " + Repeat("(", n) + "1;",
        Repeat("{", n) + "int y;" + Repeat("}", n),
    };
    for (const std::string& text : texts) {
        for (int kind : {100, 101}) {
            // Only the scan's return is checked, not what it recorded. The message is cut to 40
            // characters because the texts are huge: the namespace one is 14 characters repeated
            // 20000 times, or 280000.
            EXPECT_EQ(Scan(text, kind).result, 1) << text.substr(0, 40);
        }
    }
}

TEST(DeclRobustness, UnclosedGroupsDoNotMakeTheScanQuadratic) {
    // Every statement below leaves a '<' or '(' open; a look-ahead that ran on to the
    // stream end from each of them would take minutes on these texts.
    const int n = 20000;
    const std::string texts[] = {
        Repeat("a<b;\n", n),
        "struct S {" + Repeat("a<b;\n", n) + "};",
        "void f(int a = " + Repeat("x < ", n) + "y);",
        "typedef " + Repeat("a < ", n) + "b;",
        Repeat("x(;\n", n),
        Repeat("int (;\n", n),
        Repeat("struct x ", n) + "}",
    };
    // A steady clock, because a change of the system time during the loop must not alter the
    // measured span.
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts) EXPECT_EQ(Scan(text).result, 1);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The limit is for the seven texts together and is looked at once they are all done, so it
    // catches a slow scan but cannot break off an endless one. For scale, the first text has
    // 100000 characters; reading on to the end from each of its 20000 open brackets would touch
    // about a billion.
    EXPECT_LT(seconds, 60.0);
}

TEST(DeclRobustness, GarbageEndsCleanly) {
    const char* pieces[] = {"struct", "union", "enum", "class", "typedef", "extern", "static", "namespace",
                            "template", "using", "public", ":", "::", "{", "}", "(", ")", "[", "]", "<", ">",
                            ">>", ";", ",", "=", "*", "&", "x", "y", "0x1F", "'a'", "\"s\"", "operator", "if",
                            "else", "do", "while", "case", "\n", "#", "__attribute__", "const", "~", "\xC8\xD5"};
    // The fixed seed makes a failing round come back on the next run. The generator's numbers are
    // set by the C++ standard but the way the distribution uses them is not, so another standard
    // library may build other texts from the same seed.
    std::mt19937 random(12345);
    // Both ends are included, hence the size less one; without it the pick could land one past the
    // last piece.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // The blank after each piece keeps neighbours from fusing: two ":" in a row stay two
        // colons, and "::" comes only from its own piece.
        for (int i = 0; i < 200; ++i) text += std::string(pieces[pick(random)]) + " ";
        // Even rounds scan as kind 100 and odd ones as 101, which gives each 150 texts.
        EXPECT_EQ(Scan(text, round % 2 == 0 ? 100 : 101).result, 1);
    }
    std::string bytes;
    // Any byte value can come up, zero included. The text is passed as a std::string, so a zero
    // byte does not cut it short as it would in a C string.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(random() & 0xFF);
    EXPECT_EQ(Scan(bytes).result, 1);
}

// Runs of blanks collapsed to one, so expectations read as code.
std::string Squeeze(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Only the space character is collapsed. Line breaks stay, and a single leading blank
        // stays too, which is why "[[nodiscard]] int f();" is expected as " int f();".
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

TEST(CompilerExtensions, BlanksAttributesAsmAndWords) {
    struct Case {
        const char* in;
        const char* squeezed;
    };
    // A group ends at its true closing bracket, so the ")" inside the string of the section
    // attribute does not end it early. Where no closing bracket is found, as in "[[unclosed int
    // f();", the text must come back unchanged and not be blanked to its end. The lambda inside a
    // subscript shows that "[ [" with a blank between is no attribute list.
    const Case cases[] = {
        {"int f(int) __attribute__ ((__nothrow__ , __leaf__));", "int f(int) ;"},
        {"int g(void) __attribute((x(1)));", "int g(void) ;"},
        {"int s(void) __asm__ (\"\" \"real\");", "int s(void) ;"},
        {"__asm__ __volatile__ (\"nop\" ::: \"memory\");", " ;"},
        {"__extension__ typedef long long T;", " typedef long long T;"},
        {"char *__restrict p, *__restrict__ q;", "char * p, * q;"},
        {"int a __attribute__((aligned(8)))\n, b;", "int a \n, b;"},
        {"int k __attribute__ ((section (\")\")));", "int k ;"},
        // Attribute lists and alignas, as C++ and C23 write them.
        {"[[nodiscard]] int f();", " int f();"},
        {"[[deprecated (\"use g ]] instead\")]]\ninline int f();", " \ninline int f();"},
        {"[[gnu::always_inline, gnu::hot]] void g();", " void g();"},
        {"struct alignas(8) S { int a; }; _Alignas(16) char b[16];", "struct S { int a; }; char b[16];"},
        {"int a[2]; int x = a[ [](){ return 0; }() ];", "int a[2]; int x = a[ [](){ return 0; }() ];"},
        {"[[unclosed int f();", "[[unclosed int f();"},
        // Not extensions: longer names, literals, comments, numbers, an unclosed group.
        {"int my__attribute__x; int __attribute__y;", "int my__attribute__x; int __attribute__y;"},
        {"\"__attribute__((x))\" /* __asm__(y) */ // __extension__",
         "\"__attribute__((x))\" /* __asm__(y) */ // __extension__"},
        {"0x__extension__", "0x__extension__"},
        {"int h(void) __attribute__((unclosed(1);", "int h(void) __attribute__((unclosed(1);"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        // Changes the string in place, so it works on a copy and the row's own text remains for
        // the position checks below.
        BlankCompilerExtensions(text);
        EXPECT_EQ(Squeeze(text), c.squeezed) << c.in;
        // Blanking keeps every position, line breaks included.
        ASSERT_EQ(text.size(), std::string(c.in).size()) << c.in;
        // Relies on the equal length asserted just above, as the same index is used on both texts.
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_EQ(text[i] == '\n', c.in[i] == '\n') << c.in;
        }
    }
}

// The names a [[maybe_unused]] list marks, with the line of each name: before the type,
// after the name, across lines and among other attributes; other lists, comments and
// literals mark nothing. The functions a never-returning mark names: [[noreturn]] and its
// spellings before the head, on a member, on a declaration broken over lines, and the GNU
// attribute before or after the parameter list.
TEST(CompilerExtensions, AttributeMarksNameTheirDeclarations) {
    using Finder = std::vector<MarkedName> (*)(const std::string&);
    // Both finders have the same signature, so one table can name the function to call in each
    // row.
    const Finder unused = FindMaybeUnusedMarks;
    const Finder noReturn = FindNoReturnMarks;
    struct Case {
        Finder find;
        const char* in;
        std::vector<MarkedName> marks;
    };
    const Case cases[] = {
        {unused, "void f([[maybe_unused]] int a, int b) {}", {{1, "a"}}},
        {unused, "void f(int a, [[maybe_unused]] const std::map<int, long>& b) {}", {{1, "b"}}},
        {unused, "void f(int a [[maybe_unused]], int b) {}", {{1, "a"}}},
        {unused, "void f(int a,\n       [[maybe_unused]]\n       int* b,\n       int c) {}", {{3, "b"}}},
        {unused, "void f([[maybe_unused]] std::function<void (int)> cb) {}", {{1, "cb"}}},
        {unused, "void f([[gnu::hot, maybe_unused]] int a) {}", {{1, "a"}}},
        {unused, "void f([[nodiscard]] int a, [[maybe_unusedx]] int b) {}", {}},
        {unused, "// [[maybe_unused]] int a,\nconst char* s = \"[[maybe_unused]] int b,\";", {}},
        {unused, "[[maybe_unused]] static int counter = 0;", {{1, "counter"}}},
        {unused, "[[noreturn]] void fail(int a);", {}},
        {noReturn, "[[noreturn]] void fail(const char* why);", {{1, "fail"}}},
        {noReturn, "int a;\n[[noreturn]]\nstatic void\nfail(int code) {}", {{4, "fail"}}},
        {noReturn, "struct P {\n  [[noreturn]] void throwError(juce::String m, Ptr at) { throw 1; }\n};",
         {{2, "throwError"}}},
        {noReturn, "[[noreturn]] std::map<int, long> Owner::stop() const;", {{1, "stop"}}},
        {noReturn, "[[gnu::cold, noreturn]] void a(); [[gnu::noreturn]] void b();", {{1, "a"}, {1, "b"}}},
        {noReturn, "_Noreturn void die(void);", {{1, "die"}}},
        {noReturn, "__attribute__((__noreturn__)) void die(int);", {{1, "die"}}},
        {noReturn, "void die(int code,\n  const char* why) __attribute__ ((noreturn));", {{1, "die"}}},
        {noReturn, "void run(int) __attribute__((cold));\n[[nodiscard]] int count();", {}},
        {noReturn, "[[noreturnx]] void a(); [[maybe_unused]] int b;", {}},
        {noReturn, "[[noreturn]] int value = 0;", {}},
        {noReturn, "// [[noreturn]] void a();\nconst char* s = \"[[noreturn]] void b();\";", {}},
    };
    for (const Case& c : cases) {
        // Order counts, so with two marks on one line the name that comes first must be listed
        // first.
        EXPECT_EQ(c.find(c.in), c.marks) << c.in;
    }
}

// The texts go to the scanner with their attributes, asm labels and __extension__ still in place,
// under both kinds.
TEST(CompilerExtensions, GlibcDeclarationsScanAsPlainOnes) {
    const char text[] =
        "extern int remove (const char *__filename) __attribute__ ((__nothrow__ , __leaf__));\n"
        "extern int scanf (const char *__restrict __format, ...) __asm__ (\"\" \"__isoc99_scanf\") ;\n"
        "__extension__ typedef long long int __int64_t;\n"
        "extern FILE *tmpfile (void)\n  __attribute__ ((__malloc__)) __attribute__ ((__malloc__ (fclose, 1))) ;\n"
        "extern int optind __attribute__ ((__visibility__ (\"default\")));\n"
        "typedef struct { int __val[2]; } __attribute__ ((__aligned__ (8))) __fsid_t;\n"
        "struct After { int z; };\n";
    for (int kind : {100, 101}) {
        auto r = Scan(text, kind);
        // The second name stands after an attribute that follows the closing brace, and must still
        // be taken as the typedef's name.
        EXPECT_THAT(TypedefNames(r), ElementsAre("__int64_t", "__fsid_t")) << kind;
        EXPECT_THAT(VarNames(r), ElementsAre("optind", "__val", "z")) << kind;
        // The unnamed struct of the typedef counts as the first, which makes "After" the second.
        ASSERT_EQ(r.structs.size(), 2u) << kind;
        EXPECT_EQ(r.structs[1].typeName, "After") << kind;
        EXPECT_EQ(FindVar(r, "optind")->intCol18, 6) << kind;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
