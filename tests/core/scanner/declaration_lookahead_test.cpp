// Declaration look-ahead: declaration start, declaration kind, pointer-to-function
// declarators, class heads with bracket groups in their bases and the declarator name, in C
// and C++ files.
#include <gtest/gtest.h>

#include <string>

#include "core/scanner/head_groups.h"
#include "core/scanner/token_scanner.h"
#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

constexpr int kC = 100;
constexpr int kCpp = 101;
constexpr int kBoth = 0;

struct DeclCase {
    std::string text;
    int fileKind;  // kBoth: the same answer in C and C++ files
    int expected;
};

template <typename Fn>
void RunCases(const std::vector<DeclCase>& cases, Fn op) {
    for (const DeclCase& c : cases) {
        for (int kind : {kC, kCpp}) {
            if (c.fileKind != kBoth && c.fileKind != kind) continue;
            BrenStream stream(c.text);
            CTokenScanner scanner;
            scanner.SetMode(37);
            scanner.SetFileKind(kind);
            scanner.SetLine(1);
            TokenRange start = token_test::FirstToken(scanner, stream);
            EXPECT_EQ(op(scanner, start, stream.end()), c.expected) << "file kind " << kind << ": " << c.text;
            EXPECT_EQ(scanner.GetLine(), 1) << "look-ahead counted lines: " << c.text;
        }
    }
}

TEST(IsDeclarationStart, DeclarationsAndStatements) {
    const std::vector<DeclCase> cases = {
        {"int x;", kBoth, true},
        {"const int x = 1;", kBoth, true},
        {"unsigned int x;", kBoth, true},
        {"unsigned x[3];", kBoth, true},
        {"std::string s;", kBoth, true},
        {"vector<int> v;", kBoth, true},
        {"Foo<int>::Bar x;", kBoth, true},
        {"map<int, vector<int>> m;", kBoth, true},
        {"int *p;", kBoth, true},
        {"char **argv;", kBoth, true},
        {"int &r = x;", kBoth, true},
        {"std::string *p;", kBoth, true},
        {"int (*fp)(int);", kBoth, true},
        {"int (*arr)[4];", kBoth, true},
        {"int * (*fp)(int);", kBoth, true},
        {"x : 3", kBoth, true},
        {"struct S s;", kBoth, true},
        {"static Foo;", kBoth, true},
        {"x = y;", kBoth, false},
        {"f(x);", kBoth, false},
        {"a.b = 1;", kBoth, false},
        {"p->q = 1;", kBoth, false},
        {"x *= 2;", kBoth, false},
        {"x &= 2;", kBoth, false},
        {"std::cout << x;", kBoth, false},
        {"x : y", kBoth, false},
        {"(a);", kBoth, false},
        {"Foo;", kBoth, false},
        {"int * (*fp)[2];", kBoth, false},
        {"int (f)(int);", kBoth, false},
        {"int x", kBoth, false},  // the text ends after the name
        {"int f(int);", kCpp, true},
        {"int f(int);", kC, false},
        {"", kBoth, false},
        {"vector<int v", kBoth, false},
    };
    RunCases(cases, [](CTokenScanner& s, TokenRange t, BrenStream::iterator e) {
        return s.IsDeclarationStart(t, e) ? 1 : 0;
    });
}

TEST(ClassifyDeclaration, Kinds) {
    const std::vector<DeclCase> cases = {
        {"int f(int a) {", kBoth, 1},
        {"int f(int a);", kBoth, 2},
        {"int f(int a), g(int b);", kBoth, 2},
        {"virtual void g() = 0;", kBoth, 2},
        {"A::A() : x(0), y(1) {", kBoth, 1},
        {"A::A() : x(0);", kBoth, 2},
        {"void (*fp)(int);", kBoth, 3},
        {"int (name)(int);", kBoth, 2},
        {"size_t (htab_size)(htab_t htab) {", kBoth, 1},
        {"x = (f)(y) {", kBoth, 0},
        // A name made by an unexpanded macro: its arguments, then the parameters, then a body.
        {"static bfd_cleanup CONCAT2(ns32k_aout_pc532nbsd_,callback)(bfd *abfd) {", kBoth, 1},
        {"long NAME (aout, get_reloc_upper_bound) (bfd *abfd, sec_ptr asect) {", kBoth, 1},
        {"static int *CONCAT3(a,_32_,b)(void) {", kBoth, 1},
        {"extern bool CONCAT3(a,_32_,b)(bfd *);", kBoth, 0},
        // A function returning a pointer to a function: the name and the parameters inside the
        // declarator's brackets, declared or defined, in prototype or old-style form.
        {"int (*getter(int a))(int) {", kBoth, 1},
        {"int (*getter(int a))(int);", kBoth, 2},
        {"extern int (*getter ()) ();", kBoth, 2},
        {"int (*getter ()) () {", kBoth, 1},
        {"void (*sigset (int sig, void (*disp)(int)))(int);", kBoth, 2},
        {"int (*getter(a, b))(int) int a; char *b; {", kC, 1},
        // Neither form of it: what is left is read as a pointer to a function, as before.
        {"int (*getter(a, b))(int) int a; char *b; {", kCpp, 3},
        {"int (*getter(int a))(int) __attribute__((unused));", kBoth, 2},
        {"struct s *(*getter(void))(int) {", kBoth, 1},
        {"void (*(*getter(void))(int))(long);", kBoth, 2},
        // A pure, defaulted or deleted member of that form declares it.
        {"virtual int (*pick(int))(bool) = 0;", kCpp, 2},
        {"int (*pick(int c))(bool) = delete;", kCpp, 2},
        {"int (*pick(int c))(bool) = default;", kCpp, 2},
        {"int (* const getter(int a))(int);", kBoth, 2},
        {"x = (*getter(a))(b);", kBoth, 0},
        {"int (*getter(int a))(int", kBoth, 3},
        // GNU typeof in the type words.
        {"static __typeof__ (implementation)* resolver (void) {", kBoth, 1},
        {"typeof (x) f(int a) {", kBoth, 1},
        {"__typeof (x) f(int a);", kBoth, 2},
        {"__typeof__ (x) y;", kBoth, 0},
        {"__typeof__ (x", kBoth, 0},
        {"int f(a, b) int a; int b; {", kC, 1},
        {"int f(a, b) int a; int b; {", kCpp, 0},
        // After a prototype, or a word alone before ';', the word is an attribute macro left
        // unexpanded: a declaration, whatever body follows further on.
        {"extern void f (const char *, int) ATTRIBUTE_NORETURN; struct s { int a; };", kC, 2},
        {"extern int f (void) ATTRIBUTE_PURE; struct s { int a; };", kC, 2},
        {"extern int f (size_t) ATTRIBUTE_PURE; struct s { int a; };", kC, 2},
        {"int f (int, b) int b; {", kC, 2},
        {"int f (register) int register; {", kC, 2},
        {"struct S;", kBoth, 6},
        {"extern struct S, t;", kBoth, 6},
        {"struct S { int a; };", kBoth, 7},
        {"struct { int a; } s;", kBoth, 7},
        {"static const enum E { A };", kBoth, 7},
        {"int x;", kBoth, 0},
        {"if (a) {", kBoth, 0},
        {"return f(x);", kBoth, 0},
        {"x = y * (z);", kBoth, 0},
        {"bool operator==(const A&) const;", kBoth, 2},
        {"bool operator()(int a) const {", kBoth, 1},
        {"A& operator=(const A& o) throw() ;", kBoth, 2},
        {"int f() const {", kBoth, 1},
        {"void f() throw(int);", kBoth, 2},
        {"void f() throw(int) {", kBoth, 1},
        {"__declspec(dllexport) int f(int);", kBoth, 2},
        {"int (*f(int))[3] { return 0; }", kBoth, 1},
        {"int (*f(int))[3];", kBoth, 2},
        {"int f(int", kBoth, 0},
        {"int f", kBoth, 0},
        {"", kBoth, 0},
    };
    RunCases(cases, [](CTokenScanner& s, TokenRange t, BrenStream::iterator e) {
        return s.ClassifyDeclaration(t, e);
    });
}

TEST(IsFunctionPointerDecl, StarAndNameInTheFirstGroup) {
    const std::vector<DeclCase> cases = {
        {"(*fp)(int);", kBoth, true},
        {"(*fp)(int) = 0", kBoth, true},
        {"((*fp))(int);", kBoth, true},
        {"(*(fp))(int);", kBoth, false},
        {"(int *fp)(int);", kBoth, false},
        {"(&fp)(int);", kBoth, false},
        {"(*fp)(int) x", kBoth, false},
        {"(*fp);", kBoth, false},
        {"(*fp)(int", kBoth, false},
        {"x", kBoth, false},
        // A pointer to a function returning a pointer to a function or an array, nested.
        {"(*(*fp)(struct vfs*, void*, const char *z))(void);", kBoth, true},
        {"(*(*(*fp)(int))(long))(char) = 0", kBoth, true},
        {"(*(*fp)(int))[3];", kBoth, true},
        {"(*(*fp)[2])(int);", kBoth, true},
        {"(**fp)(int);", kBoth, true},
        {"(*(*fp)[2])[3];", kBoth, false},  // a pointer to an array
        {"(*[3])(int);", kBoth, false},
        {"(*(fp)(int))(void);", kBoth, false},
    };
    RunCases(cases, [](CTokenScanner& s, TokenRange t, BrenStream::iterator e) {
        return s.IsFunctionPointerDecl(t, e) ? 1 : 0;
    });
}

// A class head whose base list holds a bracket group among template arguments (1), as the
// classifier, stopping at the first '(', cannot tell; anything else is left to it (0).
TEST(IsClassHeadWithBracketedBaseArguments, BracketGroupsInsideTemplateArgumentsOnly) {
    const std::vector<DeclCase> cases = {
        {"struct N : B<bool, bool(!P::value)> {};", kCpp, 1},
        {"struct N : public B<int, (2 + 1)>, virtual Q {", kCpp, 1},
        {"class N final : B<int(3)> {", kCpp, 1},
        {"struct A::N : B<C<int(3)>> {", kCpp, 1},
        {"struct API_MACRO N : B<int(3)> {", kCpp, 1},
        {"struct T<int(3)> : B<f(x)> {", kCpp, 1},
        {"struct N : B<(a > b)> {", kCpp, 1},
        {"struct N : B<int> {", kCpp, 0},
        {"struct N : f(3) {", kCpp, 0},
        {"struct N * f(B<int(3)> x) {", kCpp, 0},
        {"struct N n : 3; int g() {", kCpp, 0},
        {"struct N : B<int(3)> x = y; {", kCpp, 0},
        {"struct N : B<int(3)>", kCpp, 0},
        {"struct N : B<int(3", kCpp, 0},
        {"struct { int a; } s;", kCpp, 0},
    };
    RunCases(cases, [](CTokenScanner& s, TokenRange t, BrenStream::iterator e) {
        return head_groups::IsClassHeadWithBracketedBaseArguments(s, t, e) ? 1 : 0;
    });
}

TEST(ScanQualifiedName, FindsTheDeclarator) {
    struct Case {
        std::string text;
        std::string name;  // "" stands for the end
    };
    const Case cases[] = {
        {"unsigned int x;", "x"},
        {"vector<int> v;", "v"},
        {"vector<vector<int>> v;", "v"},
        {"int *p;", "*"},
        {"int &r = x;", "&"},
        {"int A::f()", "A"},
        {"const char name[4];", "name"},
        {"x", "x"},
        {"vector<int v", ""},
        {"{ a } b c;", "b"},
    };
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        CTokenScanner scanner;
        TokenRange result = scanner.ScanQualifiedName(token_test::FirstToken(scanner, stream), stream.end());
        EXPECT_EQ(result.first == stream.end() ? "" : token_test::Text(result), c.name) << c.text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
