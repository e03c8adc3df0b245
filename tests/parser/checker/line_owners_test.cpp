// The owners of formatted lines: FindOwnerOfLine (function, class, namespace or the file,
// bounds included) and OwnerIdOfLine (the namespace whose own body holds the line, bounds
// excluded), and the scope they give the violations recorded with kind 102.
#include <gtest/gtest.h>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

FunctionInfo Function(int id, int namespaceId, int first, int last) {
    FunctionInfo f;
    f.id = id;
    f.namespaceId = namespaceId;
    f.declStartLine = first;
    f.endLine = last;
    return f;
}

ClassInfo Class(int id, int namespaceId, int first, int last) {
    ClassInfo c;
    c.classId = id;
    c.namespaceId = namespaceId;
    c.startLine = first;
    c.endLine = last;
    return c;
}

NamespaceInfo Namespace(int key, int id, int first, int close) {
    NamespaceInfo n;
    n.recordKey = key;
    n.namespaceId = id;
    n.startLine = first;
    n.closeLine = close;
    return n;
}

// namespace 2 on lines 2 to 30 holds function 1 (5-8) and class 3 (10-20); namespace 4 on
// lines 22 to 28 inside it holds function 2 (23-24) and a member function 3 (26-27); a
// second body opening on line 22 (namespace 5) comes later; namespace 0 on lines 40-45.
class OwnerTables : public ::testing::Test {
protected:
    void SetUp() override {
        checker.AddFunctionRecord(Function(1, 2, 5, 8), 1);
        checker.AddFunctionRecord(Function(2, 4, 23, 24), 2);
        checker.AddFunctionRecord(Function(3, -1, 26, 27), 3);
        checker.AddClassRecord(Class(3, 2, 10, 20));
        checker.AddNamespaceRecord(Namespace(1, 2, 2, 30));
        checker.AddNamespaceRecord(Namespace(2, 4, 22, 28));
        checker.AddNamespaceRecord(Namespace(3, 5, 22, 28));
        checker.AddNamespaceRecord(Namespace(4, 0, 40, 45));
    }
    CRuleChecker checker;
};

TEST_F(OwnerTables, FindOwnerOfLine) {
    struct Case {
        int line;
        int kind;
        int owner;
    } cases[] = {
        {1, 36, 0},   {2, 102, 2}, {5, 39, 1},  {8, 39, 1},   {9, 102, 2},  {10, 12, 3},  {20, 12, 3},
        {21, 102, 2}, {22, 102, 2}, {23, 39, 2}, {25, 102, 2}, {26, 39, 3}, {30, 102, 2}, {31, 36, 0},
        {42, 102, 0},
    };
    for (const auto& c : cases) {
        int owner = -7;
        EXPECT_EQ(KindCode(checker.FindOwnerOfLine(c.line, owner)), c.kind) << c.line;
        EXPECT_EQ(owner, c.owner) << c.line;
    }
}

TEST_F(OwnerTables, OwnerIdOfLine) {
    struct Case {
        int line;
        int owner;
    } cases[] = {
        {1, -1},  {2, -1},  {3, 2},  {6, -1},  {9, 2},   {12, -1}, {21, 2},  {22, 2},
        {23, -1}, {25, 4},  {26, 4}, {28, 2},  {30, -1}, {31, -1}, {42, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(checker.OwnerIdOfLine(c.line), c.owner) << c.line;
}

TEST_F(OwnerTables, Kind102TakesTheNamespaceOfTheLineAtFileScope) {
    ScopeRecord file;
    file.kind = 36;
    checker.PushScope(file);
    checker.AddViolation(25, rules::kEmptyElseBody, ViolationKind::kNamespace, "a", 0);
    checker.AddViolation(6, rules::kGotoStatement, ViolationKind::kNamespace, "b", 0);
    ASSERT_EQ(checker.GetViolationMap().size(), 2u);
    for (const auto& [line, entry] : checker.GetViolationMap()) {
        EXPECT_EQ(entry.kind, 102);
        EXPECT_EQ(entry.scopeId, line == 25 ? 4 : -1) << line;
    }
}

TEST(LineOwners, EmptyTablesOwnNothing) {
    CRuleChecker checker;
    int owner = 5;
    EXPECT_EQ(checker.FindOwnerOfLine(1, owner), ViolationKind::kFile);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(checker.OwnerIdOfLine(1), -1);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
