// The violation kind of the current scope, and whether a type text names a class.
#include <gtest/gtest.h>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

ScopeRecord Scope(int kind) {
    ScopeRecord record;
    record.kind = kind;
    return record;
}

TEST(CheckerScopeKind, InnermostScopeThatIsNoStructOrUnionBody) {
    struct Case {
        std::vector<int> stack;  // bottom first
        int expected;
    } cases[] = {
        {{36}, 36},
        {{36, 8, 22}, 39},        // a struct inside a function
        {{36, 22}, 36},           // a struct at file scope
        {{36, 102, 12}, 12},      // a class in a namespace
        {{36, 12, 22, 25}, 12},   // a union in a struct in a class body
        {{36, 102}, 102},
        {{36, 8, 51}, 39},
        {{22, 25}, 39},           // only aggregate bodies: the bottom one's kind
        {{}, 39},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        for (int kind : c.stack) checker.PushScope(Scope(kind));
        EXPECT_EQ(checker.Declarations().CurrentScopeKind(), c.expected) << c.stack.size();
    }
}

TEST(CheckerScopeKind, ClassTypeNames) {
    CRuleChecker checker;
    ClassInfo foo;
    foo.classId = 1;
    foo.className = "Foo";
    checker.AddClassRecord(foo);
    checker.SetLibraryClassNames({{"CString", ""}, {"vector", ""}, {"<int>", ""}});
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"Foo", true},
        {"const Foo &", true},
        {"Foo*", true},
        {"static Foo * [ 3 ]", true},
        {"Foo<int>", false},  // a template instance of a class of the file
        {"CString", true},
        {"vector<int>", true},
        {"vector <int>", true},
        {"<int>", true},      // '<' first: the whole text is looked up
        {"Bar", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(checker.Declarations().IsClassTypeName(c.text), c.expected) << c.text;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
