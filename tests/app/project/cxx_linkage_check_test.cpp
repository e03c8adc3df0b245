// The project checks of names across files on small C++ folder projects parsed by srcparse,
// as the linker sees them: uses through qualified names, static members, constructors and
// temporaries reach the other file's definitions; what has internal linkage (an unnamed
// namespace's members, const variables of namespace scope) is no concern of these rules, and
// a member function is no namesake of a free function. A function a header defines (inline,
// a template) is kept once by the linker, and overloads are different functions: neither is
// defined twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "parsed_project.h"

namespace KELVO_TEST_UNIT {

using project_testing::ParsedProject;

struct LinkageCase {
    const char* name;
    // File name to content. The extension matters: the same const variable is expected to be
    // reported in a .c file and not in a .cpp file. Names are relative to the project root, and
    // the expected strings use them in the same form.
    std::map<std::string, std::string> files;
    // "rule file name" of each finding of 1374 to 1382 (a file finding has no name).
    std::vector<std::string> expected;
};

// The header declares its four member functions without bodies, so a use in main.cpp can only be
// satisfied by another file. Make is static in the sense of a class member, which does not give it
// internal linkage, and Read sits two namespaces deep. Together they need several forms of name to
// be matched with their definitions.
const std::string kQualifiedHeader =
    "namespace n { struct S { S(); int Run(); static S* Make(); int v; };\n"
    "namespace log { struct R { int Read(int*); }; } }\n";

// Two cases share these files and differ only in the text of main.cpp, once with fully qualified
// names and once with a using directive. Both must give the same empty result, so a finding in
// just one of them points to how the name was written and not to the definitions.
std::map<std::string, std::string> QualifiedUses(const std::string& mainText) {
    // One member function is defined per source file, so a use that is not resolved shows up under
    // a file of its own. Run and the constructor are defined by qualified names at global scope,
    // Make and Read inside reopened namespaces. The "new S" in c2.cpp is a further use of the
    // constructor in c3.cpp, besides the object in main.cpp.
    return {{"s.h", kQualifiedHeader},
            {"c1.cpp", "#include \"s.h\"\nint n::S::Run() { return v; }\n"},
            {"c2.cpp", "#include \"s.h\"\nnamespace n { S* S::Make() { return new S; } }\n"},
            {"c3.cpp", "#include \"s.h\"\nn::S::S() : v(0) {}\n"},
            {"c4.cpp", "#include \"s.h\"\nnamespace n { namespace log { int R::Read(int* p) { return *p; } } }\n"},
            {"main.cpp", "#include \"s.h\"\n" + mainText}};
}

// Cases that expect findings set a reported name beside silent ones. Twice has external linkage
// and is called in o.cpp alone, so 1379 is expected, while Handle and counter live in an unnamed
// namespace and give nothing. "const int kConst = 3" is silent in a.cpp but gives 1375 in a.c,
// because such a variable has internal linkage in C++ and external linkage in C. A name defined
// twice is expected once per defining file. The expected strings must be listed in sorted order,
// as the findings are sorted before the comparison.
const LinkageCase kLinkageCases[] = {
    {"namespace-qualified types, a static member call and a constructor",
     QualifiedUses("int main() { int x = 0; n::S s; n::log::R r; return s.Run() + n::S::Make()->v + r.Read(&x); }\n"),
     {}},
    {"the same through using namespace",
     QualifiedUses("using namespace n;\n"
                   "int main() { int x = 0; S s; log::R r; return s.Run() + S::Make()->v + r.Read(&x); }\n"),
     {}},
    {"a temporary calls the constructor",
     {{"s.h", "namespace n { struct S { S(); int v; }; }\n"},
      {"c3.cpp", "#include \"s.h\"\nn::S::S() : v(0) {}\n"},
      {"main.cpp", "#include \"s.h\"\nint Take(n::S s) { return s.v; }\nint main() { return Take(n::S()); }\n"}},
     {"1379 main.cpp Take"}},
    {"a temporary through using namespace",
     {{"s.h", "namespace n { struct S { S(); int v; }; }\n"},
      {"c3.cpp", "#include \"s.h\"\nn::S::S() : v(0) {}\n"},
      {"main.cpp", "#include \"s.h\"\nusing namespace n;\nint Take(S s) { return s.v; }\nint main() { return Take(S()); }\n"}},
     {"1379 main.cpp Take"}},
    {"static data members defined outside the class inside a namespace",
     {{"h.h", "namespace n { struct H { static const double kLimit[2]; double Get(int); };\n"
              "template <class T> struct G { static int flag_; int Flag() { return flag_; } }; }\n"},
      {"h.cpp", "#include \"h.h\"\nnamespace n {\nconst double H::kLimit[2] = {1.0, 2.0};\n"
                "double H::Get(int i) { return kLimit[i]; }\ntemplate <class T> int G<T>::flag_;\n}\n"},
      {"main.cpp", "#include \"h.h\"\nint main() { n::H h; return (int)h.Get(0); }\n"}},
     {}},
    {"a qualified call into an unnamed namespace, an explicit template argument, an unnamed namespace's variable",
     {{"m.h", "namespace m { int Use(int); }\ntemplate <int N> int RoundUp(int p) { return (p + N - 1) / N * N; }\n"
              "int Other(int p);\n"},
      {"m.cpp", "#include \"m.h\"\nnamespace m { namespace { int Handle(int v) { return v; } int counter = 0; } }\n"
                "namespace m { int Use(int v) { return m::Handle(v) + counter; } }\n"},
      {"o.cpp", "#include \"m.h\"\nnamespace { int hidden = 2; }\nint Twice(int p) { return hidden * p; }\n"
                "int Other(int p) { return RoundUp<4>(p) + Twice(p); }\n"},
      {"main.cpp", "#include \"m.h\"\nint main() { return m::Use(1) + Other(3); }\n"}},
     {"1379 o.cpp Twice"}},
    {"internal linkage in C++, and a member function against a static free function",
     {{"a.cpp", "namespace { int Local(int v) { return v; } int count_a = 0; }\nconst int kConst = 3;\n"
                "int g_used = 1;\nint Visible(int v) { return Local(v) + count_a + kConst + g_used; }\n"
                "struct Walker { void Note(int); };\nvoid Walker::Note(int v) { (void)v; }\n"},
      {"b.cpp", "int Visible(int v);\nstatic void Note(int v) { (void)v; }\nint main() { Note(1); return Visible(2); }\n"}},
     {"1375 a.cpp g_used"}},
    {"a header's inline function is no second definition of another file's overload",
     {{"p.h", "void Show(char c);\ninline void Show(const char* s) { while (*s) Show(*s++); }\n"},
      {"p.cpp", "#include \"p.h\"\nvoid Show(char c) { (void)c; }\n"},
      {"main.cpp", "#include \"p.h\"\nint main() { Show(\"x\"); return 0; }\n"}},
     {}},
    {"overloads in two files are two functions",
     {{"a.cpp", "int Area(int side) { return side * side; }\n"},
      {"b.cpp", "int Area(double side) { return (int)(side * side); }\n"},
      {"main.cpp", "int Area(int side);\nint Area(double side);\nint main() { return Area(1) + Area(2.0); }\n"}},
     {}},
    {"C keeps its reading: a name defined in two files is defined twice",
     {{"a.c", "int Area(int side) { return side * side; }\n"},
      {"b.c", "int Area(int side) { return side + side; }\n"},
      {"main.c", "int Area(int side);\nint main(void) { return Area(1); }\n"}},
     {"1380 a.c Area", "1380 b.c Area"}},
    {"a variable whose type is named from the global namespace",
     {{"m.h", "namespace a { struct M { int x; }; }\nnamespace b { extern ::a::M g_m; int Get(); }\n"},
      {"m.cpp", "#include \"m.h\"\nnamespace b {\n::a::M g_m = {1};\nint Get() { return g_m.x; }\n}\n"},
      {"main.cpp", "#include \"m.h\"\nint main() { return b::Get() + b::g_m.x; }\n"}},
     {}},
    {"a variable used through a name qualified from the global namespace",
     {{"f.h", "namespace t { extern int F_x; int Bump(); }\n"},
      {"f.cpp", "#include \"f.h\"\nnamespace t { int F_x = 0; int Bump() { return ++::t::F_x; } }\n"},
      {"main.cpp", "#include \"f.h\"\nint main() { return t::Bump() + ::t::F_x; }\n"}},
     {}},
    // Declarations read as variables with no name of their own, then reported unused and
    // defined twice: a base list comparing in its template arguments, pointer members
    // defined outside a class template, in a namespace, after a specialisation of it.
    {"class templates and their members defined outside them declare no variable",
     {{"m.h", "template <int N> struct B { typedef int type; };\n"
              "template <int N> struct M : B<N % 2 == 1>::type {};\ntemplate <> struct M<0> : B<1> {};\n"
              "namespace n { template <class T> struct D { static T* p_; static int c_; };\n"
              "template <class T> struct D<T&> { static T* a_; };\ntemplate <> struct D<void> { static int k_; };\n"
              "int Get(); }\n"},
      {"a.cpp", "#include \"m.h\"\nnamespace n {\ntemplate <class T> T* D<T>::p_ = nullptr;\n"
                "template <class T> int D<T>::c_ = 0;\ntemplate <class T> T* D<T&>::a_ = nullptr;\n"
                "int Get() { return D<int>::c_; }\n}\n"},
      {"main.cpp", "#include \"m.h\"\nint main() { return n::Get(); }\n"}},
     {}},
    {"a call left on a header's declaration reaches the file's own definition",
     {{"h.h", "namespace t { int FromEnv(const char* var, int d); int Filter(); }\n"},
      {"a.cpp", "#include \"h.h\"\nnamespace t {\nint Filter() { return FromEnv(\"x\", -1); }\n"
                "int FromEnv(const char* var, int d) { return var ? d : 0; }\n}\n"},
      {"main.cpp", "#include \"h.h\"\nint main() { return t::Filter(); }\n"}},
     {"1379 a.cpp FromEnv"}},
    {"an extern const variable with an initialiser is defined, a call initialises a variable",
     {{"h.h", "namespace n { typedef const void* Id; Id Make(); extern const Id kId; }\n"},
      {"a.cpp", "#include \"h.h\"\nnamespace n {\nId Make() { return nullptr; }\n"
                "extern const Id kId = Make();\nId g_other = Make();\n}\n"},
      {"main.cpp", "#include \"h.h\"\nint main() { return n::kId == nullptr ? 0 : 1; }\n"}},
     {"1374 a.cpp g_other", "1376 a.cpp kId", "1379 a.cpp Make"}},
    {"an object of namespace scope in a header calls the constructor another file defines",
     {{"s.h", "namespace j {\n  struct EXPORT_API Sentinel\n  { Sentinel() noexcept; };\n"
              "  static Sentinel sentinel;\n}\n"},
      {"c.cpp", "#include \"s.h\"\nnamespace j {\n Sentinel\n    ::Sentinel() noexcept {}\n}\n"},
      {"main.cpp", "#include \"s.h\"\nint main() { return 0; }\n"}},
     {}},
    {"C keeps its reading: a const variable is external",
     {{"a.c", "const int kConst = 3;\nstatic int Local(int v) { return v + kConst; }\nint Visible(int v) { return Local(v); }\n"},
      {"b.c", "int Visible(int v);\nint main(void) { return Visible(2); }\n"}},
     {"1375 a.c kConst"}},
};

// The findings of 1374 to 1382, each as "rule file name".
std::vector<std::string> LinkageFindings(const ParsedProject& project) {
    // A violation line holds the rule, a tab, the full path, another tab and then the message. A
    // line with rule 1379, the path of main.cpp below the root and the name Take in its message
    // becomes "1379 main.cpp Take".
    std::vector<std::string> findings;
    for (const std::string& line : project.RunProject().violations) {
        const std::size_t tab = line.find('\t');
        // stoi throws when the line does not begin with a number, so a changed line format makes
        // the test fail loudly.
        const int rule = std::stoi(line.substr(0, tab));
        // Both bounds belong to the range. The project run may report other rules too, and
        // dropping them here keeps the cases free of findings they are not about.
        if (rule < 1374 || rule > 1382) continue;
        const std::size_t pathEnd = line.find('\t', tab + 1);
        // The path lies between the two tabs: it starts one past the first, and the length leaves
        // out that tab as well.
        std::string file = line.substr(tab + 1, pathEnd - tab - 1);
        // Cuts off the root and the separator after it, which relies on the path beginning with
        // the root. A file in a subfolder would keep its relative path.
        file = file.substr(project.Root().size() + 1);
        std::string finding = std::to_string(rule) + " " + file;
        const std::size_t colon = line.find("名称:");
        // A finding about a whole file carries no such label and stays at rule and file name,
        // without a trailing space.
        if (colon != std::string::npos) {
            // size() counts bytes, as find does, so the label is skipped completely even though
            // its characters take several bytes each.
            const std::size_t start = colon + std::string("名称:").size();
            // The name ends at the next semicolon. If there is none, find gives npos, the length
            // becomes very large and substr stops at the end of the line.
            finding += " " + line.substr(start, line.find(';', start) - start);
        }
        findings.push_back(finding);
    }
    // Sorting makes the comparison independent of the order in which the checks report. Plain text
    // order also puts the rules in numeric order, since the numbers kept here all have four
    // digits.
    std::sort(findings.begin(), findings.end());
    return findings;
}

// The complete lists are compared, so an additional finding fails a case just as a missing one
// does. For the cases with an empty list this is the whole point: no name in them may be reported.
TEST(CxxLinkageCheck, FindingsAreThoseOfTheLinkersView) {
    for (const LinkageCase& one : kLinkageCases) {
        // A new project for each case keeps the files of an earlier one from supplying definitions
        // or uses to the next.
        ParsedProject project;
        for (const auto& [name, text] : one.files) project.Write(name, text);
        // Loading comes after the last write, because the sources include headers of the same
        // project and the checks need the definitions of all files together.
        project.Load();
        // A failed case is reported by its name and the loop goes on, so one run shows all cases
        // that differ.
        EXPECT_EQ(LinkageFindings(project), one.expected) << one.name;
    }
}

}  // namespace KELVO_TEST_UNIT
