// Violation recording: once per (formatted line, rule) across both maps, kinds
// normalised, scope of kind-102 findings, source positions through the line tables.
#include <gtest/gtest.h>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

// Flattens a map to its entries in iteration order and drops the line key. The tests index the
// result by position, so they rely on that order.
std::vector<ViolationEntry> All(const CRuleChecker::ViolationMap& map) {
    std::vector<ViolationEntry> out;
    for (const auto& [line, entry] : map) out.push_back(entry);
    return out;
}

// Six findings go in and four stay: three in the main map and one in the second. A repeat is
// judged by line and rule alone, so neither a different kind nor a different message makes it a
// new finding.
TEST(CheckerViolations, OneEntryPerLineAndRuleAcrossBothMaps) {
    CRuleChecker checker;
    checker.AddViolation(5, rules::kDefaultArgument, ViolationKind::kOrdinary, "first", -1);
    checker.AddViolation(5, rules::kDefaultArgument, ViolationKind::kFile, "second", -1);  // same rule and line: dropped
    checker.AddViolation(6, rules::kVariableNameTooLong, ViolationKind::kFile, "kind 36", -1);
    // Dropped: the first is in the second map.
    checker.AddViolationAt(6, rules::kVariableNameTooLong, ViolationKind::kClass, 4, "again", 3);
    checker.AddViolation(5, rules::kCaseValueNotEnumerator, ViolationKind::kOrdinary, "other rule", -1);
    checker.AddViolation(7, rules::kDefaultArgument, ViolationKind::kOrdinary, "other line", -1);

    auto main = All(checker.GetViolationMap());
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter vector.
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main[0].message, "first");  // entries of one line keep their order
    EXPECT_EQ(main[1].message, "other rule");
    EXPECT_EQ(main[2].message, "other line");
    auto second = All(checker.GetSecondViolationMap());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].message, "kind 36");
    EXPECT_EQ(second[0].kind, 36);
}

// Scope kinds reach the recorder through ViolationKindOf; only the file level goes to the
// second map.
TEST(CheckerViolations, ScopeKindsAreStoredAsViolationKinds) {
    struct Case {
        int scopeKind;
        int stored;
    } cases[] = {{8, 39}, {26, 39}, {39, 39}, {12, 12}, {22, 22}, {25, 25}, {102, 102}};
    // Scope kinds 8, 26 and 39 all end up stored as 39, while 12, 22, 25 and 102 keep their own
    // number.
    for (const Case& c : cases) {
        CRuleChecker checker;
        checker.AddViolation(1, rules::kVariableNamedLikeMemberFunction, ViolationKindOf(c.scopeKind), "x", -1);
        auto entries = All(checker.GetViolationMap());
        ASSERT_EQ(entries.size(), 1u) << c.scopeKind;
        EXPECT_EQ(entries[0].kind, c.stored) << c.scopeKind;
        EXPECT_EQ(entries[0].ruleId, 1001) << c.scopeKind;
    }
    CRuleChecker checker;
    // Kind 36 stands outside the table because its entry has to be looked for in the second map,
    // with the main one left empty.
    checker.AddViolation(1, rules::kVariableNamedLikeMemberFunction, ViolationKindOf(36), "x", -1);
    EXPECT_TRUE(checker.GetViolationMap().empty());
    EXPECT_EQ(checker.GetSecondViolationMap().size(), 1u);
}

TEST(CheckerViolations, EntryFieldsAndSourcePosition) {
    CRuleChecker checker;
    checker.SetLineMap({{10, SourceLineEntry{42, 10, 3}}, {12, SourceLineEntry{50, 12, 9}}});
    checker.SetLineFileMap({{3, "lib/util.h"}});
    checker.AddViolation(10, rules::kVariableNamedLikeMemberFunction, ViolationKind::kOrdinary, "name", -1);
    checker.AddViolation(11, rules::kEmptyIfBody, ViolationKind::kOrdinary, "absent", -1);  // not in the line map
    checker.AddViolation(12, rules::kEmptyElseBody, ViolationKind::kOrdinary, "no file", -1);  // key 9 not in the map
    checker.AddViolation(13, rules::kGotoStatement, ViolationKind::kOrdinary, "given", 77);  // a given line is kept

    auto e = All(checker.GetViolationMap());
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0], (ViolationEntry{10, 1001, 39, -1, 42, 0, "name", "lib/util.h", ""}));
    // Without a line map entry the formatted line itself serves as the source line, so 11 stays 11
    // and the file name is empty.
    EXPECT_EQ(e[1], (ViolationEntry{11, 1003, 39, -1, 11, 0, "absent", "", ""}));
    EXPECT_EQ(e[2], (ViolationEntry{12, 1005, 39, -1, 50, 0, "no file", "", ""}));
    EXPECT_EQ(e[3].sourceLine, 77);
}

TEST(CheckerViolations, ScopeOfNamespaceFindings) {
    CRuleChecker checker;
    // Only the file scope open: the owner of the line (none here: -1).
    ScopeRecord file;
    file.kind = 36;
    // The push order matters: the file scope has to be the outermost one, and the owner number is
    // taken only once a second scope lies on top of it.
    checker.PushScope(file);
    checker.AddViolation(3, rules::kGotoStatement, ViolationKind::kNamespace, "file", -1);
    // A further scope open: its owner number.
    ScopeRecord ns;
    ns.kind = 102;
    ns.ownerId = 7;
    checker.PushScope(ns);
    checker.AddViolation(4, rules::kGotoStatement, ViolationKind::kNamespace, "ns", -1);
    // Other kinds keep -1, and AddViolationAt keeps what it is given.
    checker.AddViolation(5, rules::kGotoStatement, ViolationKind::kOrdinary, "other", -1);
    // The explicit 55 wins over the owner 7 of the scope that is still open.
    checker.AddViolationAt(6, rules::kGotoStatement, ViolationKind::kNamespace, 55, "given", -1);
    auto e = All(checker.GetViolationMap());
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].scopeId, -1);
    EXPECT_EQ(e[1].scopeId, 7);
    // The scope with owner 7 was open for this finding too, so the -1 comes from its kind and not
    // from a lack of scopes.
    EXPECT_EQ(e[2].scopeId, -1);
    EXPECT_EQ(e[3].scopeId, 55);
}

TEST(CheckerViolations, LineLookups) {
    CRuleChecker checker;
    checker.SetLineMap({{4, SourceLineEntry{40, 4, 2}}, {8, SourceLineEntry{80, 8, 0}}});
    checker.SetLineFileMap({{2, "a.h"}});
    LineRangeEntry span;
    span.start = 4;
    span.end = 5;
    checker.SetLineInfoMap({{2, {{40, span}}}});
    EXPECT_EQ(checker.FileNumberOfLine(4), 2);
    EXPECT_EQ(checker.FileNumberOfLine(8), 0);
    EXPECT_EQ(checker.FileNumberOfLine(6), -1);  // between two keys
    EXPECT_EQ(checker.SourceFileOf(2), "a.h");
    EXPECT_EQ(checker.SourceFileOf(3), "");
    // The way back from source to formatted line yields the start of the span, here 4; an unknown
    // source line or an unknown file yields -1.
    EXPECT_EQ(checker.FormattedLineOf(40, 2), 4);
    EXPECT_EQ(checker.FormattedLineOf(41, 2), -1);
    EXPECT_EQ(checker.FormattedLineOf(40, 1), -1);
    std::string file;
    EXPECT_EQ(checker.SourcePositionOf(4, file), 40);
    EXPECT_EQ(file, "a.h");
    // The string still holds "a.h" from the call before, so this also checks that a failed lookup
    // clears it instead of leaving the old name.
    EXPECT_EQ(checker.SourcePositionOf(5, file), 5);
    EXPECT_EQ(file, "");
}

// Owns the nodes of a hand-built tree.
struct Tree {
    // Holding each node through its own pointer keeps the addresses handed out valid when the
    // vector grows, and the tree must outlive every use of them.
    std::vector<std::unique_ptr<nodNew>> nodes;
    nodNew* Leaf() { return Node(100, nullptr, nullptr); }
    nodNew* Node(int kind, nodNew* left, nodNew* right) {
        nodes.push_back(std::make_unique<nodNew>());
        nodNew* n = nodes.back().get();
        n->kind = kind;
        n->left = left;
        n->right = right;
        return n;
    }
};

TEST(CheckerViolations, SimpleOperands) {
    Tree t;
    // The expectations turn on whether the root's operator occurs again below it: a plus under a
    // plus fails, even with a times between them, while a times under a plus passes.
    constexpr int kPlus = 20, kTimes = 21;
    EXPECT_TRUE(CRuleChecker::IsSimpleOperand(nullptr));
    EXPECT_TRUE(CRuleChecker::IsSimpleOperand(t.Leaf()));
    EXPECT_TRUE(CRuleChecker::IsSimpleOperand(t.Node(kPlus, t.Leaf(), t.Leaf())));                         // a + b
    EXPECT_FALSE(CRuleChecker::IsSimpleOperand(t.Node(kPlus, t.Node(kPlus, t.Leaf(), t.Leaf()), t.Leaf())));  // (a + b) + c
    nodNew* inner = t.Node(kTimes, t.Leaf(), t.Node(kPlus, t.Leaf(), t.Leaf()));
    EXPECT_FALSE(CRuleChecker::IsSimpleOperand(t.Node(kPlus, t.Leaf(), inner)));  // a + (b * (c + d))
    EXPECT_TRUE(CRuleChecker::IsSimpleOperand(t.Node(kPlus, t.Leaf(), t.Node(kTimes, t.Leaf(), t.Leaf()))));
    // Missing children on either level must be tolerated.
    EXPECT_TRUE(CRuleChecker::IsSimpleOperand(t.Node(kPlus, nullptr, t.Node(kTimes, nullptr, nullptr))));
}

TEST(CheckerViolations, PunctuationCharacters) {
    // These are the consecutive ASCII codes 35 to 45, so neighbours such as '"' (34) and '.' (46)
    // must be refused.
    std::string yes = "#$%&'()*+,-";
    // Runs through all byte values. For 0 the search finds nothing, since the terminator is not
    // part of the string's contents, so false is expected there.
    for (unsigned c = 0; c < 256; ++c) {
        EXPECT_EQ(IsPunctChar(c), yes.find(static_cast<char>(c)) != std::string::npos) << c;
    }
}

TEST(CheckerObject, StartValues) {
    CRuleChecker checker;
    EXPECT_EQ(checker.GetParamCountLimit(), 3);
    EXPECT_EQ(checker.GetRunMode(), 1);
    EXPECT_EQ(checker.GetDeclarationMode(), 1);
    EXPECT_EQ(checker.GetAccessKind(), 8);
    // The number in each entry equals the length of its key: 1 for the single characters and 2 for
    // "rn".
    std::map<std::string, int> lookAlike{{"0", 1}, {"1", 1}, {"2", 1}, {"5", 1}, {"8", 1},
                                         {"m", 1}, {"N", 1}, {"H", 1}, {"M", 1}, {"rn", 2}};
    EXPECT_EQ(checker.GetLookAlikeTable(), lookAlike);
    checker.SetParamCountLimit(6);
    EXPECT_EQ(checker.GetParamCountLimit(), 6);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
