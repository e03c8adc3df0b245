// Type names to classes: scopes, namespaces, using records and template arguments.
#include <gtest/gtest.h>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

// Checks which class a type name resolves to when the class, namespace and using records are put
// into a CRuleChecker by hand. No source text is parsed, so a lookup through TypeNames() depends
// on the records added and the scopes pushed before it. Class, Namespace and Arg build those
// records. The tests then compare the class number of the result, where -1 means that no class was
// chosen.
ClassInfo Class(int id, const char* name, int namespaceId, std::vector<TypeSpec> args = {},
                TemplateParamMap params = {}) {
    ClassInfo record;
    record.classId = id;
    record.className = name;
    record.namespaceId = namespaceId;
    record.templateArgs = std::move(args);
    record.templateParams = std::move(params);
    record.startLine = id * 10;
    return record;
}

// The number goes into ownerId, and that is what GetEnclosingNamespaces reports; the key is a
// separate value of the scope itself. The lookup test passes 2 and 5 and gets back 2.
ScopeRecord Namespace(int number, const char* name, int key) {
    ScopeRecord record;
    record.ownerId = number;
    record.key = key;
    record.kind = 102;
    record.name = name;
    return record;
}

// A template argument with only its words set. Everything else keeps its default, so two arguments
// built from the same words are alike.
TypeSpec Arg(const char* words) {
    TypeSpec type;
    type.typeWords = words;
    return type;
}

// Classes 3 and 7 share the name and 7 is chosen. Class 9 has the highest number of all but
// another name, so the name has to match before the numbers are compared.
TEST(CheckerTypeNames, HighestNumberedFileScopeClassWins) {
    CRuleChecker checker;
    checker.AddClassRecord(Class(3, "A", 0));
    checker.AddClassRecord(Class(7, "A", 0));
    checker.AddClassRecord(Class(9, "B", 0));
    EXPECT_EQ(checker.TypeNames().ResolveTypeName("A").classId, 7);
    // A miss still returns a record, with -1 in its number, start line and scope key, so callers
    // test classId.
    ClassInfo none = checker.TypeNames().ResolveTypeName("C");
    EXPECT_EQ(none.classId, -1);
    EXPECT_EQ(none.startLine, -1);
    EXPECT_EQ(none.scopeKey, -1);
}

TEST(CheckerTypeNames, NamespaceClassIsFoundFromInsideItsNamespace) {
    CRuleChecker checker;
    checker.AddClassRecord(Class(1, "A", 2));
    checker.AddClassRecord(Class(2, "Inner", -1));  // defined inside another class
    // With no scope pushed, the class of namespace 2 stays hidden, while Inner, whose namespace
    // number is -1, is found.
    EXPECT_EQ(checker.TypeNames().ResolveTypeName("A").classId, -1);
    EXPECT_EQ(checker.TypeNames().ResolveTypeName("Inner").classId, 2);
    // A default scope goes below the namespace. The set of enclosing namespaces later holds just
    // 2, so this outer scope adds no number of its own.
    checker.PushScope(ScopeRecord{});
    checker.PushScope(Namespace(2, "N", 5));
    EXPECT_EQ(checker.TypeNames().ResolveTypeName("A").classId, 1);
    EXPECT_EQ(checker.TypeNames().GetEnclosingNamespaces(), std::set<int>{2});
}

TEST(CheckerTypeNames, UsingRecordsMakeANamespaceClassVisible) {
    struct Case {
        int usingKind;
        const char* path;
        const char* declared;
        int expected;
    } cases[] = {
        {0, "::N", "", 1},      // using namespace N
        {1, "::N", "A", 1},     // using N::A
        {1, "::N", "B", -1},    // using N::B names another class
        {0, "::M", "", -1},     // another namespace
        {2, "::N", "", -1},     // not a using of either kind
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        checker.AddClassRecord(Class(1, "A", 2));
        NamespaceInfo space;
        space.recordKey = 1;
        space.namespaceId = 2;
        space.wholeName = "N";
        checker.AddNamespaceRecord(space);
        // The qualified name puts "::" before wholeName. The paths in the cases are written in
        // this form, so the using cases would lose their meaning if it changed.
        ASSERT_EQ(checker.TypeNames().QualifiedScopeName(2), "::N");
        // Looking up before the using record exists shows that the later hit comes from that
        // record, and that an earlier miss does not stick.
        EXPECT_EQ(checker.TypeNames().ResolveTypeName("A").classId, -1);  // no using yet
        ScopeNameRecord use;
        use.line = 100;
        use.usingKind = c.usingKind;
        use.namespacePath = c.path;
        use.declaredName = c.declared;
        checker.AddScopeNameRecord(use);
        EXPECT_EQ(checker.TypeNames().ResolveTypeName("A").classId, c.expected) << c.path << c.declared << c.usingKind;
    }
}

// Both whole names begin with the namespace that the using record names, so the prefix alone does
// not decide. What follows it must consist of unnamed namespaces: QK_NONAME_NS_2 lets class 1
// through, N does not.
TEST(CheckerTypeNames, UsingOfAnEnclosingNamespaceReachesUnnamedNamespacesOnly) {
    struct Case {
        const char* wholeName;
        int expected;
    } cases[] = {
        {"QK_NONAME_NS_1::QK_NONAME_NS_2", 1},
        {"QK_NONAME_NS_1::N", -1},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        checker.AddClassRecord(Class(1, "A", 2));
        NamespaceInfo space;
        space.recordKey = 1;
        space.namespaceId = 2;
        space.wholeName = c.wholeName;
        checker.AddNamespaceRecord(space);
        ScopeNameRecord use;
        use.line = 100;
        use.namespacePath = "::QK_NONAME_NS_1";
        checker.AddScopeNameRecord(use);
        EXPECT_EQ(checker.TypeNames().ResolveTypeName("A").classId, c.expected) << c.wholeName;
    }
}

// The match holds for an empty name and for a chain made only of unnamed parts; a single named
// part such as N makes it fail, even after an unnamed one.
TEST(CheckerTypeNames, UnnamedNamespacePrefixes) {
    EXPECT_TRUE(TypeNameLookup::MatchNamespacePrefix(""));
    EXPECT_TRUE(TypeNameLookup::MatchNamespacePrefix("QK_NONAME_NS_1"));
    EXPECT_TRUE(TypeNameLookup::MatchNamespacePrefix("QK_NONAME_NS_1::QK_NONAME_NS_2"));
    EXPECT_FALSE(TypeNameLookup::MatchNamespacePrefix("QK_NONAME_NS_1::N"));
    EXPECT_FALSE(TypeNameLookup::MatchNamespacePrefix("N"));
}

// Each case looks up vector with the one argument int. An equal argument list is preferred, a
// template with one parameter also fits, and -1 comes back when neither is there.
TEST(CheckerTypeNames, TemplateArgumentsChooseAmongFileScopeClasses) {
    TemplateParamMap oneParam{{"T", TemplateParamData{}}};
    struct Case {
        std::vector<ClassInfo> classes;
        int expected;
    } cases[] = {
        // the template, then a specialisation for int defined after it
        {{Class(1, "vector", 0, {}, oneParam), Class(2, "vector", 0, {Arg("int")})}, 2},
        // a specialisation for char does not replace the template
        {{Class(1, "vector", 0, {}, oneParam), Class(2, "vector", 0, {Arg("char")})}, 1},
        // a specialisation for int first: the later template has no equal list
        {{Class(1, "vector", 0, {Arg("int")}), Class(2, "vector", 0, {}, oneParam)}, 1},
        // a template of two parameters does not fit one argument
        {{Class(1, "vector", 0, {}, {{"T", {}}, {"U", {}}})}, -1},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        // In each case the order of adding, the class numbers and the start lines rise together,
        // so these cases do not tell which of the three the lookup follows.
        for (const ClassInfo& record : c.classes) checker.AddClassRecord(record);
        EXPECT_EQ(checker.TypeNames().ResolveTypeNameWithArgs("vector", {Arg("int")}).classId, c.expected);
    }
}

// FindClassByName takes only classes of the given namespace: 0 gives class 6, the higher of 4 and
// 6, and 2 gives class 1, although both calls ask for the same name.
TEST(CheckerTypeNames, ClassLookupsByNameAndNumber) {
    CRuleChecker checker;
    checker.AddClassRecord(Class(1, "A", 2));
    checker.AddClassRecord(Class(4, "A", 0));
    checker.AddClassRecord(Class(6, "A", 0));
    EXPECT_EQ(checker.TypeNames().FindClassByName("A", 0).classId, 6);
    EXPECT_EQ(checker.TypeNames().FindClassByName("A", 2).classId, 1);
    EXPECT_EQ(checker.TypeNames().FindClassByName("A", 3).classId, -1);
    EXPECT_EQ(checker.TypeNames().GetClassRecord(4).classId, 4);
    // A miss looks different here from one in the name lookups: number 0 gives a record whose
    // classId is 0, not -1, and the unused number 5 is told by an empty className.
    EXPECT_EQ(checker.TypeNames().GetClassRecord(0).classId, 0);
    EXPECT_TRUE(checker.TypeNames().GetClassRecord(5).className.empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
