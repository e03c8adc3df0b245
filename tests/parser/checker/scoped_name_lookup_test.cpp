// Scoped name lookup: locals of open blocks, members of the current class, globals in
// namespaces and unnamed namespaces, using records, qualified names, and the namespace
// operations underneath.
#include <gtest/gtest.h>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

constexpr int kFileLevel = 1;
constexpr int kLocal = 3;
constexpr int kMember = 5;

VariantData Variable(int id, const std::string& name, int kind, int declLine, int scopeStart, int scopeEnd) {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = kind;
    v.intCol18 = declLine;
    v.intCol30 = scopeStart;
    v.intCol36 = scopeEnd;
    v.ownerTypeId = -1;
    return v;
}

VariantData Local(int id, const std::string& name, int function, int declLine, int blockStart, int blockEnd = -1) {
    VariantData v = Variable(id, name, kLocal, declLine, blockStart, blockEnd);
    v.funSeq = function;
    return v;
}

VariantData Global(int id, const std::string& name, int namespaceId, int declLine, int scopeEnd = -1) {
    VariantData v = Variable(id, name, kFileLevel, declLine, 0, scopeEnd);
    v.namespaceId = namespaceId;
    return v;
}

VariantData Member(int id, const std::string& name, int classNumber, int declLine) {
    VariantData v = Variable(id, name, kMember, declLine, 0, -1);
    v.ownerTypeId = classNumber;
    v.namespaceId = -1;
    return v;
}

ScopeRecord Scope(int kind, int owner, int startLine, const std::string& name = "") {
    ScopeRecord s;
    s.kind = kind;
    s.ownerId = owner;
    s.startLine = startLine;
    s.key = startLine;
    s.name = name;
    return s;
}

NamespaceInfo Namespace(int key, int id, int parent, const std::string& name, const std::string& whole) {
    NamespaceInfo n;
    n.recordKey = key;
    n.namespaceId = id;
    n.parentId = parent;
    n.name = name;
    n.wholeName = whole;
    return n;
}

ClassInfo Class(int id, const std::string& name, int namespaceId, int startLine) {
    ClassInfo c;
    c.classId = id;
    c.className = name;
    c.namespaceId = namespaceId;
    c.startLine = startLine;
    return c;
}

ScopeNameRecord Using(int line, int scopeKey, int kind, const std::string& path, const std::string& member = "") {
    ScopeNameRecord u;
    u.line = line;
    u.scopeKey = scopeKey;
    u.usingKind = kind;
    u.namespacePath = path;
    u.declaredName = member;
    return u;
}

class LookupTest : public ::testing::Test {
protected:
    // Inside function 1, so that file-level variables are not taken for its locals.
    LookupTest() {
        checker.PushScope(Scope(36, 0, 0));
        checker.SetCurrentFunction(1, "f");
    }
    CRuleChecker checker;
};

TEST_F(LookupTest, LocalsOfOpenBlocksInnermostFirst) {
    checker.SetCurrentFunction(1, "f");
    checker.AddVariableRecord(Global(1, "v", 0, 1));
    checker.AddVariableRecord(Local(2, "v", 1, 4, 3));       // function body block
    checker.AddVariableRecord(Local(3, "v", 1, 6, 5, 8));    // inner block, closed at 8
    checker.AddVariableRecord(Local(4, "v", 1, 11, 10));     // inner block still open
    checker.AddVariableRecord(Local(5, "w", 1, 20, 3));      // declared on line 20
    checker.AddVariableRecord(Local(6, "u", 2, 4, 3));       // a local of another function
    checker.AddVariableRecord(Local(7, "t", 1, 4, 3));
    checker.AddVariableRecord(Local(8, "t", 1, 5, 3));       // same block: the first stays

    struct Case {
        const char* name;
        int limit;
        int expected;
    } cases[] = {
        {"v", 12, 4},  // the later open block wins over the body and the closed block
        {"v", 10, 2},  // the inner block has not begun yet
        {"v", 4, 1},   // the local is declared on this line: not yet visible
        {"w", 20, 0},  // the limit is exclusive
        {"w", 21, 5},
        {"u", 12, 0},  // not a local of this function
        {"t", 12, 7},
        {"nothing", 12, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(checker.Expressions().ResolveName(c.name, c.limit).id, c.expected) << c.name << c.limit;
}

TEST_F(LookupTest, MembersOfTheClassBodyAndOfAQualifiedDefinition) {
    checker.AddClassRecord(Class(1, "X", 0, 2));
    checker.AddClassRecord(Class(2, "Y", 0, 2));
    checker.AddVariableRecord(Member(1, "m", 2, 3));
    checker.AddVariableRecord(Member(2, "m", 1, 3));
    checker.AddVariableRecord(Global(3, "m", 0, 1));

    // Inside the body of class X.
    checker.PushScope(Scope(12, 1, 2, "X"));
    EXPECT_EQ(checker.Expressions().CurrentClassNumber(), 1);
    EXPECT_EQ(checker.Expressions().ResolveName("m", 10).id, 2);
    checker.PushScope(Scope(8, 1, 5, "f"));  // a member function defined in the body
    EXPECT_EQ(checker.Expressions().ResolveName("m", 10).id, 2);
}

TEST_F(LookupTest, MemberOfAClassNamedByTheDefinitionQualifier) {
    // void Y::f() { m; } at file scope: the class Y declared in the scope where the
    // definition stands (the file scope, start line 0).
    checker.AddClassRecord(Class(1, "Y", 0, 7));   // another Y, declared elsewhere
    checker.AddClassRecord(Class(2, "Y", 0, 0));
    checker.AddVariableRecord(Member(1, "m", 1, 8));
    checker.AddVariableRecord(Member(2, "m", 2, 3));
    checker.SetOwnerClassName("Y");
    checker.PushScope(Scope(8, 1, 20, "f"));
    EXPECT_EQ(checker.Expressions().CurrentClassNumber(), 2);
    EXPECT_EQ(checker.Expressions().ResolveName("m", 21).id, 2);
    checker.SetOwnerClassName("Z");
    EXPECT_EQ(checker.Expressions().CurrentClassNumber(), -1);
}

TEST_F(LookupTest, NoClassOutsideClassBodies) { EXPECT_EQ(checker.Expressions().CurrentClassNumber(), -1); }

TEST_F(LookupTest, GlobalsThroughEnclosingAndUnnamedNamespaces) {
    checker.AddNamespaceRecord(Namespace(1, 1, 0, "A", "A"));
    checker.AddNamespaceRecord(Namespace(2, 2, 1, "QK_NONAME_NS_1", "A::QK_NONAME_NS_1"));
    checker.AddNamespaceRecord(Namespace(3, 3, 0, "B", "B"));
    checker.AddVariableRecord(Global(1, "g", 0, 1, 40));    // file scope, closed scope end
    checker.AddVariableRecord(Global(2, "g", 2, 5, 12));    // in A's unnamed namespace
    checker.AddVariableRecord(Global(3, "h", 3, 20, 25));   // in B

    // Inside namespace A: the variable of its unnamed namespace is visible and wins by
    // its greater namespace number.
    checker.PushScope(Scope(102, 1, 30, "A"));
    EXPECT_EQ(checker.Expressions().ResolveName("g", 31).id, 2);
    EXPECT_EQ(checker.Expressions().ResolveName("h", 31).id, 0);  // B is not open
    checker.PushScope(Scope(102, 3, 32, "B"));      // (a B nested in A is not the B at the top)
    EXPECT_EQ(checker.Expressions().ResolveName("h", 33).id, 0);
}

TEST_F(LookupTest, UsingDirectivesAndDeclarations) {
    checker.AddNamespaceRecord(Namespace(1, 1, 0, "N", "N"));
    checker.AddNamespaceRecord(Namespace(2, 2, 1, "QK_NONAME_NS_4", "N::QK_NONAME_NS_4"));
    checker.AddNamespaceRecord(Namespace(3, 3, 0, "M", "M"));
    checker.AddVariableRecord(Global(1, "a", 1, 2, 5));
    checker.AddVariableRecord(Global(2, "b", 2, 3, 4));
    checker.AddVariableRecord(Global(3, "c", 3, 7, 9));
    checker.AddVariableRecord(Global(4, "d", 3, 8, 9));
    checker.AddScopeNameRecord(Using(10, 0, 0, "N"));        // using namespace N;
    checker.AddScopeNameRecord(Using(11, 0, 1, "::M", "c"));  // using ::M::c;

    EXPECT_EQ(checker.Expressions().ResolveName("a", 20).id, 1);
    EXPECT_EQ(checker.Expressions().ResolveName("b", 20).id, 2);  // through N's unnamed namespace
    EXPECT_EQ(checker.Expressions().ResolveName("c", 20).id, 3);
    EXPECT_EQ(checker.Expressions().ResolveName("d", 20).id, 0);  // the declaration names only c
}

TEST_F(LookupTest, UsingBeforeTheCandidateStopsTheWalk) {
    checker.AddNamespaceRecord(Namespace(1, 1, 0, "N", "N"));
    checker.AddScopeNameRecord(Using(3, 0, 0, "N"));
    checker.AddVariableRecord(Global(1, "x", 1, 1, 2));
    checker.AddVariableRecord(Global(2, "x", 0, 5));  // file-level x, declared after the using
    EXPECT_EQ(checker.Expressions().ResolveName("x", 20).id, 2);
    checker.AddScopeNameRecord(Using(8, 0, 0, "N"));  // a using after it brings N's x in
    EXPECT_EQ(checker.Expressions().ResolveName("x", 20).id, 1);
}

TEST_F(LookupTest, QualifiedNames) {
    checker.AddNamespaceRecord(Namespace(1, 1, 0, "A", "A"));
    checker.AddNamespaceRecord(Namespace(2, 2, 1, "QK_NONAME_NS_2", "A::QK_NONAME_NS_2"));
    checker.AddNamespaceRecord(Namespace(3, 3, 0, "QK_NONAME_NS_3", "QK_NONAME_NS_3"));
    checker.AddClassRecord(Class(5, "X", 0, 0));
    checker.AddVariableRecord(Global(1, "v", 0, 1));
    checker.AddVariableRecord(Global(2, "v", 1, 2, 3));
    checker.AddVariableRecord(Global(3, "w", 3, 4, 5));
    checker.AddVariableRecord(Global(4, "u", 2, 6, 7));
    checker.AddVariableRecord(Global(5, "w", 1, 8, 9));
    checker.AddVariableRecord(Member(6, "m", 5, 10));

    struct Case {
        const char* scope;
        const char* member;
        int expected;
    } cases[] = {
        {"", "v", 1},     // ::v at file scope, never A's v
        {"", "w", 3},     // ::w in the unnamed namespace at the top
        {"A", "v", 2},
        {"A", "u", 4},    // in A's unnamed namespace
        {"A", "w", 5},
        {"X", "m", 6},    // a member of class X
        {"X", "v", 0},
        {"Nowhere", "v", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checker.Expressions().ResolveScopedName(c.scope, c.member).id, c.expected) << c.scope << "::" << c.member;
    }
}

TEST_F(LookupTest, ScopeNamesToNamespacesAndClasses) {
    checker.AddNamespaceRecord(Namespace(1, 1, 0, "A", "A"));
    checker.AddNamespaceRecord(Namespace(2, 2, 1, "B", "A::B"));
    checker.AddClassRecord(Class(7, "C", 2, 3));
    checker.AddClassRecord(Class(8, "D", 0, 0));
    struct Case {
        const char* name;
        int result;
        int classNumber;
    } cases[] = {
        {"A", 1, 99}, {"A::B", 2, 99}, {"A::B::C", -1, 7}, {"D", -1, 8}, {"A::E", -1, 99}, {"Q", -1, 99},
    };
    for (const Case& c : cases) {
        int classNumber = 99;
        EXPECT_EQ(checker.Expressions().ResolveScopeName(c.name, classNumber), c.result) << c.name;
        EXPECT_EQ(classNumber, c.classNumber) << c.name;
    }
    // A namespace open on the scope stack, before it has its record.
    checker.PushScope(Scope(102, 4, 10, "Open"));
    int classNumber = 99;
    EXPECT_EQ(checker.Expressions().ResolveScopeName("Open", classNumber), 4);
    checker.PushScope(Scope(12, 9, 12, "K"));
    EXPECT_EQ(checker.Expressions().ResolveScopeName("Open::K", classNumber), -1);
    EXPECT_EQ(classNumber, 9);
}

TEST_F(LookupTest, NamespaceOperations) {
    checker.AddNamespaceRecord(Namespace(1, 1, 0, "A", "A"));
    checker.AddNamespaceRecord(Namespace(2, 2, 1, "B", "A::B"));
    checker.AddNamespaceRecord(Namespace(3, 3, 0, "QK_NONAME_NS_1", "QK_NONAME_NS_1"));
    checker.AddNamespaceRecord(Namespace(4, 4, 1, "QK_NONAME_NS_2", "A::QK_NONAME_NS_2"));
    checker.AddNamespaceRecord(Namespace(5, 5, 3, "QK_NONAME_NS_3", "QK_NONAME_NS_1::QK_NONAME_NS_3"));

    EXPECT_EQ(checker.Expressions().NamespacePathOf(0), "");
    EXPECT_EQ(checker.Expressions().NamespacePathOf(2), "A::B");
    EXPECT_EQ(checker.Expressions().NamespacePathOf(9), "");

    EXPECT_EQ(ExpressionChecker::StripUnnamedNamespaceTail("A::QK_NONAME_NS_2"), "A");
    EXPECT_EQ(ExpressionChecker::StripUnnamedNamespaceTail("QK_NONAME_NS_1::QK_NONAME_NS_3"), "QK_NONAME_NS_1");
    EXPECT_EQ(ExpressionChecker::StripUnnamedNamespaceTail(""), "");
    EXPECT_EQ(ExpressionChecker::StripUnnamedNamespaceTail("A::B"), "A::B");

    EXPECT_TRUE(ExpressionChecker::IsUnnamedNamespacePath("QK_NONAME_NS_1::QK_NONAME_NS_3"));
    EXPECT_FALSE(ExpressionChecker::IsUnnamedNamespacePath("QK_NONAME_NS_1::B"));
    EXPECT_FALSE(ExpressionChecker::IsUnnamedNamespacePath(""));

    EXPECT_EQ(checker.Expressions().NamespacesUnder(0),
              (std::map<int, std::string>{{1, "A"}, {2, "B"}, {3, "QK_NONAME_NS_1"}, {4, "QK_NONAME_NS_2"},
                                          {5, "QK_NONAME_NS_3"}}));
    EXPECT_EQ(checker.Expressions().NamespacesUnder(1), (std::map<int, std::string>{{2, "B"}, {4, "QK_NONAME_NS_2"}}));
    EXPECT_TRUE(checker.Expressions().NamespacesUnder(2).empty());

    EXPECT_EQ(checker.Expressions().VisibleNamespaceSet(), (std::set<int>{0, 3, 4, 5}));
    checker.PushScope(Scope(102, 1, 10, "A"));
    EXPECT_TRUE(checker.Expressions().IsOpenNamespacePath("A"));
    EXPECT_FALSE(checker.Expressions().IsOpenNamespacePath("A::B"));
    checker.PushScope(Scope(102, 2, 12, "B"));
    EXPECT_TRUE(checker.Expressions().IsOpenNamespacePath("A::B"));
    EXPECT_EQ(checker.Expressions().VisibleNamespaceSet(), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(LookupTest, CyclicNamespaceParentsEnd) {
    // Damaged parent links must not make the walk endless.
    checker.AddNamespaceRecord(Namespace(1, 1, 2, "A", "A"));
    checker.AddNamespaceRecord(Namespace(2, 2, 1, "B", "B"));
    EXPECT_EQ(checker.Expressions().NamespacesUnder(1), (std::map<int, std::string>{{1, "A"}, {2, "B"}}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
