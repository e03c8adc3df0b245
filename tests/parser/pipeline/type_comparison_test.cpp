// The rules that compare two types, run through the whole pipeline on small sources: an
// argument against its parameter (1051), a returned value against the return type (1052),
// the operands of an operator (1257) and a value against the variable it is assigned to
// (1298). One type spelled two ways, a typedef or alias and the type it names (down a chain),
// a qualified and an unqualified type are one type; char, signed char and unsigned char, a
// signed and an unsigned type, and types of other sizes stay apart. sizeof is a size_t.
// Pointer arithmetic, a shift's count, a C++ type that depends on a template parameter and
// an operator on a class type clash with nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"
#include "rule_findings_text.h"
#include "support/rule_names.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::LoadRun;

// The findings of the four rules as "rule:text", in the order recorded.
std::vector<std::string> TypeFindings(const std::vector<ViolationEntry>& all) {
    // Violations of rules outside these four are dropped here, so a source in the table may break
    // unrelated rules without upsetting its row. A finding of one of the four that is not in the
    // row still shows up in the comparison.
    return pipeline_test::FindingsOf(all, {rules::kArgumentTypeMismatch, rules::kReturnTypeMismatch,
                                           rules::kMismatchedOperandTypes, rules::kMismatchedAssignedType});
}

// One small source and what the four rules must say about it. The rows are independent of each
// other: each is written, run and compared on its own, so a new row needs no knowledge of the ones
// before it.
struct TypeCase {
    // Streamed into both checks of the loop, so it is what identifies the row when one of them
    // fails. The rows share one test and most share a file name, which makes this text the only
    // short way to find the right one.
    const char* name;
    // Joined to "src/" to make the path that is written and run. A row that uses classes,
    // templates, references or alias declarations has to end in .cc; with .c the same text would
    // be read as the other language and the expected findings would no longer apply.
    const char* file;  // its extension decides the language
    // Neighbouring literals are joined by the compiler into one string, so a line break in the
    // source exists only where a \n is spelled out. A preprocessor line such as the #include of
    // the boolean row needs its own \n to end it.
    const char* text;
    // Each entry is "rule:text", with two types in a fixed order: the target and then the value
    // for 1298, left and right operand for 1257, the declared return type and then the returned
    // one for 1052, behind a fixed prefix. In a C source the typedef gives way to its type: with
    // byte_t an unsigned char, "byte_t b = c" for a char c reads "1298:unsigned char,char". An
    // alias with a scope keeps its name, with blanks around the colons, as in "juce ::
    // uint8,char". An empty list means that none of the four rules may report anything.
    std::vector<std::string> findings;
};

// Many rows that expect findings also hold comparisons that must stay silent, so one source shows
// both sides of a rule. In the Box row "n = *p" depends on T and is passed over, while "n = d" in
// the next member gives "1298:int,double", which shows the rule still works inside that template.
// One expression can also give two findings: "return a + d" with an int a and a double d gives
// "1257:int,double" for the operands, then a 1052 with int and double, because the sum is a double
// and the function returns int.
const TypeCase kCases[] = {
    // The example of the report: every type is unsigned int, spelled two ways.
    {"unsigned and unsigned int", "mix.c",
     "static unsigned mix(unsigned seed, unsigned long l) { unsigned int h = seed ^ (unsigned int)l; return h; }\n"
     "unsigned use(void) { unsigned int v = 3u; return mix(v, 1ul); }\n",
     {}},
    {"int unsigned", "a.c", "int unsigned f(unsigned int a) { unsigned b = a; b = a + b; return b; }\n", {}},
    {"long spellings", "a.c",
     "long f(long int a, signed long b) { long signed int c = a; c = b - c; return c; }\n"
     "long int g(void) { long x = 2L; return f(x, x); }\n",
     {}},
    {"short spellings", "a.c",
     "short f(short int a) { signed short b = a; b = (short)(a * b); return b; }\n"
     "short g(void) { short int s = 1; return f(s); }\n",
     {}},
    {"long long spellings", "a.c",
     "long long f(long long int a, signed long long b) { long int long c = a; c = b + c; return c; }\n"
     "unsigned long long g(unsigned long long int a) { long long unsigned b = a; return b; }\n",
     {}},
    {"signed is int", "a.c", "signed f(int a) { signed int b = a; signed c = b; c = b * c; return c; }\n", {}},
    {"a typedef of one spelling and its type in another", "a.c",
     "typedef unsigned u32;\n"
     "u32 f(unsigned int c) { u32 b = c; b = b | c; return c; }\n"
     "unsigned int g(u32 b) { return f(b); }\n",
     {}},
    {"a chain of typedefs", "a.c",
     "typedef unsigned u32;\ntypedef u32 word;\ntypedef word dword;\n"
     "dword f(unsigned int a) { dword d = a; d = d + a; return a; }\n"
     "unsigned int g(word w) { return f(w); }\n",
     {}},
    {"pointers to a chain of typedefs and to its type", "a.c",
     "typedef unsigned char uchar;\ntypedef uchar byte_t;\n"
     "int f(unsigned char *p) { byte_t *q = p; return q == p; }\n"
     "int g(byte_t *b) { return f(b); }\n",
     {}},
    {"a cast's type in its brackets", "a.c",
     "struct H { unsigned int mask; unsigned char size; };\n"
     "struct H table[] = { { (unsigned) 3, (unsigned char) 2 } };\n"
     "unsigned int f(int x) { unsigned int u = (unsigned) x; return (unsigned int) x; }\n",
     {}},
    {"qualifiers", "a.c",
     "int f(const unsigned a) { unsigned int const b = a; volatile unsigned c = b; return (int)(c + b); }\n"
     "const unsigned int g(unsigned x) { return x; }\n",
     {}},
    {"_Bool and bool", "a.c",
     "_Bool f(int x) { _Bool b = x > 2; b = b && x < 9; return x == 4; }\n",
     {}},
    {"true and false given to a boolean, the operands of && and ||", "a.c",
     "#include <stdbool.h>\n"
     "bool set(bool *flag, bool on);\n"
     "bool set(bool *flag, bool on) { *flag = true; *flag = (0); return on && flag != 0; }\n"
     "bool use(char *dot, char *name, unsigned long size) { set(0, false);\n"
     "  if (dot && dot != name) return true; return false; }\n",
     {}},
    {"a C enumeration constant is an int", "a.c",
     "enum { ECTF_NEXT_END = 1 };\n"
     "enum kind { K_ONE };\n"
     "int f(int err, unsigned u, enum kind k) { if (err != ECTF_NEXT_END) return 1; k = K_ONE; return u == K_ONE || k == K_ONE; }\n",
     {"1257:unsigned,enum kind"}},
    {"char kept apart from signed char and unsigned char", "a.c",
     "int f(char c, signed char s, unsigned char u) { c = s; u = c; return c + u; }\n",
     {"1298:char,signed char", "1298:unsigned char,char", "1257:char,unsigned char"}},
    {"signed kept apart from unsigned, and sizes apart", "a.c",
     "typedef unsigned u32;\n"
     "long f(int a, unsigned b, u32 c, long long d) { a = b; d = c; return d; }\n",
     {"1298:int,unsigned", "1298:long long,unsigned", "1052:返回值类型：long,long long"}},
    {"a typedef of another type kept apart", "a.c",
     "typedef unsigned char byte_t;\nchar f(char c) { byte_t b = c; return c; }\n",
     {"1298:unsigned char,char"}},
    {"sizeof and _Alignof give a size_t, an unsigned long, in every comparison", "a.c",
     "struct H { const char *name; };\n"
     "static struct H table[4];\n"
     "int f(unsigned long n, unsigned int i, int k) {\n"
     "  if (n < sizeof table / sizeof table[0]) return 1;\n"
     "  if (n == sizeof (int) || n == _Alignof (double)) return 2;\n"
     "  if (i < sizeof (table) / sizeof (table[0])) return 3;\n"
     "  if (k < sizeof table) return 4;\n"
     "  return 0;\n"
     "}\n",
     {"1257:unsigned int,unsigned long", "1257:int,unsigned long"}},
    {"a shift's count has a type of its own", "a.c",
     "typedef unsigned long long vma;\n"
     "vma f(vma r, unsigned int x, long n) { x |= (x >> 16); r <<= n; r = (r << 8) | (r >> x); return r << 2; }\n",
     {}},
    {"C++: a reference is the type it refers to", "a.cc",
     "struct Name { int n; };\n"
     "Name copy(const Name &from) { Name to = from; return from; }\n"
     "Name twice(Name &n) { return copy(n); }\n",
     {}},
    {"C++: an enum by its name and by its tag", "a.cc",
     "enum Kind { kOne, kTwo };\nint f(Kind k) { enum Kind j = k; return j == k; }\n", {}},
    {"C++: a typedef by its scoped name", "a.cc",
     "namespace lib { typedef signed int int32; }\n"
     "lib::int32 count(int n) { lib::int32 c = n; return c + 1; }\n"
     "int twice(lib::int32 c) { return count(c) * 2; }\n",
     {}},
    {"C++: a template parameter under a specifier", "a.cc",
     "template <typename T> struct Chorus { static constexpr T depth = 1.0; double delay(double d); };\n"
     "template <typename T> double Chorus<T>::delay(double d) { return depth * d + 1.0; }\n",
     {}},
    {"pointer arithmetic gives the pointer's type, two pointers' distance a ptrdiff_t", "a.c",
     "char *end(char *p, unsigned long n) { char *q = p + n; q = q - 1; return n + p; }\n"
     "int diff(const char *a, const char *b) { long d = a - b; return (int)d; }\n"
     "unsigned char *bump(unsigned char *buf, unsigned long len) { buf += len; buf -= 1u; return buf + 1; }\n",
     {}},
    {"pointer arithmetic kept apart from a clash", "a.c",
     "int f(char *p, double x, int *q) { long d = p - q; int i = p + 1; return x + p == 0; }\n",
     {"1257:char *,int *", "1298:long,int", "1257:double,char *"}},
    {"C++: a type that depends on a template parameter", "a.cc",
     "template <typename T> struct Vec {\n"
     "  T *data;\n"
     "  int *first() { int *q = data; return data; }\n"
     "  const T *at(const int *k) { return k; }\n"
     "  typename T::size_type size(int k) { typename T::size_type r = k; return r; }\n"
     "};\n",
     {}},
    {"C++: a class template's parameters in force after a member template", "a.cc",
     "template <typename T> class Box {\n"
     "public:\n"
     "  template <typename U> void put(U u) { (void)u; }\n"
     "  int count(T *p) { int n = 0; n = *p; return n; }\n"
     "  int take(double d) { int n = 0; n = d; return n; }\n"
     "};\n",
     {"1298:int,double"}},
    {"C++: an operator on an operand of class type is a call", "a.cc",
     "struct Widget { int v; bool operator==(const Widget *o) const { return o == this; } };\n"
     "struct Stream { Stream &operator<<(const char *s); };\n"
     "struct Owner { Widget *owner; bool is(Widget &c) { return owner == &c; } };\n"
     "void say(Stream *os) { *os << \"text\"; }\n"
     "bool cmp(Widget w, Widget *p) { return w == p; }\n"
     "enum Kind { kOne };\n"
     "int raw(double d, Kind k) { int n = 0; n = d; return k == d; }\n",
     {"1298:int,double", "1257:Kind,double"}},
    {"C++: a value converted to or from a class type, and a function template's types", "a.cc",
     "template <typename Type> constexpr Type jmin(Type a, Type b) { return b < a ? b : a; }\n"
     "struct Str { Str(const char *s); };\n"
     "void take(const Str &s);\n"
     "void take(const Str &s) { (void)s; }\n"
     "Str name() { return \"x\"; }\n"
     "int clip(int n, double d) { int a = jmin(n, 4); take(\"lit\"); Str s = \"x\"; return a + d; }\n",
     {"1257:int,double", "1052:返回值类型：int,double"}},
    {"C++: a + with an operand of class type is a call, whatever the other operands", "a.cc",
     "struct Str { Str(const char *s); };\n"
     "Str operator+(const char *a, const Str &b);\n"
     "Str operator+(const Str &a, const char *b);\n"
     "void use(const Str &name, bool p) {\n"
     "  const char kA[] = \"a\";\n"
     "  const char kB[] = \"b\";\n"
     "  Str m = \"x \" + name + (p ? kA : kB) + \"y\";\n"
     "  m = \"x \" + name + (p ? kA : kB) + \"y\";\n"
     "  m = \"x \" + name + kA;\n"
     "}\n",
     {}},
    {"a pointer and void *", "a.c",
     "void *keep(void *p);\n"
     "void *keep(void *p) { return p; }\n"
     "int f(char *s, void *v, int *n) { void *w = n; keep(s); return s == v || w == n; }\n",
     {}},
    {"C++: a pointer to a derived class and to its base, a class named with its scopes", "a.cc",
     "namespace testing { namespace internal { struct Random { int seed; }; } }\n"
     "struct Listener { virtual ~Listener(); };\n"
     "struct StringListener : Listener { int n; };\n"
     "bool same(Listener *l, StringListener *s) { Listener *b = s; return b == l; }\n"
     "namespace testing { int draw(internal::Random *r) { testing::internal::Random *q = r; return q->seed; }\n"
     "struct Pair { friend bool operator==(const Pair &a, const Pair &b) { return a.x == b.x; } int x; }; }\n",
     {}},
    {"C++: alias declarations name types as typedefs do", "a.cc",
     "using int32 = signed int;\n"
     "namespace juce { using uint8 = unsigned char; }\n"
     "struct S { using size_type = unsigned long; size_type n; size_type get(unsigned long k) { size_type r = k; return r + n; } };\n"
     "int32 f(int a) { int32 b = a; return b + a; }\n"
     "juce::uint8 g(unsigned char c) { juce::uint8 d = c; return d; }\n"
     "int h(int32 x) { return f(x); }\n"
     "using Text = const char *;\n"
     "char k(Text t, double d) { juce::uint8 u = t[0]; u = d; return *t; }\n",
     {"1298:juce :: uint8,char", "1298:juce :: uint8,double"}},
    {"C++: constexpr and auto", "a.cc",
     "constexpr unsigned kMax = 4u;\n"
     "unsigned f(unsigned a) { auto b = a; auto c = b + 1u; unsigned int d = kMax; return c + d; }\n",
     {}},
};

// All rows run inside one test. A row with wrong findings is reported and the loop goes on to the
// next, but a pipeline run that does not return 1 ends the test at that row, and the rows after it
// are not tried.
TEST(TypeComparison, SameTypesByAnySpellingDifferentTypesApart) {
    LoadRun run;
    for (const TypeCase& c : kCases) {
        // Every row but the first is called a.c or a.cc, so the same path comes up again and
        // again. The text must therefore be written anew before each run, and a row's run must be
        // over before the next row is written. The path is kept in a named string declared ahead
        // of the pipeline, so the pointer taken from it below stays valid for as long as the
        // pipeline lives.
        const std::string source = run.Write(std::string("src/") + c.file, c.text);
        // Built anew for every row, so that the violations read below come from this source alone.
        // One object shared by the whole loop could carry findings of an earlier row into a later
        // comparison.
        Pipeline pipeline;
        // The result is checked before the findings because many rows expect an empty list: a run
        // that broke off early would also report nothing, and those rows would then pass without a
        // single type having been compared.
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1) << c.name;
        // The vectors are compared element by element, so a finding that is missing, added,
        // repeated or out of order fails the row. When a statement is added to a source, its
        // finding belongs at the place where the pipeline records it, not at the end of the list
        // by habit.
        EXPECT_EQ(TypeFindings(pipeline.GetLaterStageViolations()), c.findings) << c.name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
