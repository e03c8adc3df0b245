// The C++ rules on the constructs whose tables made them fire falsely, one small source a
// row, parsed and loaded as a file run does: "missing return" (1020, 1029) on constructors,
// throws, if constexpr chains and calls that never return; defaulted and deleted members
// (1080); attributes written by a constructor's initialiser list (1343, 1335); and
// "parameter unused" (1019) on parameters read only in the constructs the C++ reading must
// know (initialiser lists, lambdas, templates, brace lists, local objects and classes,
// pointers to members, attributes). Each row lists every finding of the rules it names;
// rules a row does not name are not compared.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/reports/data_sets.h"
#include "app/rules/rule_engine.h"
#include "metrics/parsed_sources.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {

using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;

// (owner: a function's or a class's name, rule id, message) of an engine finding.
using Finding = std::tuple<std::string, int, std::string>;

struct RuleCase {
    const char* name;
    const char* text;
    std::set<int> rules;  // the rules compared
    std::set<Finding> expected;
};

const RuleCase kCases[] = {
    {"constructors and destructors of a struct and of nested classes",
     "struct S {\n  int v;\n  explicit S(int a) : v(a) {}\n  ~S() {}\n  int Get() const { return v; }\n};\n"
     "class Outer {\n public:\n  class Inner {\n   public:\n    Inner() {}\n    ~Inner() {}\n  };\n  Outer() {}\n};\n"
     "int Get(S s) { return s.Get(); }\n",
     {1020, 1029},
     {}},
    {"a function with a return type and no return statement",
     "struct S {\n  S() {}\n  int Worse() { }\n};\nint Free() { }\n",
     {1029},
     {{"Worse", 1029, "Worse"}, {"Free", 1029, "Free"}}},
    // void in every instantiation: written through enable_if, or after constexpr. A result
    // enable_if makes int still needs its return.
    {"result types that are void through enable_if or after constexpr",
     "namespace std {\ntemplate <bool B, class T = void> struct enable_if {};\n"
     "template <bool B, class T = void> using enable_if_t = typename enable_if<B, T>::type;\n}\n"
     "template <class T> std::enable_if_t<sizeof(T) != 0, void> Add(T a) { a = a; }\n"
     "template <class T> std::enable_if_t<(sizeof(T) > 1)> AddOne(T a) { a = a; }\n"
     "template <class T> typename std::enable_if<true, void>::type AddTwo(T a) { a = a; }\n"
     "constexpr void Nothing(int a) { a = a; }\n"
     "template <class T> std::enable_if_t<sizeof(T) != 0, int> Count(T a) { a = a; }\n",
     {1029},
     {{"Count", 1029, "Count"}}},
    // A throw outside any try block ends its path; one a handler catches does not.
    {"a path that ends in a throw",
     "struct E {};\nint Thrown(int v) {\n  if (v > 0) return 1;\n  throw E();\n}\nint Caught(int v) {\n  try {\n"
     "    if (v) return 1;\n    throw E();\n  } catch (E&) {\n  }\n}\n",
     {1020},
     {{"Caught", 1020, "6,7,8,9,10,12"}}},
    // A throw record names the latest try before it, even one closed in an earlier
    // function: that try's handlers do not catch it. A throw in an outer try, after an inner
    // try closed, is caught by the outer handler, past which the function runs off its end.
    {"a throw after a try block that has closed",
     "struct E {};\nint Guarded(int v) {\n  try {\n    if (v) return 1;\n  } catch (E&) {\n  }\n  return 0;\n}\n"
     "int Later(int v) {\n  if (v > 0) return 1;\n  throw E();\n}\nint Nested(int v) {\n  try {\n    try {\n      v = 1;\n"
     "    } catch (E&) {\n    }\n    if (v) return 2;\n    throw E();\n  } catch (E&) {\n  }\n}\n",
     {1020},
     {{"Nested", 1020, "13,14,15,16,17,19,20,21,23"}}},
    // The rules read the written text: a chain of "if constexpr" without a last else lets
    // control reach the end when no condition holds.
    {"chains of if constexpr with and without a last else",
     "int Chained(int v) {\n  if constexpr (sizeof(int) == 4) {\n    return v;\n  } else if constexpr (sizeof(int) == 8) {\n"
     "    return v + 1;\n  } else {\n    return 0;\n  }\n}\nint Open(int v) {\n  if constexpr (sizeof(int) == 4) {\n"
     "    return v;\n  } else if constexpr (sizeof(int) == 8) {\n    return v + 1;\n  }\n}\n",
     {1020, 1029},
     {{"Open", 1020, "10,11,13,16"}}},
    // A call of a function marked as never returning ends its path: a member defined in its
    // class, one only declared there and called from a member defined outside, a free
    // function, and the GNU attribute after the parameter list. The same source without the
    // marks leaves each path without a return.
    {"paths that end in a call of a function marked as never returning",
     "[[noreturn]] void Fail(int why);\nstruct Parser {\n  [[noreturn]] void Stop(int at) { throw at; }\n"
     "  [[noreturn]] void Later(int at);\n  int Any(int v) {\n    if (v > 0) return v;\n    Stop(v);\n  }\n"
     "  int Next(int v);\n};\nint Parser::Next(int v) {\n  if (v) return 1;\n  Later(v);\n}\n"
     "int Free(int v) {\n  if (v) return 1;\n  Fail(v);\n}\nvoid Quit(int code) __attribute__((noreturn));\n"
     "int Gnu(int v) {\n  if (v) return 1;\n  Quit(v);\n}\n",
     {1020},
     {}},
    {"the same calls of functions without the mark",
     "void Fail(int why);\nstruct Parser {\n  void Stop(int at) { throw at; }\n"
     "  void Later(int at);\n  int Any(int v) {\n    if (v > 0) return v;\n    Stop(v);\n  }\n"
     "  int Next(int v);\n};\nint Parser::Next(int v) {\n  if (v) return 1;\n  Later(v);\n}\n"
     "int Free(int v) {\n  if (v) return 1;\n  Fail(v);\n}\nvoid Quit(int code);\n"
     "int Gnu(int v) {\n  if (v) return 1;\n  Quit(v);\n}\n",
     {1020},
     {{"Any", 1020, "5,6,7,8"}, {"Next", 1020, "11,12,13,14"}, {"Free", 1020, "15,16,17,18"},
      {"Gnu", 1020, "20,21,22,23"}}},
    // The member call names no record here: its name is looked up in the caller's class, so
    // an unmarked namesake in another class keeps its finding.
    {"a mark on a member of one class and an unmarked namesake in another",
     "struct A {\n  [[noreturn]] void Later(int at);\n  int Go(int v);\n};\nstruct B {\n  void Later(int at);\n"
     "  int Go(int v);\n};\nint A::Go(int v) {\n  if (v) return 1;\n  Later(v);\n}\nint B::Go(int v) {\n"
     "  if (v) return 1;\n  Later(v);\n}\n",
     {1020},
     {{"Go", 1020, "13,14,15,16"}}},
    {"defaulted and deleted members need no body",
     "class A {\n public:\n  A() = default;\n  A(const A&) = delete;\n  A& operator=(const A&) = delete;\n"
     "  void Later();\n  int f() { return 1; }\n};\n",
     {1080},
     {{"A", 1080, "声明的方法Later()没有实现"}}},
    {"attributes written by a constructor's initialiser list",
     "class A {\n public:\n  A(int a, int b) : x(a), y(b) {}\n  int Sum() const { return x + y; }\n private:\n"
     "  int x;\n  int y;\n  int* never;\n};\n",
     {1343, 1335, 1019},
     {{"A", 1343, "never"}}},
    {"an attribute used by the constructor's list and by one method",
     "class B {\n public:\n  explicit B(int a) : only(a) {}\n  int Get() const { return only; }\n private:\n  int only;\n};\n",
     {1335, 1086, 1019},
     {}},
    {"parameters used only as the objects of member calls, and unnamed ones",
     "struct V { int size() const { return 1; } };\n"
     "int sz(const V& x, const V* p, int) { return x.size() + p->size(); }\nint unused(int a) { return 0; }\n",
     {1019},
     {{"unused", 1019, "参数a"}}},
    {"parameters of array-reference and pack types, read through a bracketed template name or object, a "
     "placement new or a delete, or after a default argument that calls a template",
     "template <class T, int N> int first(const T (&a)[N]) { return a[0]; }\n"
     "template <class... G> int count(const G&... g) { return sizeof...(g); }\n"
     "template <class T> int show(const T& v, int n) { return n + sizeof(v); }\n"
     "template <class T> int print(const T& ptr, int os) { return (show<T>)(ptr, os); }\n"
     "struct Q {\n  int v;\n  Q(int a) : v(a) {}\n};\nvoid* operator new(unsigned long, void* p) noexcept;\n"
     "void place(void* buf, int k) { new (buf) Q(k); }\n"
     "template <class A, class B> int names() { return 0; }\n"
     "template <class A, class B> int make(int n = names<A, B>(), int spare = 0) { return n; }\n"
     "template <class F> int call(F&& f) { return std::forward<F>(f)(1); }\nvoid drop(Q* q) { delete q; }\n",
     {1019},
     {{"make", 1019, "参数spare"}}},
    {"parameters read through a pointer to member function, left of a comma operator, or passed to a "
     "constructor the file defines later",
     "struct C {\n  int get(int x) const { return x; }\n};\n"
     "int call(const C* obj, int (C::*m)(int) const, int a) { return (obj->*m)(a); }\n"
     "int pair(int a, int b) { return (a, b); }\n"
     "class Seq {\n public:\n  Seq();\n};\nstruct T {\n  T& Seq(int s1, int s2) { return Seq(s1).Seq(s2); }\n};\n"
     "Seq::Seq() {}\nint spare(int (C::*z)(int) const) { return 0; }\n",
     {1019},
     {{"spare", 1019, "参数z"}}},
    {"packs passed to a qualified template's constructor",
     "namespace in {\ntemplate <class... T> struct Array {\n  explicit Array(T... v) : n(sizeof...(v)) {}\n  int n;\n};\n}\n"
     "namespace std {\ntemplate <class T> struct decay { typedef T type; };\n}\n"
     "template <class... T> in::Array<T...> Values(T... v) { return in::Array<T...>(v...); }\n"
     "template <class... M> in::Array<typename std::decay<M>::type...> Fields(const M&... m) {\n"
     "  return in::Array<typename std::decay<M>::type...>(m...);\n}",
     {1019},
     {}},
    {"parameters read through a pointer to data member, or in the value of a condition that declares a "
     "variable of a qualified type",
     "struct P {\n  int a;\n};\nP with(P copy, int P::*member, int value) { copy.*member = value; return copy; }\n"
     "int get(const P* p, int P::*field) { return p->*field + 1; }\n"
     "namespace ns {\nstruct R {\n  explicit operator bool() const { return true; }\n};\n"
     "R check(int v) { return R(); }\n}  // namespace ns\n"
     "int cond(int x) { if (const ns::R r = ns::check(x)) { return 1; } return 0; }\n"
     "int loop(int y) { while (::ns::R r = ns::check(y)) { return 1; } return 0; }\n",
     {1019},
     {{"check", 1019, "参数v"}}},
    // A default capture names no parameter; an init-capture's own name is no read.
    {"parameters read only in a lambda's capture list",
     "int byCopy(int p) { auto f = [p] { return 1; }; return f(); }\n"
     "int byReference(int p) { auto f = [&p] { return 1; }; return f(); }\n"
     "int initialised(int p) { auto f = [x = p + 1] { return x; }; return f(); }\n"
     "struct C {\n  int k;\n  int withThis(int p) { auto f = [this, p] { return k; }; return f(); }\n};\n"
     "int byDefault(int p) { auto f = [&] { return 1; }; return f(); }\n"
     "int introduced(int p) { auto f = [p2 = 1] { return p2; }; return f(); }\n",
     {1019},
     {{"byDefault", 1019, "参数p"}, {"introduced", 1019, "参数p"}}},
    // "decltype (e)" is one type word: without a name after it the parameter is unnamed.
    {"parameters whose type is a decltype group",
     "int x = 0;\nstruct P {\n  P(decltype (nullptr)) noexcept {}\n};\n"
     "bool operator==(decltype (nullptr), const P& p) noexcept { return &p != nullptr; }\n"
     "void named(decltype (nullptr) n) {}\nint ref(const decltype (x)& r, int used) { return used; }\n"
     "int pointer(decltype (x)* q, decltype (x) w) { return *q; }\n",
     {1019},
     {{"named", 1019, "参数n"}, {"ref", 1019, "参数r"}, {"pointer", 1019, "参数w"}}},
    {"parameters marked [[maybe_unused]] before the type, after the name or on lines of their own",
     "int before([[maybe_unused]] int a, int b) { return 0; }\nint after(int c [[maybe_unused]]) { return 0; }\n"
     "int spread([[maybe_unused]] const int& d,\n           [[maybe_unused]] int e,\n           int f) { return 0; }\n"
     "int other(int g) { [[maybe_unused]] int h = 0; return 0; }\n",
     {1019},
     {{"before", 1019, "参数b"}, {"spread", 1019, "参数f"}, {"other", 1019, "参数g"}}},
    // The arguments of a class template the file defines are no comparisons.
    {"parameters passed to a class template of the file with its arguments",
     "template <class A, class B, class C> struct Impl {\n  Impl(A a, B b, C c) : x(a), y(b), z(c) {}\n"
     "  A x;\n  B y;\n  C z;\n};\n"
     "template <class A, class B, class C> Impl<A, B, C> Make(A p0, B p1, C p2) { return Impl<A, B, C>(p0, p1, p2); }\n"
     "template <class A> Impl<A, A, A> Half(A p0, A p1) { return Impl<A, A, A>(p1, p1, p1); }\n",
     {1019},
     {{"Half", 1019, "参数p0"}}},
    // Braces that hold a statement still make a statement expression.
    {"parameters read only in a brace list argument",
     "struct Pt { int x, y; };\nvoid take(Pt p);\nvoid one(int x, int y) { take({ x, y }); }\n"
     "void nested(int x) { take({ x, { 1 } }); }\nint statements(int v) { return ({ int t = v; t; }); }\n"
     "void none(int z) { take({ 1, 2 }); }\n",
     {1019},
     {{"none", 1019, "参数z"}}},
    {"parameters read only after or inside a braced argument of a constructor's initialiser",
     "struct L { int v; };\nstruct C {\n  C(L l, int q) : k(l.v + q) {}\n  C(int q) : C(L { 0 }, q) {}\n"
     "  C(int a, int b, int spare) : C(L { a }, b) {}\n  int k;\n};\n",
     {1019},
     {{"C", 1019, "参数spare"}}},
    // A lone name in a type's brackets still declares a function: "T v(T(x))".
    {"parameters read only in the arguments of a local object whose first argument converts a value",
     "namespace std {\ntemplate <class T> T&& forward(T& t);\n}\nnamespace ns {\nstruct Text {\n  Text(const char* s);\n};\nText operator+(const Text& a, const char* b);\n}\n"
     "struct Tag {};\ntemplate <class... T> struct Flat {\n  Flat(Tag, T... v);\n};\n"
     "void Use(const ns::Text& t);\n"
     "void Name(const char* obj) {\n  const ns::Text t(ns::Text(\"(\") + obj);\n  Use(t);\n}\n"
     "template <class... A> int Keep(A... args) {\n  Flat<A...> f(Tag{}, std::forward<A>(args)...);\n  return 0;\n}\n"
     "int Declared(int x) {\n  ns::Text f(ns::Text(x));\n  return 0;\n}\n",
     {1019},
     {{"Declared", 1019, "参数x"}}},
    // A "new" or a member access is no parameter declaration.
    {"parameters read only in the arguments of a local object that no parameter list can hold",
     "struct Reader {\n  Reader(int* s, int n);\n};\ntemplate <class T> struct Owner {\n  explicit Owner(T* p);\n};\n"
     "template <class T> struct List {\n  struct Appender {\n    Appender(T*& head);\n  };\n};\n"
     "struct Node {\n  Node* next;\n};\nstruct Parent {\n  Node* first;\n};\n"
     "int ViaNew(int* in, int count, int spare) {\n  Owner<Reader> r(new Reader(in, count));\n  return 0;\n}\n"
     "int ViaMember(Parent& parent) {\n  List<Node>::Appender a(parent.first);\n  return 0;\n}\n",
     {1019},
     {{"ViaNew", 1019, "参数spare"}}},
    // A qualified name that the file or the standard library makes a function is no type;
    // a class's name still is: "T f(ns::U)" declares f.
    {"parameters read only through a qualified function call in the arguments of a local object",
     "struct Text {\n  Text(const char* s);\n};\nnamespace layout {\nstruct Item {\n  int size;\n};\n}\n"
     "namespace conv {\nText Wrap(int v);\nstruct Tag {};\n}\n"
     "struct Menu {\n  struct Item {\n    Item(Text t);\n  };\n  void Add(Item item);\n  void AddText(Text text);\n"
     "  void AddNumber(int v);\n  void AddNothing(int unused);\n};\n"
     "void Menu::AddText(Text text) {\n  Item i(std::move(text));\n  Add(i);\n}\n"
     "void Menu::AddNumber(int v) {\n  Item i(conv::Wrap(v));\n  Add(i);\n}\n"
     "void Menu::AddNothing(int unused) {\n  Item i(conv::Tag);\n}\n",
     {1019},
     {{"AddNothing", 1019, "参数unused"}}},
    // Every class takes one argument (its copy constructor), so a class without a fitting
    // constructor of its own is built from a parameter; "T f(T x)" and "T f(T(x))" still
    // declare functions.
    {"parameters copied into a local object of a class that declares no constructor",
     "struct Info {\n  int x;\n};\n"
     "int ViaCopy(const Info& info) {\n  Info copy(info);\n  return copy.x;\n}\n"
     "int Declared(Info y, int z) {\n  Info h(Info y);\n  Info k(Info(z));\n  Info m();\n  return 0;\n}\n",
     {1019},
     {{"Declared", 1019, "参数y"}, {"Declared", 1019, "参数z"}}},
    {"parameters read only in a value of a type made with braces, thrown, called on or chosen after a local struct",
     "struct E { int a; int b; };\nvoid Fail(int message, int code, int spare) { throw E { message, code }; }\n"
     "struct D {\n  void swap(D& d);\n  D& operator=(const D& other) { D { other }.swap(*this); return *this; }\n};\n"
     "template <class S> auto Pick(S& s, bool input, int unused) {\n  struct Info {\n    decltype((s.in)) name;\n  };\n"
     "  return input ? Info { s.in } : Info { s.out };\n}\n",
     {1019},
     {{"Fail", 1019, "参数spare"}, {"Pick", 1019, "参数unused"}}},
    {"parameters read only in the arguments of a template's call",
     "struct P {\n  template <int W> unsigned get() const { return W; }\n  template <int I> P with(unsigned char value, int spare) const;\n};\n"
     "namespace U {\ntemplate <int I> struct Bits { static unsigned set(unsigned w, unsigned char v) { return w | v; } };\n}\n"
     "template <int I> P P::with(unsigned char value, int spare) const {\n  P copy = *this;\n"
     "  unsigned w = U::Bits<I % 8>::set(copy.template get<I / 8>(), value);\n  return w ? copy : *this;\n}\n"
     "template <bool B, bool C> float Loop(float s, int& st) { return B && C ? s : st; }\n"
     "template <bool B> void Block(const float* input, float* output, unsigned n, int spare) {\n  int state = 0;\n"
     "  for (unsigned i = 0; i < n; ++i)\n    output[i] = Loop<B, true>(input[i], state);\n}\n",
     {1019},
     {{"with", 1019, "参数spare"}, {"Block", 1019, "参数spare"}}},
    {"parameters of one type word after qualifiers, which have no name",
     "int Need(const Wide) { return 1; }\nint Both(volatile Wide, const Wide w, int spare) { return w; }\n",
     {1019},
     {{"Both", 1019, "参数spare"}}},
    {"parameters of function type named in brackets",
     "template <class T> void Run(void(func)(T), T param) { func(param); }\n"
     "void Call(void (cb)(int), int v) { cb(v); }\nvoid Unused(void (cb)(int)) {}\n",
     {1019},
     {{"Unused", 1019, "参数cb"}}},
    // The initialisers after a lambda, and the lambda's captures and body, read the
    // parameters; a lambda on the head's own line sees them too.
    {"parameters read in or after a lambda of a constructor's initialisers",
     "struct Range { Range(int) {} };\n"
     "struct Link { template <class F> Link(int p, F f, int* u) : n(p + *u) { f(1.0f); } int n; };\n"
     "class Slider {\n public:\n  Slider(int param, int* um, int spare)\n"
     "      : link(param, [this](float f) { set(f); }, um), range(0), ptr(nullptr), k(0) {}\n"
     "  Slider(int minValue, int maxValue)\n      : link(0, [](float) {}, nullptr),\n"
     "        range([minValue, maxValue] { return Range(minValue + maxValue); }()),\n"
     "        ptr(nullptr),\n        k(0) {}\n"
     "  Slider(void* in, int window, int spare2)\n"
     "      : link(0, [](float) {}, nullptr), range(0), ptr([&]() -> void* { return in; }()), k(window) {}\n"
     "  void set(float) {}\n  Link link;\n  Range range;\n  void* ptr;\n  int k;\n};\n",
     {1019},
     {{"Slider", 1019, "参数spare"}, {"Slider", 1019, "参数spare2"}}},
    {"parameters read after a local class without methods",
     "int draw(int a);\nint after(int source, int allow, int spare) {\n  struct Pair { int image; int offset; };\n"
     "  Pair p{source, 0};\n  if (allow) return draw(p.image);\n  return 0;\n}\n"
     "int start(const int& image, int offset, int spare) {\n  class Pair { public: int image; int offset; };\n"
     "  const auto use = [&]() -> Pair { return { image, offset }; }();\n  return use.image;\n}\n",
     {1019},
     {{"after", 1019, "参数spare"}, {"start", 1019, "参数spare"}}},
    {"parameters captured by a lambda in a method of a local class",
     "struct Owner { void show(int); int index(void*); };\nstruct Item { Owner& owner; };\n"
     "int create(int spare) {\n  class Handler {\n   public:\n    static int actions(Item& item) {\n"
     "      auto show = [&item] { item.owner.show(item.owner.index(&item)); };\n      show();\n      return 0;\n    }\n"
     "    static int unused(Item& other) { return 0; }\n  };\n  return 0;\n}\n",
     {1019},
     {{"create", 1019, "参数spare"}, {"unused", 1019, "参数other"}}},
    // Joined with a raw literal, a literal's pieces moved the reformatted lines away from the
    // source's, and the marks after it were looked for on other lines.
    {"parameters marked [[maybe_unused]] after a raw string literal joined with others",
     "const char* svg = R\"X(\n<a fill=\")X\"\n    \"#000\"\n    R\"X(\" more\nline\n)X\";\n"
     "static int handler([[maybe_unused]] int display, [[maybe_unused]] int* event) {\n  return 0;\n}\n"
     "static int other(int d, int spare) { return d; }\n",
     {1019},
     {{"other", 1019, "参数spare"}}},
    // Calls linked as a compiler links them: each cycle below closes only through the call
    // the row names, so "calls itself" (1100) finds it only when that call is linked; a call
    // linked to the wrong overload makes a cycle that is not there.
    {"cycles through qualified calls of static members: of a class in a namespace, of a struct, of a class "
     "template through an alias",
     "namespace ns {\nint Get(int n);\nclass Result {\n public:\n  static int Ok(int n) { return n > 0 ? Get(n - 1) : 0; }\n};\n"
     "int Get(int n) { return Result::Ok(n); }\n}\nint Build(int k);\n"
     "struct Factory {\n  static int Make(int v) { return v > 0 ? Build(v - 1) : 0; }\n};\n"
     "int Build(int k) { return Factory::Make(k); }\nvoid Start(int n);\n"
     "template <typename T> class Single {\n public:\n  static void Check(int n) { if (n > 0) Start(n - 1); }\n};\n"
     "using Default = Single<int>;\nvoid Start(int n) { Default::Check(n); }\n",
     {1100},
     {{"Ok", 1100, "函数：Ok"}, {"Get", 1100, "函数：Get"}, {"Make", 1100, "函数：Make"}, {"Build", 1100, "函数：Build"},
      {"Check", 1100, "函数：Check"}, {"Start", 1100, "函数：Start"}}},
    {"a cycle between the members of a class defined after a struct",
     "struct P { int a; };\nclass U {\n public:\n  static int A(int x) { return x > 0 ? B(x - 1) : 0; }\n"
     "  static int B(int x) { return A(x); }\n};\n",
     {1100},
     {{"A", 1100, "函数：A"}, {"B", 1100, "函数：B"}}},
    {"cycles through calls whose argument types are not worked out: a string literal, a member declared later",
     "static int Open(const char* name, const char* mode);\n"
     "static int Reopen(const char* name) { return *name == 0 ? 0 : Open(name + 1, \"rb\"); }\n"
     "static int Open(const char* name, const char* mode) { return *mode == 0 ? 0 : Reopen(name); }\n"
     "class C {\n public:\n  int Twice(int* p) { return *p > 9 ? *p : Again(&n_); }\n  int Again(int* p) { return Twice(p); }\n"
     " private:\n  int n_ = 1;\n};\n",
     {1100},
     {{"Reopen", 1100, "函数：Reopen"}, {"Open", 1100, "函数：Open"}, {"Twice", 1100, "函数：Twice"},
      {"Again", 1100, "函数：Again"}}},
    {"a member calling an overload of its own name makes no cycle through another class",
     "class W {\n public:\n  void Put(const char*, bool raw = false);\n"
     "  void Put(int v) { char b[16]; b[0] = static_cast<char>(v); Put(b, false); }\n};\n"
     "class Z {\n public:\n  void Put(const char*, bool raw = false);\n"
     "  void Put(int v) { char b[16]; b[0] = static_cast<char>(v); Put(b, false); }\n};\n"
     "void W::Put(const char* s, bool raw) { if (raw) s = nullptr; }\n"
     "void Z::Put(const char* s, bool raw) { W w; w.Put(raw ? 1 : 0); }\n",
     {1100},
     {}},

    // The rules that follow calls, on what a compiler knows of C++ linkage and control flow.
    // 1243 is about what no other file can call: a static free function or one in an
    // unnamed namespace (nested ones too), never a static member function.
    {"uncalled functions of internal linkage, and static members",
     "struct R {\n  static int Ok() { return 1; }\n};\nstatic int Helper(int v) { return v; }\nnamespace {\n"
     "int Hidden(int v) { return v + 1; }\nint Used(int v) { return v; }\nnamespace inner { int Deep() { return 2; } }\n}\n"
     "namespace named { int Visible() { return 3; } }\nint Caller(int v) { return Used(v); }\n",
     {1243},
     {{"", 1243, "函数：Helper"}, {"", 1243, "函数：Hidden"}, {"", 1243, "函数：Deep"}}},
    // Called only with template arguments written, or from a class template's member through
    // a dependent base: called all the same.
    {"internal functions called with template arguments or through a base inside a class body",
     "namespace {\ntemplate <typename T> T Convert(T v) { return v; }\nint Leftover() { return 0; }\n}\n"
     "static int Scale(int v) { return v * 2; }\n"
     "template <typename T> struct Base {\n  int Step(int v) { return Scale(v); }\n};\n"
     "template <typename T> struct Derived : Base<T> {\n  int Run(int v) { return this->Step(Convert<int>(v)); }\n};\n"
     "int Use(Derived<int>& d) { return d.Run(1); }\n",
     {1243},
     {{"", 1243, "函数：Leftover"}}},
    {"paths that end in a qualified call of abort or exit, or in a try block whose handlers return",
     "#include <cstdlib>\nint Aborts(int x) {\n  if (x) return 1;\n"
     "  std::abort();\n}\nint Exits(int x) {\n  if (x) return 1;\n  std::exit(2);\n}\n"
     "int Guarded(int x) { try { return x; } catch (...) { return 0; } }\n"
     "int Spread(int x) {\n  try {\n    return x;\n  } catch (...) {\n    return 0;\n  }\n}\n"
     "int Handled(int x) {\n  try {\n    x++;\n  } catch (...) {\n    return 0;\n  }\n}\n",
     {1020},
     {{"Handled", 1020, "18,19,20,21,24"}}},
    // A switch without default whose closing brace shares the function's last line.
    {"a switch without default that closes on the function's last line",
     "int Closed(int e) { switch (e) { case 0: return 1; } }\nint Apart(int e) {\n  switch (e) { case 0: return 1; }\n}\n"
     "int Full(int e) { switch (e) { case 0: return 1; default: return 0; } }\n",
     {1020},
     {{"Closed", 1020, "1"}, {"Apart", 1020, "2,3,4"}}},
    {"two range-based for loops that declare the same name",
     "int Sum(const int (&a)[3], const int (&b)[3]) {\n  int s = 0;\n  for (int x : a) { s += x; }\n"
     "  for (int x : b) { s += x; }\n  for (int y : a) { }\n  return s;\n}\n",
     {1022},
     {{"Sum", 1022, "变量y"}}},
};

class CppConstructRules : public testing::Test {
protected:
    // The engine's own findings (the parser's carry their kind) of every function and class.
    std::set<Finding> Findings(const RuleCase& c) {
        metrics_test::ParsedSources sources;
        const std::string source = sources.Parse("a.cc", c.text);
        EXPECT_FALSE(source.empty());
        if (source.empty()) return {};
        const reports::RunFolders folders{"", sources.Prog(), sources.Prog()};
        const auto loader = reports::LoadFileDataSet(folders, source);
        EXPECT_TRUE(loader);
        if (!loader) return {};
        RuleEngineInputs inputs;
        app::rules::TakeLoaderTables(*loader, inputs);
        inputs.fileKind = 101;
        inputs.sourceFile = source;
        inputs.outputFolder = sources.Prog();
        inputs.appFolder = rules_testing::ShippedDataFolder();
        for (int id = 1000; id < 1410; ++id) inputs.selectedRules.emplace(id, 0);
        CRuleEngine engine;
        engine.Fill(std::move(inputs));
        std::set<Finding> found;
        auto keep = [&](const std::string& owner, const ViolationEntry& entry) {
            if (entry.kind == 0 && c.rules.contains(entry.ruleId)) found.emplace(owner, entry.ruleId, entry.message);
        };
        for (const auto& [id, function] : engine.Inputs().functionMap) {
            for (const auto& [line, entry] : engine.CheckFunction(id)) keep(function.name, entry);
        }
        for (const auto& [id, info] : engine.Inputs().classMap) {
            for (const auto& [line, entry] : engine.CheckCppClass(info.classId)) keep(info.className, entry);
        }
        // The file's own findings (1243 among them) belong to no function or class.
        for (const auto& [line, entry] : engine.CheckFile()) keep("", entry);
        return found;
    }
};

TEST_F(CppConstructRules, FireOnlyWhereTheCodeIsAtFault) {
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Findings(c), c.expected);
    }
}

}  // namespace KELVO_TEST_UNIT
