// The reformatter on the C++ that code bases write today: the words a member's declarator
// carries after its parameter list, initializer lists with brace initialisers and pack
// expansions, and brace groups inside a statement (a lambda's body in a call). Each source
// is read without passing anything over, and its functions are the ones a compiler sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

using reform_test::Reform;

std::vector<std::string> Names(const reform_test::Reformed& r) {
    std::vector<std::string> names;
    for (const FunNameData& f : r.functions) names.push_back(f.name);
    return names;
}

TEST(ReformModernHeads, ReadWithoutPassingOver) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> functions;
    };
    const Case cases[] = {
        {"override and final", "class A {\nint f() override { return 1; }\nint g() final { return 2; }\n};\n",
         {"f", "g"}},
        {"noexcept with its operand", "class A {\nint f() noexcept(sizeof(int) > 2) { return 1; }\n};\n", {"f"}},
        {"reference qualifiers", "class A {\nint f() & { return 1; }\nint g() const && { return 2; }\n};\n",
         {"f", "g"}},
        {"annotation macro", "class A {\nint f(int a) LOCKS_EXCLUDED(mu_) { return a; }\n};\n", {"f"}},
        {"trailing return type", "template <typename F>\nauto Apply(F&& f) -> decltype(f(1)) {\nreturn f(1);\n}\n",
         {"Apply"}},
        {"declarations with = default, = delete, override",
         "class A {\nA() = default;\nA(const A&) = delete;\nvoid f() override;\nint g() const noexcept;\n};\n", {}},
        {"brace initialisers in an initializer list",
         "class A {\nA(int v) : x_{v}, b_(Tag{}, v), c_{} { y = 1; }\nint x_;\n};\n", {"A"}},
        {"a pack expansion in an initializer list",
         "class A {\ntemplate <typename... Args>\nexplicit A(int tag, Args&&... args)\n"
         ": B<A<X...>, Idx>(Tag{},\nstd::forward<Args>(args))... {}\n};\n",
         {"A"}},
        {"a lambda's body in a call", "class A {\nvoid w() {\ncv_.wait(lock, [this]() { return ready_; });\n}\nbool ready_;\n};\n",
         {"w"}},
        {"requires clause", "template <class T> requires (sizeof(T) > 0) int g(T t) { return 1; }\n", {"g"}},
        {"a template parameter defaulted by a group with << and >",
         "struct S {\ntemplate <typename T, typename = decltype(std::declval<std::ostream&>() << std::declval<const T&>())>\n"
         "static void P(const T& v) { v.f(); }\ntemplate <typename T, typename = E<(sizeof(T) > 1) && !R<T>::value>>\n"
         "static void Q(const T& v) { v.g(); }\n};\n",
         {"P", "Q"}},
        {"inline namespace", "inline namespace v1 {\nint f() { return 1; }\n}\n", {"f"}},
        {"if constexpr", "int f() {\nif constexpr (sizeof(int) == 4) { return 1; }\nreturn 0;\n}\n", {"f"}},
        {"partial specialisation with a bracket group in its arguments",
         "template <class T, class P>\nstruct F<T, decltype(P::V(std::declval<const T&>(), nullptr)), P> {\n"
         "int f() { return 1; }\n};\n",
         {"f"}},
        {"macro calls without ';' closing a class body", "class A {\nint f() { return 1; }\nM(A)\nN(A)\n};\n",
         {"f"}},
        {"a macro call without ';' closing a struct body", "struct A {\nM(A)\nN(A)\n};\n", {}},
        {"a lambda returned", "int f() {\nreturn g([](int x) { return x + 1; });\n}\n", {"f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Inside two namespaces, so that a body read too short shows as a '}' passed over.
        const std::string text = std::string("namespace a {\nnamespace b {\n") + c.text + "}\n}\nint z() { return 0; }\n";
        auto r = Reform(text, "t.cpp");
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.passOvers, 0) << r.ref;
        std::vector<std::string> expected = c.functions;
        expected.push_back("z");
        EXPECT_EQ(Names(r), expected);
    }
}

// A bracket group in a template's parameter list is written whole, and its '<' and '>'
// do not end the list.
TEST(ReformModernHeads, TemplateHeadKeepsItsBracketGroups) {
    auto r = Reform("template <typename T, typename = E<(sizeof(T) > 1) && R<T>::value>>\nint f(T t) { return 1; }\n",
                    "t.cpp");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.passOvers, 0) << r.ref;
    EXPECT_NE(r.ref.find("( sizeof ( T ) > 1 )"), std::string::npos) << r.ref;
    EXPECT_EQ(Names(r), std::vector<std::string>{"f"});
}

}  // namespace KELVO_TEST_UNIT
