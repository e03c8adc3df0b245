// The C and C++ that code bases write today, one construct a small source: each parses end
// to end, its functions reach the function list (.fnm) as a compiler counts them (a lambda
// is no function of its own), and the calls of each function reach .fun (a lambda's calls
// belong to the function around it). The rows the rule checker cannot read yet are listed
// apart: the reformatter reads them, the checker passes over the construct and counts it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/pipeline.h"
#include "platform/files.h"
#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

using pipeline_test::LoadRun;

struct Construct {
    const char* name;
    const char* file;  // the source's name: its extension decides the language
    const char* text;
    std::vector<std::string> functions;  // the function list, in order
    std::map<std::string, std::vector<std::string>> calls;  // per function, the functions it calls
    // Listed for later work: the run's result is checked, its function list and calls not
    // (the checker misses the calls; or, in the failing list, the reformatter the function).
    bool pending = false;    // Where overloads share a name: each call as (caller, callee) by function number (h is 1).
    std::multiset<std::pair<int, int>> callsByNumber = {};
};

// Every source defines h first, so that the calls of the construct have a callee.
const char* const kCallee = "int h() { return 1; }\n";

const Construct kParsed[] = {
    {"override", "a.cc", "class A { virtual int f() override { return h(); } };", {"h", "f"}, {{"f", {"h"}}}},
    {"final", "a.cc", "class A { virtual int f() final { return h(); } };", {"h", "f"}, {{"f", {"h"}}}},
    {"const override", "a.cc", "class A { int f(int x) const override { return h() + x; } };", {"h", "f"},
     {{"f", {"h"}}}},
    {"noexcept", "a.cc", "class A { int f(int x) noexcept { return h() + x; } };", {"h", "f"}, {{"f", {"h"}}}},
    {"noexcept(expr)", "a.cc", "class A { int f() noexcept(sizeof(int) == 4) { return h(); } };", {"h", "f"},
     {{"f", {"h"}}}},
    {"noexcept at file scope", "a.cc", "int f(int x) noexcept { return h() + x; }", {"h", "f"}, {{"f", {"h"}}}},
    {"reference qualifiers", "a.cc", "class A { int f() & { return h(); } int g() && { return h(); } };",
     {"h", "f", "g"}, {{"f", {"h"}}, {"g", {"h"}}}},
    {"= default and = delete", "a.cc",
     "class A {\n public:\n  A() = default;\n  A(const A&) = delete;\n  A& operator=(const A&) = delete;\n"
     "  int f() { return h(); }\n};",
     {"h", "f"}, {{"f", {"h"}}}},
    {"pure and declared overrides", "a.cc",
     "class B { virtual int f() = 0; virtual int g() const noexcept; };\n"
     "class A : public B { int f() override; int g() const noexcept override; int k() { return h(); } };",
     {"h", "k"}, {{"k", {"h"}}}},
    {"annotation macro", "a.cc", "class A { int f() LOCKS_EXCLUDED(mu_) { return h(); } };", {"h", "f"},
     {{"f", {"h"}}}},
    {"annotation macro with parameters", "a.cc", "class A { int f(int a) LOCKS_EXCLUDED(mu_) { return h() + a; } };",
     {"h", "f"}, {{"f", {"h"}}}},
    {"noexcept constructor with initializer list", "a.cc",
     "class A { A(int x) noexcept : y(x) { h(); } int y; };", {"h", "A"}, {{"A", {"h"}}}},
    {"struct member with override", "a.cc", "struct S { virtual int f() override { return h(); } };", {"h", "f"},
     {{"f", {"h"}}}},
    {"constexpr", "a.cc", "constexpr int f() { return 1; }\nint g() { return f() + h(); }", {"h", "f", "g"},
     {{"g", {"f", "h"}}}},
    {"enum class", "a.cc", "enum class E { a, b };\nint f() { return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    {"using alias", "a.cc", "using I = int;\nI f() { return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    {"range for", "a.cc", "int f() { int s = 0; int a[] = {1, 2}; for (int x : a) s += x + h(); return s; }",
     {"h", "f"}, {{"f", {"h"}}}},
    {"nullptr", "a.cc", "int* f() { h(); return nullptr; }", {"h", "f"}, {{"f", {"h"}}}},
    {"static_assert", "a.cc", "static_assert(sizeof(int) == 4, \"int\");\nint f() { return h(); }", {"h", "f"},
     {{"f", {"h"}}}},
    {"two template lists closed by >>", "a.cc",
     "template <class T> struct V { T t; };\nV<V<int>> v;\nint f() { return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    {"brace initialisation", "a.cc", "int f() { int x{h()}; return x; }", {"h", "f"}, {{"f", {"h"}}}},
    {"brace initialisation after =", "a.cc", "int f() { int x = {h()}; return x; }", {"h", "f"}, {{"f", {"h"}}}},
    {"brace-initialised declarators in a list", "a.cc",
     "int g() { return 2; }\nint f() { int x{h()}, y{g()}; return x + y; }", {"h", "g", "f"}, {{"f", {"h", "g"}}}},
    {"nested brace initialisers", "a.cc",
     "struct S { int a; int b[2]; };\nint g() { return 2; }\nint f() { S s{h(), {g(), 1}}; return s.a; }",
     {"h", "g", "f"}, {{"f", {"h", "g"}}}},
    {"designated initialisers", "a.cc",
     "struct S { int a; int b[2]; };\nint g() { return 2; }\nint f() { S s = {.a = h(), .b = {g(), 1}}; return s.a; }",
     {"h", "g", "f"}, {{"f", {"h", "g"}}}},
    {"array initialiser with calls", "a.cc",
     "int g(int a, int b) { return a + b; }\nint f() { int v[] = {h(), g(1, 2)}; return v[0]; }", {"h", "g", "f"},
     {{"f", {"h", "g"}}}},
    {"direct initialisation", "a.cc", "int f() { int x(h()); return x; }", {"h", "f"}, {{"f", {"h"}}}},
    {"direct initialisation by an expression", "a.cc", "int f() { int a = 1; int x(a + h()), y(2); return x + y; }",
     {"h", "f"}, {{"f", {"h"}}}},
    {"direct initialisation by a named cast", "a.cc", "int f() { long x(static_cast<long>(h())); return 0; }",
     {"h", "f"}, {{"f", {"h"}}}},
    // Brackets that hold a type declare a function: no call.
    {"local prototype", "a.cc", "int f() { int g(int); return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    {"variadic call", "a.cc", "void g(int, ...) {}\nint f() { g(1, 2, 3); return h(); }", {"h", "g", "f"},
     {{"f", {"g", "h"}}}},
    {"variadic call with a named parameter", "a.cc", "void g(int a, ...) {}\nint f() { g(1, \"x\", 2.0); return h(); }",
     {"h", "g", "f"}, {{"f", {"g", "h"}}}},
    {"variadic call in C", "a.c", "void g(int a, ...) {}\nint f(void) { g(1, 2, 3); return h(); }", {"h", "g", "f"},
     {{"f", {"g", "h"}}}},
    {"if with an initialiser", "a.cc", "int f() { if (int x = h(); x > 0) { return x; } return 0; }", {"h", "f"},
     {{"f", {"h"}}}},
    {"a C function with its name in brackets", "a.c", "int (f) (void) { return h(); }", {"h", "f"},
     {{"f", {"h"}}}},
    {"trailing return type", "a.cc", "auto f(int x) -> int { return h() + x; }", {"h", "f"}, {{"f", {"h"}}}},
    {"attributes", "a.cc", "[[nodiscard]] int f() { return h(); }\n[[deprecated(\"no\")]] inline int g() { return h(); }",
     {"h", "f", "g"}, {{"f", {"h"}}, {"g", {"h"}}}},
    {"alignas", "a.cc", "struct alignas(8) S { int a; };\nint f() { return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    {"qualifiers together", "a.cc",
     "class A {\n public:\n  A() noexcept = default;\n  ~A() override;\n  int f() const & { return h(); }\n"
     "  int g() const noexcept override final { return h(); }\n};",
     {"h", "f", "g"}, {{"f", {"h"}}, {"g", {"h"}}}},
    {"structured binding", "a.cc",
     "struct P { int a, b; };\nint f() { P p{1, 2}; auto [x, y] = p; return x + y + h(); }", {"h", "f"},
     {{"f", {"h"}}}},
    {"switch with an initialiser", "a.cc",
     "int f(int v) { switch (int x = h(); v) { case 1: return x; default: return 0; } }", {"h", "f"},
     {{"f", {"h"}}}},
    {"variadic template and fold expression", "a.cc",
     "template <class... T> int sum(T... t) { return (t + ...); }\nint f() { return h() + sum(1, 2); }",
     {"h", "sum", "f"}, {{"f", {"h", "sum"}}}},
    // An element of a pack takes its argument's type: k(t) calls k in every fold form.
    {"call inside a unary right fold over ','", "a.cc",
     "int k(int x) { return x; }\ntemplate <class... T> void each(T... t) { (k(t), ...); }\n"
     "int f() { each(1, 2); return h(); }",
     {"h", "k", "each", "f"}, {{"each", {"k"}}, {"f", {"each", "h"}}}},
    {"call inside a unary left fold", "a.cc",
     "int k(int x) { return x; }\ntemplate <class... T> int sum(T... t) { return (... + k(t)); }\n"
     "int f() { return sum(1) + h(); }",
     {"h", "k", "sum", "f"}, {{"sum", {"k"}}, {"f", {"sum", "h"}}}},
    {"calls inside a binary fold", "a.cc",
     "int k(int x) { return x; }\ntemplate <class... T> int sum(T... t) { return (h() + ... + k(t)); }\n"
     "int f() { return sum(1, 2, 3); }",
     {"h", "k", "sum", "f"}, {{"sum", {"h", "k"}}, {"f", {"sum"}}}},
    {"pack of references", "a.cc",
     "template <class... T> int g(const T&... t) { return sizeof...(t); }\nint f() { return g(1, 2) + h(); }",
     {"h", "g", "f"}, {{"f", {"g", "h"}}}},
    {"pack of forwarding references", "a.cc",
     "template <class... T> int g(T&&... t) { return sizeof...(t); }\nint f() { return g(1, 2) + h(); }",
     {"h", "g", "f"}, {{"f", {"g", "h"}}}},
    {"pack of pointers", "a.cc",
     "template <class... T> int g(T*... t) { return sizeof...(t); }\nint f() { int a = 0; return g(&a) + h(); }",
     {"h", "g", "f"}, {{"f", {"g", "h"}}}},
    // The pack may follow ordinary parameters, whose types still have to fit.
    {"pack after a typed parameter", "a.cc",
     "template <class... T> int count(int first, T... rest) { return first + sizeof...(rest); }\n"
     "int f() { return count(1, 2.0, 'c') + h(); }",
     {"h", "count", "f"}, {{"f", {"count", "h"}}}},
    // A pack expanded into a call's arguments: one call of k, whatever the pack holds.
    {"pack expanded into a call", "a.cc",
     "int k(int a, int b) { return a + b; }\ntemplate <class... T> int fwd(T... t) { return k(t...); }\n"
     "int f() { return fwd(1, 2) + h(); }",
     {"h", "k", "fwd", "f"}, {{"fwd", {"k"}}, {"f", {"fwd", "h"}}}},
    {"pack expanded after a typed argument", "a.cc",
     "int k(int a, int b, int c) { return a + b + c; }\n"
     "template <class... T> int fwd(T... t) { return k(1, t...); }\nint f() { return fwd(2, 3) + h(); }",
     {"h", "k", "fwd", "f"}, {{"fwd", {"k"}}, {"f", {"fwd", "h"}}}},
    {"pack expanded through a call of each element", "a.cc",
     "int g(int x) { return x; }\nint k(int a, int b) { return a + b; }\n"
     "template <class... T> int fwd(T... t) { return k(g(t)...); }\nint f() { return fwd(2, 3) + h(); }",
     {"h", "g", "k", "fwd", "f"}, {{"fwd", {"g", "k"}}, {"f", {"fwd", "h"}}}},
    {"named cast closing two template lists by >>", "a.cc",
     "template <class T> struct B { T t; };\ntemplate <class T> struct A { T t; };\n"
     "int f(A<B<int>> a) { A<B<int>> b = static_cast<A<B<int>>>(a); return h(); }",
     {"h", "f"}, {{"f", {"h"}}}},
    // The operand of decltype is not evaluated: one call.
    {"decltype", "a.cc", "int f() { decltype(h()) x = h(); return x; }", {"h", "f"}, {{"f", {"h"}}}},
    {"concept", "a.cc", "template <class T> concept C = sizeof(T) > 0;\nint f() { return h(); }", {"h", "f"},
     {{"f", {"h"}}}},
    {"requires clause", "a.cc",
     "template <class T> requires (sizeof(T) > 0) int g(T t) { return h(); }\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"constinit and consteval", "a.cc",
     "constinit int v = 1;\nconsteval int g() { return 1; }\nint f() { return h(); }", {"h", "g", "f"},
     {{"f", {"h"}}}},
    {"raw string literal", "a.cc", "const char* f() { h(); return R\"(a \"quoted\" ) text)\"; }", {"h", "f"},
     {{"f", {"h"}}}},
    {"nested namespace", "a.cc", "namespace a::b { int f() { return h(); } }", {"h", "f"}, {{"f", {"h"}}}},
    {"alias template", "a.cc", "template <class T> using Vec = T*;\nVec<int> f() { h(); return nullptr; }",
     {"h", "f"}, {{"f", {"h"}}}},
    {"auto", "a.cc", "int f() { auto g = h(); return g; }", {"h", "f"}, {{"f", {"h"}}}},
    {"inline namespace", "a.cc", "inline namespace v1 { int f() { return h(); } }", {"h", "f"}, {{"f", {"h"}}}},
    {"if constexpr", "a.cc", "int f() { if constexpr (sizeof(int) == 4) { return h(); } return 0; }", {"h", "f"},
     {{"f", {"h"}}}},
    // A lambda is no function of the list; the calls in its body are the enclosing function's.
    {"lambda in an initialiser", "a.cc", "int f() { auto g = [](int x) { return x + h(); }; return g(1); }",
     {"h", "f"}, {{"f", {"h"}}}},
    {"lambda as an argument", "a.cc",
     "int k(int (*p)(int)) { return p(1); }\nint f() { return k([](int x) { return h() + x; }); }", {"h", "k", "f"},
     {{"f", {"k", "h"}}}},
    {"lambda called where it stands", "a.cc", "int f() { int v = [&] { return h(); }(); return v; }", {"h", "f"},
     {{"f", {"h"}}}},
    {"two lambdas in one statement", "a.cc",
     "int k(int a, int b) { return a + b; }\nint g() { return 2; }\n"
     "int f() { return k([] { return h(); }(), [] { return g(); }()); }",
     {"h", "k", "g", "f"}, {{"f", {"k", "h", "g"}}}},
    // The initialisers after the lambda are read too: k's value calls g.
    {"lambda in a constructor's initialiser", "a.cc",
     "int g(int a) { return a; }\nstruct A {\n  A(int p)\n      : v([p] { return h() + p; }()), k(g(p)) {}\n  int v;\n  int k;\n};",
     {"h", "g", "A"}, {{"A", {"h", "g"}}}},
    // The lambda belongs to the local class's method, not to the function around the class.
    {"lambda in a method of a local class", "a.cc",
     "int f() {\n  class L {\n   public:\n    int g() { auto k = [] { return h(); }; return k(); }\n  };\n  return 0;\n}",
     {"h", "f", "g"}, {{"g", {"h"}}}},
    {"function-try-block", "a.cc", "int f(int x) try { return h() + x; } catch (...) { return 0; }", {"h", "f"},
     {{"f", {"h"}}}},
    {"pointer result, name in brackets", "a.c", "int *(f) (void) { h(); return 0; }", {"h", "f"}, {{"f", {"h"}}}},
    {"decltype in a head", "a.cc", "int v;\ndecltype(v) f() { return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    // Inside a namespace, so that a body read too short shows as the namespace's '}' passed over.
    {"partial specialisation with a call in decltype", "a.cc",
     "namespace n {\ntemplate <class T, class P>\nstruct F<T, decltype(P::V(1)), P> {\n  int type;\n"
     "  int g() { return h(); }\n};\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"macro calls without ';' closing a class body", "a.cc",
     "namespace n {\nclass A {\n  int g() { return h(); }\n  DECLARE_NON_COPYABLE(A)\n  LEAK_DETECTOR(A)\n};\n}\n"
     "int f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"macro calls without ';' after a data member", "a.cc",
     "namespace n {\nclass C { int a; M(C) N(C) };\n}\nint f() { return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    {"macro calls without ';' closing a struct body", "a.cc",
     "namespace n {\nstruct S {\n  int a;\n  M(S)\n  N(S)\n};\n}\nint f() { return h(); }", {"h", "f"}, {{"f", {"h"}}}},
    {"brace-initialised member in a namespace", "a.cc",
     "namespace n {\nstruct S {\n  int ref{1};\n  int g() { return h() + ref; }\n};\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"brace-initialised variables in a namespace", "a.cc",
     "namespace n {\nint v{1};\nint g() { int x{h()}; return x; }\n}\nint f() { return h(); }", {"h", "g", "f"},
     {{"g", {"h"}}, {"f", {"h"}}}},
    {"type named from the global namespace", "a.cc",
     "namespace std { class string {}; }\nnamespace n {\n::std::string F(const char* f, int l);\n"
     "::std::string g() { ::std::string s; h(); return s; }\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"global-namespace type after an unexpanded attribute", "a.cc",
     "namespace std { class string {}; }\n__attribute__((visibility(\"default\"))) ::std::string F(int l);\n"
     "int f() { return h(); }",
     {"h", "f"}, {{"f", {"h"}}}},
    {"name qualified from the global namespace in brackets", "a.cc",
     "namespace a { namespace b { enum K { c, d }; } }\n"
     "int f() { bool k = (::a::b::c) == a::b::d; bool m = static_cast<int>( ::a::b::d) > 0; return k + m + h(); }",
     {"h", "f"}, {{"f", {"h"}}}},
    {"brace temporary in a trailing return type", "a.cc",
     "template <int N> struct S {};\ntemplate <int I> auto f() -> decltype(S<I>{}, h()) { return h(); }\n"
     "int g() { return h(); }",
     {"h", "f", "g"}, {{"f", {"h"}}, {"g", {"h"}}}},
    {"named cast to a qualified pointer", "a.cc",
     "namespace C { struct H {}; }\nvoid f(void* a) { void* p = reinterpret_cast<C::H*>(a); h(); }", {"h", "f"},
     {{"f", {"h"}}}},
    {"named cast to a qualified const pointer", "a.cc",
     "namespace C { struct H {}; }\nint f(const void* a) { const C::H* p = static_cast<const C::H*>(a); return h(); }",
     {"h", "f"}, {{"f", {"h"}}}},
    {"pointers to members as members and locals", "a.cc",
     "struct N {\n  int g(int a) { return a; }\n  void (N::*clone)(const int*, int);\n  int N::*field;\n};\n"
     "int (N::*pick)(int) = &N::g;\n"
     "int f() { int N::*p = &N::field; int (N::*m)(int) = &N::g; int (a::N<int>::*t)(int); return h(); }",
     {"h", "g", "f"}, {{"f", {"h"}}}},
    {"base class named with template arguments in a constructor's initialisers", "a.cc",
     "template <class T> struct B { B(const T* p) {} };\nnamespace a { template <class T> struct C { C(int) {} }; }\n"
     "struct M : B<int>, a::C<const int&> {\n  M(const int* p) : B<int>(p), a::C<const int&>{1}, v(h()) { h(); }\n"
     "  int v;\n};\nint f() { return h(); }",
     {"h", "B", "C", "M", "f"}, {{"M", {"h"}}, {"f", {"h"}}}},
    // The '(' of a function type among template arguments opens no parameter list.
    {"function type in the result's template arguments", "a.cc",
     "namespace std { template <class T> class function {}; }\n"
     "std::function<int(int)> g() { h(); return [](int) { return 1; }; }\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"function types in a declared and a defined method's result", "a.cc",
     "template <class T> struct A {};\nA<int(int)> k();\n"
     "struct B { A<void(int, A<int>)> m(int); };\nA<void(int, A<int>)> B::m(int x) { h(); return {}; }\n"
     "int f() { return h(); }",
     {"h", "m", "f"}, {{"m", {"h"}}, {"f", {"h"}}}},
    {"conversion operators to templates", "a.cc",
     "template <class T> struct A {};\nstruct E {\n"
     "  template <typename R, typename... Args> operator A<R(Args...)>() const { h(); return {}; }\n"
     "  operator A<int>() { return {}; }\n  bool operator<(const E&) const { return h() > 0; }\n};\n"
     "int f() { return h(); }",
     {"h", "A<R(Args...)>", "A<int>", "<", "f"}, {{"A<R(Args...)>", {"h"}}, {"<", {"h"}}, {"f", {"h"}}}},
    {"brace lists returned and allocated", "a.cc",
     "struct F { int a; int b; };\nint g() { return 2; }\nF* k() { return new F{h(), g()}; }\n"
     "F m() { return {g(), h()}; }\nint f() { F x = {h(), 1}; F* p = new F{g(), 2}; return x.a + p->a; }",
     {"h", "g", "k", "m", "f"}, {{"k", {"h", "g"}}, {"m", {"g", "h"}}, {"f", {"h", "g"}}}},
    {"brace list returned from inside a call's arguments", "a.cc",
     "struct F { int a; int b; };\nint g(F x, int y) { return x.a + y; }\nint f() { return g({h(), 1}, 2); }",
     {"h", "g", "f"}, {{"f", {"h", "g"}}}},
    {"two brace-initialised declarators outside a function", "a.cc",
     "int v{1}, w{2};\nnamespace n { int a{1}, *b{nullptr}; }\nstruct S { int c{1}, d{2}; int g() { return h(); } };\n"
     "int f() { return h() + v + w; }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"class annotated by an unexpanded macro", "a.cc",
     "namespace n {\nclass EXPORT_API C { public: int g() { return h(); } };\n"
     "struct EXPORT_API S { S() noexcept; };\nstatic S sentinel;\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"macro calls without ';' before a namespace and a template", "a.cc",
     "namespace n { int g() { return h(); } }\nBEGIN_IGNORE_WARNINGS (4514 4996)\nEND_IGNORE_WARNINGS\n"
     "namespace n {\nstruct EXPORT_API S { S() noexcept; };\nstatic S sentinel;\nint k() { return h(); }\n}\n"
     "DECLARE_MODULE (n)\ntemplate <class T> int t(T x) { return h(); }\nint f() { return h(); }",
     {"h", "g", "k", "t", "f"}, {{"g", {"h"}}, {"k", {"h"}}, {"t", {"h"}}, {"f", {"h"}}}},
    // A class or struct defined in a function body: its methods are functions of their own,
    // and the enclosing function's walk, calls and number go on after the class.
    {"class defined in a function body", "a.cc", "int f() { class L { public: int g() { return h(); } }; return h(); }",
     {"h", "f", "g"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"struct defined in a function body", "a.cc", "int f() { struct L { int g() { return h(); } }; return h(); }",
     {"h", "f", "g"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"local class with a base, a constructor and an override in a function template", "a.cc",
     "struct B { virtual int k() = 0; };\nint e() { return 0; }\n"
     "template <class F> int r(F fn) {\n  class L : public B {\n   public:\n    explicit L(F x) : f_(x) {}\n"
     "    int k() override { return e(); }\n   private:\n    F f_;\n  };\n  return h();\n}\n"
     "int t() { return h() + e(); }",
     {"h", "e", "r", "L", "k", "t"}, {{"k", {"e"}}, {"r", {"h"}}, {"t", {"h", "e"}}}},
    {"local struct without methods, its object initialised by a call", "a.cc",
     "int f() { struct P { int a; }; P p{h()}; return p.a; }\nint g() { return h(); }", {"h", "f", "g"},
     {{"f", {"h"}}, {"g", {"h"}}}},
    {"two local classes, one of them nested in a method", "a.cc",
     "int e() { return 0; }\nint f() {\n  struct A { int g() { struct C { int m() { return e(); } }; return h(); } };\n"
     "  class D { int n() { return e(); } };\n  return h() + e();\n}\nint t() { return e(); }",
     {"h", "e", "f", "g", "m", "n", "t"},
     {{"m", {"e"}}, {"g", {"h"}}, {"n", {"e"}}, {"f", {"h", "e"}}, {"t", {"e"}}}},
    // Inside a namespace, so that a body read too short shows as the namespace's '}' passed over.
    {"brace temporary as a conditional's operand", "a.cc",
     "struct S { int a; };\nnamespace n {\nint g(bool b, S t) { S x = t; x = b ? S{h()} : t; return x.a; }\n}\n"
     "int f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"lambda with statements in an initialiser, in a namespace", "a.cc",
     "namespace n {\nint g(int p) {\n  const auto k = [p] (int a) { int s = p + a; return s + h(); };\n"
     "  return k(1);\n}\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    // A type's value made from a brace list is an operand like any other: the condition
    // reads to its ')', the assignment to its ';', and the calls in the list count.
    {"value of a type from a brace list in a condition", "a.cc",
     "typedef unsigned long size_t;\nint f(size_t p) { if (p != ~size_t{}) { return h(); } return 0; }", {"h", "f"},
     {{"f", {"h"}}}},
    {"brace-initialised temporary assigned", "a.cc",
     "struct F { int a; };\nint g() { return 2; }\nint f() { F x; x = F{h()}; return x.a + F{g()}.a; }",
     {"h", "g", "f"}, {{"f", {"h", "g"}}}},
    // Inside a namespace, so that a function body read too short shows as the namespace's
    // '}' passed over.
    {"lambda initialising a local, with and without a trailing return type", "a.cc",
     "namespace n {\nint g() {\n  auto v = []() -> const int { return h(); };\n  auto w = [] { return 1; };\n"
     "  return v() + w();\n}\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"friend class named with template arguments before methods", "a.cc",
     "template <class T> class W;\nclass Q {\n  friend class W<int>;\n public:\n  Q* next() { h(); return n; }\n"
     "  const Q* next() const { return n; }\n  Q* n;\n};\nint f() { return h(); }",
     {"h", "next", "next", "f"}, {{"next", {"h"}}, {"f", {"h"}}}},
    {"object at file scope initialised by a call given a template's value", "a.cc",
     "template <class T> int G() { return 1; }\nint R(int a, int b) { return a + b; }\n"
     "static int r = R(G<int>(), 1);\nint f() { return h(); }",
     {"h", "G", "R", "f"}, {{"f", {"h"}}}},
    // No function encloses these lambdas: the calls in their bodies belong to none.
    {"object at file scope initialised by a comma expression of calls given lambdas", "a.cc",
     "struct F {};\nint R(const char* n, F* (*m)()) { return 1; }\n"
     "auto v = (R(\"a\", []() -> F* { return new F; }),\n          R(\"b\", [] { return new F; }));\n"
     "int f() { return h(); }",
     {"h", "R", "f"}, {{"f", {"h"}}}},
    {"variadic macro given no argument for its '...'", "a.cc",
     "#define DEFINE(name, ...) int name() { return h(__VA_ARGS__); }\nDEFINE(g)\nint f() { return g(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"g"}}}},
    // Inside a namespace, so that a definition not read as one shows as the namespace's '}'
    // passed over.
    {"explicit specialisations of function templates", "a.cc",
     "struct P {};\nnamespace {\ntemplate <class T> P* C();\ntemplate <> P* C<int>() { h(); return nullptr; }\n"
     "template <int N> int K(int v);\ntemplate <> inline int K<2>(int v) { return v + h(); }\n}\n"
     "int f() { return h(); }",
     {"h", "C", "K", "f"}, {{"C", {"h"}}, {"K", {"h"}}, {"f", {"h"}}}},
    {"enum class with its type", "a.cc",
     "enum class E : int { a = 1, b };\nint f() { return static_cast<int>(E::a) + h(); }", {"h", "f"},
     {{"f", {"h"}}}},
    // Macros as test frameworks write them. '#' escapes the quotes and backslashes of the
    // argument's literals, so the string it makes ends where the argument ends.
    {"stringized argument holding literals with quotes and backslashes", "a.cc",
     "const char* failed;\n#define CHECK(c) if (!(c)) failed = #c\nnamespace n {\nint f(const char* p) {\n"
     "  CHECK(*p == *\"\\\\\");\n  CHECK(p[1] == \"a\\\"b\"[1] || p[2] == '\\'');\n  return h();\n}\n}\n"
     "int t() { return h(); }",
     {"h", "f", "t"}, {{"f", {"h"}}, {"t", {"h"}}}},
    {"names pasted by a macro defined inside a conditional group", "a.cc",
     "#ifndef GUARD_\n#define GUARD_\n#define CAT(a, b) a##b\n#endif\nint CAT(f, un)() { return h(); }", {"h", "fun"},
     {{"fun", {"h"}}}},
    {"name made by pasting that is a macro with arguments", "a.cc",
     "int g(int a) { return a; }\n#define CALL_AND_1_VALUE_PARAMS(fn, a) fn(a)\n"
     "#define ACTION_(name, how) int name##Run() { return h() + CALL_##how; }\n"
     "ACTION_(Make, AND_1_VALUE_PARAMS(g, 2))\nint f() { return MakeRun(); }",
     {"h", "g", "MakeRun", "f"}, {{"MakeRun", {"h", "g"}}, {"f", {"MakeRun"}}}},
    {"macro name made by pasting, called with the arguments that follow the use", "a.cc",
     "int g() { return 2; }\n#define CAT(a, b) a##b\n#define IF_1(t, e) t\n#define IF_0(t, e) e\n"
     "#define IF(c, t, e) CAT(IF_, c)(t, e)\nint f() { return IF(1, h(), g()); }\nint k() { return IF(0, h(), g()); }",
     {"h", "g", "f", "k"}, {{"f", {"h"}}, {"k", {"g"}}}},
    // An explicit instantiation defines no function; what follows it is read on, the
    // functions after the namespace with their calls.
    {"explicit instantiations of a class and a function template in a namespace", "a.cc",
     "namespace n {\ntemplate <class T> struct O { int g() { return h(); } };\n"
     "template <class T> int k(T x) { return h(); }\ntemplate class O<float>;\ntemplate int k<int>(int);\n}\n"
     "template <class T> int t(T x) { return h(); }\nint f() { return h(); }",
     {"h", "g", "k", "t", "f"}, {{"g", {"h"}}, {"k", {"h"}}, {"t", {"h"}}, {"f", {"h"}}}},
    // The literal is one token over its lines: its quotes and its "//" open nothing.
    {"raw string literal over lines, holding quotes and a comment mark", "a.cc",
     "int k(const char* s) { return 2; }\nnamespace n {\nint g() {\n  const char* s = R\"svg(\n"
     "<svg xmlns=\"http://www.w3.org/2000/svg\">\n  <path d=\"M1 2\"/>\n</svg>\n)svg\";\n"
     "  return k(s) + h();\n}\n}\nint f() { return h(); }",
     {"h", "k", "g", "f"}, {{"g", {"k", "h"}}, {"f", {"h"}}}},
    // The operand after '<' is the whole member access, not the qualified name before it:
    // the clause ends at its ';', and the loop's body is a body.
    {"member of a qualified name in a for condition", "a.cc",
     "struct B { int n; };\nstruct P { static B b; static B* p; };\nnamespace n {\nint z() {\n  int s = 0;\n"
     "  for (int c = 0; c < P::b.n; ++c) { s += h(); }\n  for (int c = 0; c < P::p->n; ++c) { s += h(); }\n"
     "  return s;\n}\n}\nint f() { return h(); }",
     {"h", "z", "f"}, {{"z", {"h"}}, {"f", {"h"}}}},
    // The member is the declarator: the definition ends at its ';', not at the next name.
    {"static data members of class templates defined outside their classes", "a.cc",
     "template <class T> struct C { static int m; };\nnamespace n {\ntemplate <typename T> struct D { static C<T> c; };\n"
     "template <typename T>\nC<T> D<T>::c;\ntemplate <typename T>\nint C<T>::m;\nint g() { return h(); }\n}\n"
     "int f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    // Brackets keep a macro of the name from expanding ("(max)()"); the words after the
    // parameters belong to the declarator as they do after a plain name.
    {"bracketed member names with words after the parameters", "a.cc",
     "class A {\n  bool (f)() const { return h() > 0; }\n  static int (mx)() noexcept { return h(); }\n"
     "  bool (r)() const;\n};",
     {"h", "f", "mx"}, {{"f", {"h"}}, {"mx", {"h"}}}},
    // Inside a namespace, so that a declaration passed over shows as a count.
    {"forwarding and rvalue references declared in a body", "a.cc",
     "namespace n {\nint g() {\n  int t = 1;\n  auto&& c = t;\n  const int&& d = 2, &&e = 3;\n"
     "  return c + d + e + h();\n}\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"else if constexpr", "a.cc",
     "namespace n {\nint g(int v) {\n  if constexpr (sizeof(int) == 4) { v += 1; }\n"
     "  else if constexpr (sizeof(int) == 8) { v *= h(); }\n  else { v = 0; }\n  return v;\n}\n}\n"
     "int f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    // A '>' before what cannot begin an operand closes template arguments, not a comparison.
    {"variable templates as values", "a.cc",
     "namespace s { template <class T> constexpr int al_v = 4; }\ntemplate <class T> constexpr int b_v = 2;\n"
     "namespace n {\nint g(int v) {\n  auto r = s::al_v<int>;\n  int q = b_v<const char*> + b_v<long>;\n"
     "  return v + r + q + h();\n}\n}\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    // The last initialiser, whose template arguments hold a type and a ',', is stepped over
    // whole: read in part, the body after it was taken for more of the list, and every
    // function after it carried the name of the one before.
    {"member initialised by a call given template arguments that hold a type", "a.cc",
     "template <class T, class U> struct P {};\nclass F {\n public:\n"
     "  explicit F(int m) : m_(Cast<const P<int, int>&>(m)) { h(); }\n  int g() { return h(); }\n  int m_;\n};\n"
     "int f() { return h(); }",
     {"h", "F", "g", "f"}, {{"F", {"h"}}, {"g", {"h"}}, {"f", {"h"}}}},
    // OpenGL loaders declare each function as a reference to a constant pointer and define
    // it by its qualified name; a pointer result before the brackets made the declaration
    // unreadable.
    {"references to pointers to functions, declared and defined by a qualified name", "a.cc",
     "typedef unsigned char U;\n"
     "namespace gl { extern const U* (* const& getString)(int name); extern void (* const& cull)(int mode); }\n"
     "static const U* (*loaded)(int) = nullptr;\nconst U* (* const& ::gl::getString)(int name) = loaded;\n"
     "namespace n { int g() { return h(); } }\nint f() { return h(); }",
     {"h", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"brace temporary of a qualified type as a direct initialiser's argument", "a.cc",
     "struct B { struct Tag { int a; }; };\nstruct N { N(B::Tag t) {} };\n"
     "namespace n { int g() { N x(B::Tag{}); int y(B::Tag{2}.a); return y + h(); } }\nint f() { return h(); }",
     {"h", "N", "g", "f"}, {{"g", {"h"}}, {"f", {"h"}}}},
    {"nested class of a class template defined outside it", "a.cc",
     "namespace n {\ntemplate <class S> struct O { struct St; };\n"
     "template <class S> struct O<S>::St { int get() { return h(); } };\n}\nint f() { return h(); }",
     {"h", "get", "f"}, {{"get", {"h"}}, {"f", {"h"}}}},
    // pair<A, B>(a, b) is read as its own form; a variable of that name is a name.
    {"a variable named pair", "a.cc",
     "struct P { int a; int b; };\nnamespace n {\nint k(P p) { return p.a; }\n"
     "int g() { P pair{1, 2}; int v = pair.a; P other = pair; return v + k(pair) + other.b + h(); }\n}\n"
     "int f() { return h(); }",
     {"h", "k", "g", "f"}, {{"g", {"k", "h"}}, {"f", {"h"}}}},
    // Calls linked as a compiler links them.
    {"qualified calls of static members: of a class in a namespace, of a struct, of a class template "
     "through an alias",
     "a.cc",
     "namespace ns { class Result { public: static int Ok() { return h(); } };\nint Get() { return Result::Ok(); } }\n"
     "struct Factory { static int Make(int v) { return v; } };\nint Build(int k) { return Factory::Make(k); }\n"
     "template <typename T> class Single { public: static void Check() {} };\nusing Default = Single<int>;\n"
     "void Start() { Default::Check(); }",
     {"h", "Ok", "Get", "Make", "Build", "Check", "Start"},
     {{"Ok", {"h"}}, {"Get", {"Ok"}}, {"Build", {"Make"}}, {"Start", {"Check"}}}},
    {"calls between the members of a class defined after a struct", "a.cc",
     "struct P { int a; };\nclass U { public: static int A(int x) { return x + h(); } static int B(int x) { return A(x); } };\n"
     "int G(int k) { return U::B(k); }",
     {"h", "A", "B", "G"}, {{"A", {"h"}}, {"B", {"A"}}, {"G", {"B"}}}},
    {"calls whose argument types are not worked out: a string literal, a member declared later, a "
     "pointer member of a class",
     "a.cc",
     "static int Open(const char* name, const char* mode) { return name[0] + mode[0]; }\n"
     "int Use(const char* name) { return Open(name, \"rb\"); }\n"
     "class C {\n public:\n  int Twice(int* p) { return *p * 2; }\n  int Run() { return Twice(&n_); }\n"
     " private:\n  int n_ = 1;\n};\n"
     "class S { public: int* p_; };\nint Read(int* p) { return *p; }\nint Take(S* s) { return Read(s->p_) + h(); }",
     {"h", "Open", "Use", "Twice", "Run", "Read", "Take"},
     {{"Use", {"Open"}}, {"Run", {"Twice"}}, {"Take", {"Read", "h"}}}},
    // Each class's Put(int) calls its own Put(const char*, bool), which both classes define
    // outside the class: W's call is not Z's.
    {"a member calling an overload of its own name, chosen by the number of arguments", "a.cc",
     "class W {\n public:\n  void Put(const char*, bool raw = false);\n"
     "  void Put(int v) { char b[16]; b[0] = static_cast<char>(v); Put(b, false); }\n};\n"
     "class Z {\n public:\n  void Put(const char*, bool raw = false);\n"
     "  void Put(int v) { char b[16]; b[0] = static_cast<char>(v); Put(b, false); }\n};\n"
     "void W::Put(const char* s, bool raw) { if (raw) s = nullptr; }\n"
     "void Z::Put(const char* s, bool raw) { if (raw) s = nullptr; }",
     {"h", "Put", "Put", "Put", "Put"},
     {{"Put", {"Put", "Put"}}},
     false,
     {{2, 4}, {3, 5}}},
};

// What the rule checker does not read yet: the reformatter reads them, the checker passes
// over the construct, counts it and reads on, so the function stays in the list.
const Construct kPassedOverInChecker[] = {
    {"the GNU conditional without its middle operand", "a.cc", "void f(void* a) { void* p = a ?: nullptr; h(); }",
     {"h", "f"}, {}},
};

// Per function of .fun, the names of the functions it calls.
std::map<std::string, std::vector<std::string>> CallsOf(const std::string& auxBase) {
    CFlowDataLoader loader;
    loader.LoadRetFunFile(auxBase);
    std::map<int, std::string> names;
    for (const auto& [id, f] : loader.GetFunctionMap()) names[id] = f.name;
    std::map<std::string, std::vector<std::string>> calls;
    for (const auto& [id, f] : loader.GetFunctionMap()) {
        if (f.calleeIds.empty()) continue;
        for (int callee : f.calleeIds) calls[f.name].push_back(names.count(callee) ? names[callee] : "?");
    }
    return calls;
}

std::multiset<std::pair<int, int>> CallsByNumber(const std::string& auxBase) {
    CFlowDataLoader loader;
    loader.LoadRetFunFile(auxBase);
    std::multiset<std::pair<int, int>> calls;
    for (const auto& [id, f] : loader.GetFunctionMap()) {
        for (int callee : f.calleeIds) calls.emplace(id, callee);
    }
    return calls;
}

std::vector<std::string> NamesInFnm(const std::string& auxBase) {
    CFlowDataLoader loader;
    std::vector<std::string> names;
    for (const auto& [ordinal, name] : loader.LoadFnmFile(auxBase)) names.push_back(name);
    return names;
}

TEST(ModernConstructs, ParseEndToEndWithTheirFunctionsAndCalls) {
    for (const Construct& c : kParsed) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        const std::string source = run.Write(std::string("src/") + c.file, std::string(kCallee) + c.text + "\n");
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_EQ(pipeline.GetPassOvers().count, 0);
        if (c.pending) continue;
        EXPECT_EQ(NamesInFnm(pipeline.GetUnit().auxBase), c.functions);
        EXPECT_EQ(CallsOf(pipeline.GetUnit().auxBase), c.calls);
        if (!c.callsByNumber.empty()) {
            EXPECT_EQ(CallsByNumber(pipeline.GetUnit().auxBase), c.callsByNumber);
        }
    }
}

TEST(ModernConstructs, NotYetReadByTheCheckerArePassedOverAndCounted) {
    for (const Construct& c : kPassedOverInChecker) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        const std::string source = run.Write(std::string("src/") + c.file, std::string(kCallee) + c.text + "\n");
        Pipeline pipeline;
        // When the checker reads the construct, the count drops to 0: then the row moves up.
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_GE(pipeline.GetPassOvers().count, 1);
        EXPECT_EQ(pipeline.GetPassOvers().file, source);
        EXPECT_EQ(NamesInFnm(pipeline.GetUnit().auxBase), c.functions);
    }
}

// The tables the class rules, the class metrics and the project checks read, for the C++
// constructs that left them incomplete or wrong: the class table (structs are classes, the
// abstract ones marked), which class owns each function and variable, which variables each
// function's uses name (its parameters and its class's members among them), which
// functions each function calls (.fui), and the line of each enum.
// The members after the text default to empty, so a case names only what it checks.
struct TableCase {
    const char* name;
    const char* file;
    const char* text;
    std::vector<std::string> classes = {};  // the class table's names, in id order
    std::set<std::string> abstractClasses = {};
    std::map<std::string, std::string> functionOwners = {};  // function -> class ("" none)
    std::map<std::string, std::string> variableOwners = {};  // variable -> class ("" none)
    std::map<std::string, std::multiset<std::string>> uses = {};  // function -> the variables its uses name
    std::map<std::string, std::multiset<std::string>> calls = {};  // function -> the functions it calls
    std::map<std::string, std::vector<std::string>> parameters = {};  // function -> its parameters' names
    std::multiset<std::string> bodilessDeclarations = {};  // "Class::name" of defaulted and deleted members (operators as " =")
    std::map<std::string, int> enumLines = {};  // enum -> the source line of its definition
    // function -> the functions it calls (.fui) as "Class::name", "?" for no definition: which
    // of two namesakes a member call takes
    std::map<std::string, std::multiset<std::string>> memberCalls = {};
};

// The name the tables give a parameter written without one.
const char* const kNoName = "oskavi_tempvar";

const TableCase kTables[] = {
    // The list of a template parameter's default closed by ">>" (in gmock's headers) ended
    // the walk: nothing after it reached any table.
    {"a template head whose default argument closes two lists", "a.cc",
     "template <class T> struct s { typedef int type; };\ntemplate <class T> struct E { typedef int type; };\n"
     "class A {\n public:\n  template <typename C, typename E<s<C>>::type = 0>\n  A(C&& c) : v(0) {}\n  int v;\n};\n"
     "class After { public: int f() { return 2; } };\nint g(int a) { return a; }",
     {"s", "E", "A", "After"}, {}, {{"f", "After"}, {"g", ""}}},
    {"a struct with methods is a class, its members public", "a.cc",
     "struct S {\n  int x;\n  S(int a) : x(a) {}\n  int get() const { return x; }\n};\nstruct P { int a; };",
     {"S", "P"}, {}, {{"S", "S"}, {"get", "S"}}, {{"x", "S"}, {"a", "P"}}, {{"get", {"x"}}}},
    {"a compile-time assertion in a struct body declares nothing", "a.cc",
     "struct T {\n  static_assert(sizeof(int) == 4, \"int\");\n  int f() { return 1; }\n};",
     {"T"}, {}, {{"f", "T"}}},
    {"a static data member defined outside its struct", "a.cc",
     "struct C {\n  static int count;\n};\nint C::count = 0;\nint total = 1;", {"C"}, {}, {},
     {{"count", "C"}, {"total", ""}}},
    // Read as variables, these made one named "struct M" (the "==" of the base's arguments
    // ended the look for the body) and unnamed ones (a pointer declarator qualified by a
    // class template, or in a namespace body), and no variable of "T v = Make();".
    {"a base list that compares in its template arguments, and an explicit specialisation", "a.cc",
     "template <int N> struct B { typedef int type; };\ntemplate <int N> struct M : B<N % 2 == 1>::type {};\n"
     "template <> struct M<0> : B<1> {};\nint total = 1;",
     {"B", "M", "M"}, {}, {}, {{"total", ""}}},
    {"pointer and reference members defined outside their class, its specialisations beside it", "a.cc",
     "namespace n {\ntemplate <class T> struct D { static T* p_; static int c_; static int* q_; };\n"
     "template <class T> struct D<T&> { static T* a_; };\ntemplate <> struct D<void> { static int k_; };\n"
     "struct H { static const char* const kName; static int* pa_[2]; static int& r_; };\nint g = 0;\n"
     "template <class T> T* D<T>::p_ = nullptr;\ntemplate <class T> int D<T>::c_ = 0;\n"
     "template <class T> T* D<T&>::a_ = nullptr;\nconst char* const H::kName = \"x\";\nint* H::pa_[2];\n"
     "int& H::r_ = g;\n}\ntemplate <class T> int* n::D<T>::q_ = nullptr;",
     {"D", "D", "D", "H"}, {}, {},
     {{"p_", "D"}, {"c_", "D"}, {"q_", "D"}, {"a_", "D"}, {"k_", "D"}, {"kName", "H"}, {"pa_", "H"}, {"r_", "H"}, {"g", ""}}},
    {"variables of namespace scope initialised by a call", "a.cc",
     "int h() { return 1; }\nstruct Id { int v; };\nId Make() { return Id{h()}; }\nId kFirst = Make();\n"
     "namespace n { extern const Id kSecond = Make(); const Id kThird = Make(); }",
     {"Id"}, {}, {{"Make", ""}}, {{"v", "Id"}, {"kFirst", ""}, {"kSecond", ""}, {"kThird", ""}}, {},
     {{"Make", {"h"}}, {"?", {"Make", "Make", "Make"}}}},
    {"objects of namespace scope call their class's default constructor", "a.cc",
     "int h() { return 1; }\nstruct S { S(); };\nS::S() { h(); }\nstatic S s_static;\nnamespace n { S s_plain; const S s_const; }",
     {"S"}, {}, {{"S", "S"}}, {{"s_static", ""}, {"s_plain", ""}, {"s_const", ""}}, {},
     {{"S", {"h"}}, {"?", {"S", "S", "S"}}}},
    {"pure virtual methods make a struct abstract, an override that defines them does not", "a.cc",
     "struct I {\n  virtual void f() = 0;\n  virtual ~I() {}\n};\nclass K : public I {\n public:\n  void f() override {}\n};",
     {"I", "K"}, {"I"}, {{"f", "K"}, {"~I", "I"}}},
    {"members named plainly and through this in a struct's methods", "a.cc",
     "struct Box {\n  int size;\n  int Get() const { return this->size + size; }\n  void Set(int n) { size = n; }\n};",
     {"Box"}, {}, {}, {}, {{"Get", {"size", "size"}}, {"Set", {"n", "size"}}}},
    // The list reads the parameters and writes the members: both belong to the constructor.
    {"a constructor's member initialiser list", "a.cc",
     "class A {\n public:\n  A(int a, int b) : x(a), y(b) {}\n  int Sum() const;\n private:\n  int x;\n  int y;\n};\n"
     "int A::Sum() const { return x; }",
     {"A"}, {}, {{"A", "A"}, {"Sum", "A"}}, {}, {{"A", {"a", "b", "x", "y"}}, {"Sum", {"x"}}}},
    {"initialisers of a base named with template arguments and of a member by a brace list", "a.cc",
     "int h(int v) { return v; }\ntemplate <class T> struct B { B(T t) {} };\n"
     "struct M : B<int> {\n  M(int p, int q) : B<int>(p), v{h(q)} {}\n  int v;\n};",
     {"B", "M"}, {}, {{"M", "M"}}, {}, {{"M", {"p", "q", "v"}}}, {{"M", {"B", "h"}}}},
    // Objects made call the constructor the arguments choose; where their types are not
    // worked out (a string literal for a class parameter) the number of arguments does. An
    // initialiser list calls the base's constructor and that of a member of a class type;
    // a pointer member and a copy of an object of the class's own type (the compiler's
    // copy constructor) call none of the file's.
    {"constructor calls of temporaries and of initialiser lists' bases and members, chosen by the arguments",
     "a.cc",
     "int h() { return 1; }\n"
     "struct Name { Name(const char* s) : p(s) {} const char* p; };\n"
     "struct Loc { Loc(const Name& f, int l) : file(f), line(l) {} Name file; int line; };\n"
     "struct B { B(int v) {} B(const char* s, int v) {} };\n"
     "struct A : B { Loc loc; A() : B(1), loc(\"x\", 1) {} A(int x) : B(\"a\", x), loc(Name(\"y\"), x) {} };\n"
     "int f(const char* s) { Loc w = Loc(s, 2); Loc c(w); return w.line + c.line + h(); }",
     {"Name", "Loc", "B", "A"}, {}, {}, {}, {},
     {{"Name", {}}, {"Loc", {}}, {"A", {"B", "B", "Loc", "Loc", "Name"}}, {"f", {"Loc", "h"}}}},
    // The constructor is the allocated type's, whatever the pointer the object is kept in.
    {"objects made by new call the allocated type's constructor", "a.cc",
     "int h() { return 1; }\nstruct Base { virtual ~Base() {} };\n"
     "struct Loc : Base { Loc(int a, int b) : x(a + b) {} int x; };\nBase* g;\n"
     "int f(int s) { auto p = new Loc(s, 5); Base* q = new Loc(s, 6); g = new Loc(s, 7); int r = p->x;\n"
     "  delete p; delete q; return r + h(); }",
     {"Base", "Loc"}, {}, {}, {}, {}, {{"f", {"Loc", "Loc", "Loc", "h"}}}},
    // A member operator takes an object of its class as its first operand: an int array's
    // element, "*this" and a pointer's indirection are the built-in operators.
    {"operator functions used as operators: subscript, indirection, comparison, compound assignment, "
     "free stream and comparison operators",
     "a.cc",
     "int h() { return 1; }\nstruct Out { int n; };\nstruct V {\n  int d[4];\n"
     "  int operator[](int i) const { return d[i]; }\n"
     "  bool operator==(const V& o) const { return d[0] == o.d[0]; }\n"
     "  int operator*() const { return d[0]; }\n"
     "  V& operator+=(const V& o) { d[0] += o.d[0]; return *this; }\n"
     "  bool operator<(const V& o) const { return d[0] < o.d[0]; }\n};\n"
     "Out& operator<<(Out& os, const V& v) { os.n += v.d[0]; return os; }\n"
     "bool operator>(const V& a, const V& b) { return b < a; }\n"
     "int f(V a, V b, Out& os, const V* p) {\n  int s = a[1] + *a + h();\n  if (a == b) s++;\n  a += b;\n"
     "  os << a;\n  if (a > b) s++;\n  if ((*p)[0] == 1) s++;\n  return s;\n}",
     {"Out", "V"}, {}, {}, {}, {},
     {{"[]", {}}, {"==", {}}, {"+=", {}}, {"<", {}}, {"<<", {}}, {">", {"<"}},
      {"f", {"[]", "[]", "*", "h", "==", "+=", "<<", ">"}}}},
    // Objects made without a call written out call the constructor the arguments choose: a
    // brace list's elements, the named object a copy is made of (the copy constructor the
    // class declares), the list of new and of a returned value. The class has no
    // constructor without arguments, which the declarators' walk took before.
    {"objects made by brace lists, copies and returned lists call the constructor the arguments choose", "a.cc",
     "struct A { int v; A(int x) : v(x) {} A(const A& o) : v(o.v) {} };\nA Make() { return {3}; }\n"
     "int f(int k) { A x{k}; A y = x; A z(y); A* p = new A{k}; int r = z.v + p->v; delete p; return r; }",
     {"A"}, {}, {}, {}, {}, {{"Make", {"A"}}, {"f", {"A", "A", "A", "A"}}}},
    // The class is named with template arguments, through a typedef, or as the type of a
    // member whose class template takes the class's parameter.
    {"objects of class templates' instances, through a typedef and a member's initialiser", "a.cc",
     "int h() { return 1; }\n"
     "template <class L> class Lock { public: explicit Lock(const L& l) : l_(l) {} private: const L& l_; };\n"
     "class CS { public: CS() {} };\ntypedef Lock<CS> Held;\n"
     "template <class T> struct Pt { Pt(T a, T b) : x(a), y(b) {} T x, y; };\n"
     "template <class T> struct Box { Pt<T> at; Box() : at(1, 2) {} };\n"
     "int f(const CS& cs) { const Held b(cs); Pt<int> p(1, 2); Pt<float> q{1.0f, 2.0f}; return p.x + h(); }\n"
     "Pt<int> g() { return Pt<int>(3, 4); }",
     {"Lock", "CS", "Pt", "Box"}, {}, {}, {}, {}, {{"Box", {"Pt"}}, {"f", {"Lock", "Pt", "Pt", "h"}}, {"g", {"Pt"}}}},
    // The fallback by name took a function Bool() of another namespace, which takes no
    // argument; the class Bool in sight takes the call.
    {"a temporary of a class whose name a function elsewhere bears", "a.cc",
     "namespace testing { inline int Bool() { return 0; } }\n"
     "struct Bool { explicit Bool(int val) : value(val != 0) {} bool value; };\n"
     "bool P(Bool v) { return v.value; }\nint n1;\nbool t() { return P(Bool(++n1)); }",
     {"Bool"}, {}, {}, {}, {}, {}, {}, {}, {}, {{"t", {"Bool::Bool", "::P"}}}},
    // Operands of built-in types (a pointer against nullptr) take the built-in operator, not
    // a free operator function of a class; operands of the class take it. An object with a
    // call operator called, and a member operator template, are calls of those functions.
    {"operator functions: a free one only for operands of its class, the call operator, a member template", "a.cc",
     "struct faketype {};\ninline bool operator!=(faketype, faketype) { return false; }\n"
     "struct T { const char* p; const char* get() const { if (p != nullptr) return p; return nullptr; } };\n"
     "struct Q { int k; };\ninline bool operator==(const Q& x, const Q& y) { return x.k == y.k; }\n"
     "bool u(Q a, Q b) { return a == b; }\n"
     "struct Pred { bool operator()(int a) const { return a > 0; } };\n"
     "bool c1(const Pred& p) { return p(3); }\nbool c2() { Pred p; return p(4); }\n"
     "struct Message {\n  Message() {}\n  template <typename V> Message& operator<<(const V& val) { return *this; }\n};\n"
     "void m1(double x) { Message() << x; }\nvoid m2(double x) { Message m; m << x; }",
     {"faketype", "T", "Q", "Pred", "Message"}, {}, {}, {}, {},
     {{"get", {}}, {"u", {"=="}}, {"c1", {"()"}}, {"c2", {"()"}}, {"m1", {"<<", "Message"}}, {"m2", {"<<", "Message"}}}},
    // A bracket group among a base's template arguments (a functional cast in gmock's
    // negation) made the head read as a function's: the struct, its members and, in a
    // function body, the rest of the body were lost.
    {"bases whose template arguments hold a functional cast or a bracketed expression", "a.cc",
     "template <class T, T v> struct B { static constexpr T value = v; };\nstruct Q { int k; };\n"
     "template <typename P>\nstruct negation : B<bool, bool(!P::value)> {};\n"
     "struct N : public B<int, (2 + 1)>, Q {\n  int g() { return k; }\n};\n"
     "int u(int a) {\n  struct L : B<long, long(3)> { int m() { return 2; } };\n  return a;\n}\n"
     "class After { public: int f() { return 2; } };",
     {"B", "Q", "negation", "N", "L", "After"}, {}, {{"g", "N"}, {"m", "L"}, {"u", ""}, {"f", "After"}}, {},
     {{"g", {"k"}}, {"u", {"a"}}}},
    // A pure method returning a pointer to a function was passed over: the class was not
    // abstract by it, and the declarations after it were read out of step.
    {"a pure virtual method returning a pointer to a function", "a.cc",
     "namespace n {\nclass I {\n public:\n  virtual ~I() {}\n  virtual int (*Pick(int))(bool) = 0;\n"
     "  int (*Choose(int c))(bool) = delete;\n};\nclass J {\n public:\n  virtual int (*Pick(int))(bool);\n"
     "  int g() { return 1; }\n};\n}\nint f() { return 2; }",
     {"I", "J"}, {"I"}, {{"~I", "I"}, {"g", "J"}, {"f", ""}}, {}, {}, {}, {}, {"I::Choose"}},
    {"a call qualified by a namespace nested in the enclosing one", "a.cc",
     "namespace outer {\nnamespace inner { int h(int a) { return a; } }\nint u(int a) { return inner::h(a); }\n}",
     {}, {}, {}, {}, {}, {{"u", {"h"}}}},
    // The scope names nothing the file knows: no call, rather than the first declaration's.
    {"a call qualified by a scope nothing names", "a.cc",
     "int k(int);\nint u(int a) { return nowhere::h(a); }", {}, {}, {}, {}, {}, {{"u", {}}}},
    {"a static method called through its class", "a.cc",
     "class K {\n public:\n  static int sm(int a) { return a; }\n};\nint u(int a) { return K::sm(a); }", {"K"}, {}, {},
     {}, {}, {{"u", {"sm"}}}},
    {"parameters used only as the objects of member calls", "a.cc",
     "struct V { int size() const { return 1; } };\nint sz(const V& x, const V* p) { return x.size() + p->size(); }",
     {"V"}, {}, {}, {}, {{"sz", {"p", "x"}}}},
    // The member receives the call's result, not the function's address.
    {"a member assigned a call's result", "a.cc",
     "struct P { int x; };\nint api(int v);\nvoid set(P& p) { p.x = api(1); }\nint api(int v) { return v; }", {"P"}, {},
     {}, {}, {{"set", {"p"}}, {"api", {"v"}}}, {{"set", {"api"}}}},
    {"unnamed parameters of a definition", "a.cc", "int f(int, const char*, int n) { return n; }", {}, {}, {}, {},
     {{"f", {"n"}}}, {}, {{"f", {kNoName, kNoName, "n"}}}},
    // A fundamental type's last word is no name.
    {"unnamed parameters of several type words", "a.cc", "int f(const int, unsigned long, const bool, int n) { return n; }",
     {}, {}, {}, {}, {{"f", {"n"}}}, {}, {{"f", {kNoName, kNoName, kNoName, "n"}}}},
    // The last word of a qualified type is the type's: no parameter is named.
    {"unnamed parameters of qualified types", "a.cc",
     "namespace ns { struct Tag {}; }\nint f(ns::Tag, const ::ns::Tag&, ns::Tag t, int n = 0) { return n; }", {"Tag"},
     {}, {}, {}, {{"f", {"n"}}}, {}, {{"f", {kNoName, kNoName, "t", "n"}}}},
    // The arguments are read from the body, where the parameters are known.
    {"parameters read through a member access in a constructor's initialisers", "a.cc",
     "struct F {\n  F(const F& rhs, const F* p) : v(rhs.v), w(p->w) {}\n  int v;\n  int w;\n};",
     {"F"}, {}, {}, {}, {{"F", {"p", "rhs", "v", "w"}}}},
    // noexcept, noexcept(true) or throw() before the list: the list is read as after a plain head.
    {"initialisers after noexcept or throw()", "a.cc",
     "struct M {\n  M(M&& o) noexcept : v(o.v) {}\n  M(const M& o, int n) noexcept(true) : v(n + o.v) {}\n"
     "  explicit M(int n) throw() : v(n) {}\n  int v;\n};",
     {"M"}, {}, {}, {}, {{"M", {"n", "n", "o", "o", "v", "v", "v"}}}},
    // Parameters the tables misnamed or whose uses they missed, so 1019 called them unused.
    {"a reference to an array and a pointer to one as parameters", "a.cc",
     "template <class T, int N> int first(const T (&a)[N]) { return a[0]; }\n"
     "int last(int (&b)[2], int (*c)[2]) { return b[1] + (*c)[1]; }\nint none(const int (&)[2]) { return 0; }",
     {}, {}, {}, {}, {{"first", {"a"}}, {"last", {"b", "c"}}}, {},
     {{"first", {"a"}}, {"last", {"b", "c"}}, {"none", {kNoName}}}},
    // The '...' stands between the marks and the name; it is no part of the name.
    {"packs of references, named and unnamed", "a.cc",
     "template <class... G> int count(const G&... g) { return sizeof...(g); }\n"
     "template <class... G> int pass(G&&... g) { return count(g...); }\n"
     "template <class... G> int none(const G&...) { return 0; }",
     {}, {}, {}, {}, {{"count", {"g"}}, {"pass", {"g"}}}, {},
     {{"count", {"g"}}, {"pass", {"g"}}, {"none", {kNoName}}}},
    {"a call through a bracketed template name", "a.cc",
     "template <class T> int show(const T& v, int n) { return n + sizeof(v); }\n"
     "template <class T> int print(const T& ptr, int os) { return (show<T>)(ptr, os); }",
     {}, {}, {}, {}, {{"print", {"os", "ptr"}}}, {{"print", {"show"}}}},
    {"a bracketed object called", "a.cc",
     "template <class F> int call(F&& f) { return (f)(1); }\nint twice(int (*g)(int)) { return (g)(2); }",
     {}, {}, {}, {}, {{"call", {"f"}}, {"twice", {"g"}}}},
    {"pointers to member functions as parameters, called through an object", "a.cc",
     "struct C {\n  int get(int x) const { return x; }\n};\n"
     "int call(const C* obj, int (C::*m)(int) const, int a) { return (obj->*m)(a); }\n"
     "int ref(const C& o, int (C::*n)(int) const) { return (o.*n)(1); }",
     {"C"}, {}, {}, {}, {{"call", {"a", "m", "obj"}}, {"ref", {"n", "o"}}}, {},
     {{"call", {"obj", "m", "a"}}, {"ref", {"o", "n"}}}},
    {"pointers to data members read through an object and through a pointer", "a.cc",
     "struct P {\n  int a;\n};\nint get(const P* p, int P::*field) { return p->*field + 1; }\n"
     "int at(P q, int P::*m) { return q.*m; }",
     {"P"}, {}, {}, {}, {{"get", {"field", "p"}}, {"at", {"m", "q"}}}, {},
     {{"get", {"p", "field"}}, {"at", {"q", "m"}}}},
    {"packs passed to a qualified template's constructor", "a.cc",
     "namespace in {\ntemplate <class... T> struct Array {\n  explicit Array(T... v) : n(sizeof...(v)) {}\n  int n;\n};\n}\n"
     "namespace std {\ntemplate <class T> struct decay { typedef T type; };\n}\n"
     "template <class... T> in::Array<T...> Values(T... v) { return in::Array<T...>(v...); }\n"
     "template <class... M> in::Array<typename std::decay<M>::type...> Fields(const M&... m) {\n"
     "  return in::Array<typename std::decay<M>::type...>(m...);\n}",
     {"Array", "decay"}, {}, {}, {}, {{"Values", {"v"}}, {"Fields", {"m"}}}},
    {"the left operand of a comma operator", "a.c",
     "int f(int a, int b) { return (a, b); }\nint g(int c, int d, int e) { return c, d, e; }",
     {}, {}, {}, {}, {{"f", {"a", "b"}}, {"g", {"c", "d", "e"}}}},
    // The method's name is also a class whose constructor the file defines later: the
    // call resolves to that constructor, which has no parameter for the argument.
    {"arguments of a call that resolves to a constructor without parameters", "a.cc",
     "class Seq {\n public:\n  Seq();\n};\nstruct T {\n  T& Seq(int s1, int s2) { return Seq(s1).Seq(s2); }\n};\n"
     "Seq::Seq() {}",
     {"Seq", "T"}, {}, {}, {}, {{"Seq", {"s1", "s2"}}}},
    {"the pointer a delete reads", "a.cc",
     "struct A {};\nvoid drop(A* a) { delete a; }\nvoid drops(A* b) { delete[] b; }", {"A"}, {}, {}, {},
     {{"drop", {"a"}}, {"drops", {"b"}}}},
    {"the place of a placement new", "a.cc",
     "struct Q {\n  int v;\n  Q(int a) : v(a) {}\n};\nvoid* operator new(unsigned long, void* p) noexcept;\n"
     "void place(void* buf, int k) { new (buf) Q(k); }\nvoid global(void* at, int n) { ::new (at) Q(n); }",
     {"Q"}, {}, {}, {}, {{"place", {"buf", "k"}}, {"global", {"at", "n"}}}},
    // The brackets of a function type among the return type's template arguments are no
    // parameter list (gmock's MOCK_METHOD writes such heads).
    {"a function type among the return type's template arguments", "a.cc",
     "template <class F> struct Fn { typedef int R; };\nint g(int v) { return v; }\n"
     "struct M {\n  Fn<void(int n)>::R Do(int a) { return g(a); }\n};",
     {"Fn", "M"}, {}, {}, {}, {{"Do", {"a"}}}, {{"Do", {"g"}}}, {{"Do", {"a"}}}},
    // The template's argument list is no list of parameters. (A function template called
    // there leaves its name read as an address: the rule engine's table has that case.)
    {"a default argument that makes a template's object", "a.cc",
     "template <class A, class B> struct S { operator int() const { return 0; } };\n"
     "template <class A, class B> int make(int n = S<A, B>()) { return n; }",
     {"S"}, {}, {}, {}, {}, {}, {{"make", {"n"}}}},
    {"defaulted and deleted members", "a.cc",
     "class A {\n public:\n  A() = default;\n  A(const A&) = delete;\n  A& operator=(const A&) = delete;\n  int f() { return 1; }\n};",
     {"A"}, {}, {}, {}, {}, {}, {}, {"A::A", "A::A", "A:: ="}},
    // A local class without methods ended the function's walk: the uses after it were lost.
    {"the uses after a local class without methods", "a.cc",
     "int f(int a, int b) {\n  struct P { int x; };\n  class Q { public: int y; };\n  return a + b;\n}",
     {"P", "Q"}, {}, {}, {}, {{"f", {"a", "b"}}}},
    // The raw literal joined with others: its pieces on one reformatted line, the lines after
    // it where the source has them.
    {"an enum after a raw string literal joined with others", "a.cc",
     "const char* s = R\"X(\na\n)X\" \"b\" R\"X(\nc\n)X\";\nenum E { e };", {}, {}, {}, {}, {}, {}, {}, {},
     {{"enum E", 6}}},
    // One word after qualifiers alone is the type, whether or not the file declares it.
    {"unnamed parameters of one type word after qualifiers", "a.cc",
     "int f(const Wide, volatile Wide, const Wide w, int n) { return n + w; }", {}, {}, {}, {},
     {{"f", {"n", "w"}}}, {}, {{"f", {kNoName, kNoName, "w", "n"}}}},
    // A class without methods ended the function's part of the walk: the names after it
    // resolved to nothing and the calls after it belonged to no function.
    {"parameters read and functions called after a local struct", "a.cc",
     "int h() { return 1; }\nint f(int s, bool c) {\n  struct Info { int a; int b; };\n  return c ? Info { s, 1 }.a : Info { 2, s }.b + h();\n}",
     {"Info"}, {}, {}, {}, {{"f", {"c", "s", "s"}}}, {{"f", {"h"}}}},
    {"values of a type made with braces, thrown or called on as a statement", "a.cc",
     "struct E { int a; int b; };\nvoid t(int x, int y) { throw E { x, y }; }\n"
     "struct D {\n  void reset();\n  void assign(const D& o) { D { o }.reset(); }\n};",
     {"E", "D"}, {}, {}, {}, {{"t", {"x", "y"}}, {"assign", {"o"}}}},
    // Arguments of a function template the file defines, and of a member named after the
    // word template, belong to the name: the call's arguments are read as arguments (the
    // call itself names no function of the file yet).
    {"calls of templates with their arguments", "a.cc",
     "template <bool B, bool C> int loop(int v) { return B && C ? v : 0; }\n"
     "int f(const int* in) { return loop<true, false>(in[0]); }\n"
     "struct P {\n  template <int W> int get(int k) const { return W + k; }\n};\n"
     "template <int N> int g(const P& p, int v) { return p.template get<N>(v); }",
     {"P"}, {}, {}, {}, {{"f", {"in"}}, {"g", {"p", "v"}}}},
    {"enums at the line of their keyword", "a.cc", "int x;\nenum E {\n  a,\n  b\n};\nenum class F { c } f;\nint y;", {}, {},
     {}, {}, {}, {}, {}, {}, {{"enum E", 2}, {"enum class F", 6}}},
    // A C++ source is read with __cplusplus defined, a C source without.
    {"a header's C++ branch in a C++ source", "a.cc",
     "#ifdef __cplusplus\nclass Cpp { public: int f() { return __cplusplus > 201402L; } };\n#else\n"
     "struct C { int a; };\n#endif",
     {"Cpp"}, {}, {{"f", "Cpp"}}},
    {"a header's C branch in a C source", "a.c",
     "#ifdef __cplusplus\nclass Cpp { public: int f() { return 1; } };\n#else\nstruct C { int a; };\n#endif", {}, {}, {},
     {{"a", ""}}},
    // Member calls linked through the class of their object, each namesake in another
    // class a wrong link: members of this (one declared below its use), reference and
    // pointer parameters, autos made by new and by a call, smart pointers through '->', call
    // results, *this, elements of arrays and vectors, a base's member through a derived
    // object, an object an if condition declares through a qualified type.
    // The nested class defined under its qualified name took the outer class's name, so the
    // outer class's members defined after it were filed as the nested class's.
    {"a call between members after a nested class defined outside its class", "a.cc",
     "class U;\nclass Tree {\n public:\n  void Add(const Tree& t, int at, U* u);\n  void Append(const Tree& t, U* u);\n"
     "  class Shared;\n};\nclass Tree::Shared { public: void Add(Shared* s, int at, U* u) {} };\n"
     "void Tree::Add(const Tree& t, int at, U* u) {}\nvoid Tree::Append(const Tree& t, U* u) { Add(t, -1, u); }",
     {"Tree", "Shared"},
     {},
     {{"Append", "Tree"}},
     {},
     {},
     {},
     {},
     {},
     {},
     {{"Append", {"Tree::Add"}}}},
    {"member calls linked through the class of their object", "a.cc",
     "#include <memory>\n#include <vector>\n"
     "namespace ns {\nclass Obj {\n public:\n  int Get() const { return 1; }\n  Obj* Self() { return this; }\n"
     "  Obj& Ref() { return *this; }\n  static Obj* Instance() { return nullptr; }\n"
     "  explicit operator bool() const { return true; }\n};\n}\n"
     "class Other {\n public:\n  int Get() const { return 2; }\n  Other* Self() { return this; }\n};\n"
     "class Base { public: int BaseFn() { return 3; } };\nclass Derived : public Base { public: int Own() { return 4; } };\n"
     "class Holder {\n public:\n"
     "  int UseMember() { return member_.Get() + ptr_->Get() + items_[0].Get(); }\n"
     "  int UseParams(ns::Obj& r, const ns::Obj* p) { return r.Get() + p->Get(); }\n"
     "  int UseAuto() { auto* n = new ns::Obj; auto q = ns::Obj::Instance(); return n->Get() + q->Get(); }\n"
     "  int UseSmart() { std::unique_ptr<ns::Obj> u; std::shared_ptr<ns::Obj> s; return u->Get() + s->Get(); }\n"
     "  int UseResult(ns::Obj& a) { return a.Self()->Get() + a.Ref().Get() + ns::Obj::Instance()->Get(); }\n"
     "  int UseThis() { return (*this).Mine() + this->Mine(); }\n"
     "  int Mine() { return 5; }\n"
     "  int UseElements(ns::Obj* arr, std::vector<ns::Obj>& v) { ns::Obj local[3]; return arr[0].Get() + v[0].Get() + local[1].Get(); }\n"
     "  int UseBase(Derived& d) { return d.BaseFn() + d.Own(); }\n"
     "  int UseCondition() { if (const ::ns::Obj c = ::ns::Obj()) {} else { return c.Get(); } return 0; }\n"
     " private:\n  ns::Obj member_;\n  ns::Obj* ptr_;\n  ns::Obj items_[2];\n};\n"
     "int UseOther(Other& o) { return o.Self()->Get(); }",
     {"Obj", "Other", "Base", "Derived", "Holder"},
     {},
     {},
     {},
     {},
     {},
     {},
     {},
     {},
     {{"UseMember", {"Obj::Get", "Obj::Get", "Obj::Get"}},
      {"UseParams", {"Obj::Get", "Obj::Get"}},
      {"UseAuto", {"Obj::Instance", "Obj::Get", "Obj::Get"}},
      {"UseSmart", {"Obj::Get", "Obj::Get"}},
      {"UseResult", {"Obj::Self", "Obj::Get", "Obj::Ref", "Obj::Get", "Obj::Instance", "Obj::Get"}},
      {"UseThis", {"Holder::Mine", "Holder::Mine"}},
      {"UseElements", {"Obj::Get", "Obj::Get", "Obj::Get"}},
      {"UseBase", {"Base::BaseFn", "Derived::Own"}},
      {"UseCondition", {"Obj::Get"}},
      {"UseOther", {"Other::Self", "Other::Get"}}}},
    // Calls written with template arguments (a function template's, a member template's with
    // and without the word template, a class template's static member, a namespace's
    // template), and a base's members called from a derived class's body: the base named
    // plainly, through its namespace or with template arguments (a dependent base).
    {"calls with template arguments and of a base's members inside a class body", "a.cc",
     "template <typename T> T Twice(T v) { return v + v; }\n"
     "namespace ns { template <typename T> T F(T v) { return v; } }\n"
     "struct Box {\n  template <typename T> T Get() const { return T(); }\n  int Call() const { return Get<int>(); }\n};\n"
     "template <typename T> struct Holder {\n  static T Make() { return T(); }\n  void Step() {}\n};\n"
     "int UseTemplates(const Box& b, const Box* p, int k) {\n"
     "  return Twice<int>(k) + b.template Get<int>() + b.Get<int>() + p->template Get<int>() +\n"
     "         Holder<int>::Make() + ns::F<long>(k);\n}\n"
     "namespace lib { struct Base { void Ping() {} }; }\n"
     "struct User : lib::Base {\n  void Go() { Ping(); this->Ping(); }\n};\n"
     "template <typename T> struct Derived : Holder<T> {\n  void Run() { this->Step(); Holder<T>::Step(); }\n};",
     {"Box", "Holder", "Base", "User", "Derived"},
     {},
     {},
     {},
     {},
     {},
     {},
     {},
     {},
     {{"Call", {"Box::Get"}},
      {"UseTemplates", {"::Twice", "Box::Get", "Box::Get", "Box::Get", "Holder::Make", "::F"}},
      {"Go", {"Base::Ping", "Base::Ping"}},
      {"Run", {"Holder::Step", "Holder::Step"}}}},
};

// The loaded tables of one parsed source, as the checks of TableCase compare them.
class LoadedTables {
public:
    explicit LoadedTables(const std::string& auxBase) {
        loader.LoadAll(auxBase);
        loader.LoadLinFile(auxBase);
        loader.LoadIncFile(auxBase);
        for (const auto& [id, info] : loader.GetClassMap()) classNames[info.classId] = info.className;
        for (const auto& [id, function] : loader.GetFunctionMap()) functionNames[id] = function.name;
    }
    std::string ClassOf(int id) const { return classNames.contains(id) ? classNames.at(id) : std::string(); }
    std::string FunctionOf(int id) const { return functionNames.contains(id) ? functionNames.at(id) : "?"; }

    std::vector<std::string> Classes() const {
        std::vector<std::string> names;
        for (const auto& [id, name] : classNames) names.push_back(name);
        return names;
    }
    std::set<std::string> Abstract() const {
        std::set<std::string> names;
        for (const auto& [id, info] : loader.GetClassMap()) {
            if (info.isAbstract == 1) names.insert(info.className);
        }
        return names;
    }
    std::map<std::string, std::string> FunctionOwners() const {
        std::map<std::string, std::string> owners;
        for (const auto& [id, function] : loader.GetFunctionMap()) owners[function.name] = ClassOf(function.classId);
        return owners;
    }
    // Variables outside functions: globals and members.
    std::map<std::string, std::string> VariableOwners() const {
        std::map<std::string, std::string> owners;
        for (const auto& [id, v] : loader.GetVariantMap()) {
            if (v.kind != 2 && v.kind != 3) owners[v.name] = v.ownerTypeId > 0 ? ClassOf(v.ownerTypeId) : std::string();
        }
        return owners;
    }
    std::map<std::string, std::multiset<std::string>> Uses() const {
        const auto variables = loader.GetVariantMap();
        std::map<std::string, std::multiset<std::string>> uses;
        for (const auto& [function, use] : loader.GetVarUseMap()) {
            const auto variable = variables.find(use.varId);
            uses[FunctionOf(function)].insert(variable == variables.end() ? "?" + use.text2 : variable->second.name);
        }
        return uses;
    }
    std::map<std::string, std::multiset<std::string>> Calls() const {
        std::map<std::string, std::multiset<std::string>> calls;
        for (const auto& [id, call] : loader.GetFuiMap()) calls[FunctionOf(call.clientFunSeq)].insert(FunctionOf(call.serverFunSeq));
        return calls;
    }
    std::map<std::string, std::multiset<std::string>> MemberCalls() const {
        std::map<std::string, std::multiset<std::string>> calls;
        const auto functions = loader.GetFunctionMap();
        for (const auto& [id, call] : loader.GetFuiMap()) {
            const auto callee = functions.find(call.serverFunSeq);
            calls[FunctionOf(call.clientFunSeq)].insert(
                callee == functions.end() ? "?" : ClassOf(callee->second.classId) + "::" + callee->second.name);
        }
        return calls;
    }
    std::map<std::string, std::vector<std::string>> Parameters() const {
        std::map<std::string, std::vector<std::string>> parameters;
        for (const auto& [id, v] : loader.GetVariantMap()) {
            if (v.kind == 2) parameters[FunctionOf(v.funSeq)].push_back(v.name);
        }
        return parameters;
    }
    std::multiset<std::string> BodilessDeclarations() const {
        std::multiset<std::string> names;
        for (const auto& [name, declaration] : loader.GetFdeMap()) {
            if (declaration.intCol24 != 0) names.insert(ClassOf(declaration.classId) + "::" + name);
        }
        return names;
    }
    std::map<std::string, int> EnumLines() const {
        std::map<std::string, int> lines;
        std::string path;
        for (const EnumData& e : loader.GetEnumList()) lines[e.name] = loader.GetSourceLocation(e.ordinal, path);
        return lines;
    }
    bool HasPointerUses() const { return !loader.GetVarUseMap2().empty(); }

private:
    CFlowDataLoader loader;
    std::map<int, std::string> classNames;
    std::map<int, std::string> functionNames;
};

// Only what a row names is compared: the functions it lists, the variables it lists.
template <class Map>
void ExpectListed(const Map& expected, const Map& found, const char* what) {
    for (const auto& [key, value] : expected) {
        const auto at = found.find(key);
        EXPECT_EQ(at == found.end() ? typename Map::mapped_type{} : at->second, value) << what << " " << key;
    }
}

TEST(ModernConstructs, FillTheTablesTheClassRulesAndMetricsRead) {
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        const std::string source = run.Write(std::string("src/") + c.file, std::string(c.text) + "\n");
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_EQ(pipeline.GetPassOvers().count, 0);
        const LoadedTables tables(pipeline.GetUnit().auxBase);
        EXPECT_EQ(tables.Classes(), c.classes);
        EXPECT_EQ(tables.Abstract(), c.abstractClasses);
        ExpectListed(c.functionOwners, tables.FunctionOwners(), "owner of function");
        ExpectListed(c.variableOwners, tables.VariableOwners(), "owner of variable");
        if (!c.variableOwners.empty()) {
            EXPECT_EQ(tables.VariableOwners().size(), c.variableOwners.size());
        }
        ExpectListed(c.uses, tables.Uses(), "uses of");
        ExpectListed(c.calls, tables.Calls(), "calls of");
        ExpectListed(c.memberCalls, tables.MemberCalls(), "member calls of");
        ExpectListed(c.parameters, tables.Parameters(), "parameters of");
        EXPECT_EQ(tables.BodilessDeclarations(), c.bodilessDeclarations);
        ExpectListed(c.enumLines, tables.EnumLines(), "line of");
        // No row assigns a function's address.
        EXPECT_FALSE(tables.HasPointerUses());
    }
}

// The tables the rules that follow calls read, for the C++ they misread: which variable each
// use names when two loops declare one name (each loop's uses go to its own variable, not
// to the first loop's, which 1022 then reported unused), and the parser's findings on a
// statement that calls (an explicit destructor call has an effect: no 1118).
struct CallRuleReading {
    const char* name;
    const char* text;
    // variable name -> the source line of the declaration each of its uses names
    std::map<std::string, std::multiset<int>> useDeclarations;
    std::set<int> rules;                     // the parser rules compared
    std::set<std::pair<int, int>> findings;  // (rule, source line) of the parser's findings of them
};

const CallRuleReading kCallRuleReadings[] = {
    {"uses in two range-based for loops that declare the same name",
     "int sum(const int (&a)[3], const int (&b)[3]) {\n  int s = 0;\n  for (int x : a) { s += x; }\n"
     "  for (int x : b) { s += x; }\n  return s;\n}",
     {{"x", {3, 4}}}, {}, {}},
    {"uses in two counting loops that declare the same name",
     "int sum(int n) {\n  int s = 0;\n  for (int i = 0; i < n; i++) { s += i; }\n"
     "  for (int i = 0; i < n; i++) { s += i; }\n  return s;\n}",
     {{"i", {3, 3, 3, 3, 3, 4, 4, 4, 4, 4}}}, {}, {}},
    {"explicit destructor calls through a pointer and an object", "struct Node { int v; ~Node() {} };\n"
     "void drop(Node* node) { node->~Node(); }\nvoid drop2(Node& node) { node.~Node(); }\nvoid keep(int v) { v; }",
     {}, {1118}, {{1118, 4}}},
};

TEST(ModernConstructs, FillTheTablesTheRulesThatFollowCallsRead) {
    for (const CallRuleReading& c : kCallRuleReadings) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        const std::string source = run.Write("src/a.cc", std::string(c.text) + "\n");
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_EQ(pipeline.GetPassOvers().count, 0);
        CFlowDataLoader loader;
        loader.LoadAll(pipeline.GetUnit().auxBase);
        loader.LoadLinFile(pipeline.GetUnit().auxBase);
        loader.LoadVioFile(pipeline.GetUnit().auxBase);
        std::string path;
        const auto variables = loader.GetVariantMap();
        std::map<std::string, std::multiset<int>> declarations;
        for (const auto& [function, use] : loader.GetVarUseMap()) {
            const auto variable = variables.find(use.varId);
            if (variable == variables.end() || !c.useDeclarations.contains(variable->second.name)) continue;
            declarations[variable->second.name].insert(loader.GetSourceLocation(variable->second.DeclLine(), path));
        }
        EXPECT_EQ(declarations, c.useDeclarations);
        std::set<std::pair<int, int>> findings;
        for (const auto& map : {loader.GetVioMap(), loader.GetVioMap2()}) {
            for (const auto& [line, entry] : map) {
                if (c.rules.contains(entry.ruleId)) findings.emplace(entry.ruleId, entry.sourceLine);
            }
        }
        EXPECT_EQ(findings, c.findings);
    }
}

// Each function record pairs the name the reformatter listed with the body the checker
// walked. A constructor whose last initialiser named its base by a qualified name
// (": outer::Base(n) {}") had its body read as part of that initialiser, so the walk ran on
// into the next function and every record after it carried the name of the one before.
TEST(ModernConstructs, EachFunctionRecordNamesTheBodyItSpans) {
    LoadRun run;
    const std::string fixture = std::string(KELVO_FIXTURES_DIR) + "/cxx_reading/qualified_initialisers.cc";
    const std::string source = run.Write("src/a.cc", platform::ReadFile(fixture).value_or(""));
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    EXPECT_EQ(pipeline.GetPassOvers().count, 0);
    CFlowDataLoader loader;
    loader.LoadAll(pipeline.GetUnit().auxBase);
    loader.LoadLinFile(pipeline.GetUnit().auxBase);
    std::vector<std::pair<std::string, int>> heads;
    std::string path;
    for (const auto& [id, function] : loader.GetFunctionMap()) {
        heads.emplace_back(function.name, loader.GetSourceLocation(function.declStartLine, path));
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"Base", 7}, {"First", 14}, {"Second", 20}, {"Wrapped", 27}, {"Size", 28}, {"After", 31}};
    EXPECT_EQ(heads, expected);
}

// A construct whose check gives up inside it and hands back the end of the text (here a
// template head whose list never closes) is passed over and counted, and the walk reads
// on: the function after it is in the tables, and the run does not report plain success.
TEST(ModernConstructs, AWalkThatStopsShortIsPassedOverAndCounted) {
    LoadRun run;
    const std::string source =
        run.Write("src/a.cc", "template <class T = X<int> struct A { int a; };\nint g(int v) { return v; }\n");
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    EXPECT_EQ(pipeline.GetPassOvers().count, 1);
    EXPECT_EQ(pipeline.GetPassOvers().file, source);
    const LoadedTables tables(pipeline.GetUnit().auxBase);
    EXPECT_EQ(tables.FunctionOwners(), (std::map<std::string, std::string>{{"g", ""}}));
}

}  // namespace KELVO_TEST_UNIT
