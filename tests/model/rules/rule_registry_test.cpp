// The rule registry: its table, the lookups and the named constants.
//
// That an unknown number cannot become a RuleId is decided by the compiler, not at run
// time: RuleId's constructor is consteval and reaches a throw for a number without a row,
// so `rules::RuleId{1002}` is no constant expression and the translation unit does not
// compile; and the constructor is explicit, so no bare number passes for a rule id. The
// ctest cases rules.known_rule_id, rules.unknown_rule_id and rules.bare_rule_number compile
// the snippets in tests/fixtures/rules to show each side; the tests here cover the table
// that the check reads and the lookups built on it.
#include "model/rules/rule_registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace KELVO_TEST_UNIT {

using namespace rules;

namespace {

TEST(RuleRegistry, IdsAreUniqueAscendingAndInTheParserRange) {
    ASSERT_FALSE(kRuleTable.empty());
    int previous = 0;
    for (const RuleInfo& rule : kRuleTable) {
        EXPECT_GT(rule.id, previous) << rule.name;
        EXPECT_GE(rule.id, 1001) << rule.name;
        EXPECT_LE(rule.id, 1406) << rule.name;
        previous = rule.id;
    }
}

TEST(RuleRegistry, NamesAreUniqueWordsInCamelCase) {
    std::set<std::string_view> seen;
    for (const RuleInfo& rule : kRuleTable) {
        EXPECT_TRUE(seen.insert(rule.name).second) << rule.name << " named twice";
        ASSERT_FALSE(rule.name.empty()) << rule.id;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(rule.name[0]))) << rule.name;
        for (char c : rule.name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << rule.name;
    }
}

TEST(RuleRegistry, EveryRuleHasARecordingStageAndNoOtherFlag) {
    const unsigned known = kByFirstStage | kByReformatter | kByChecker;
    for (const RuleInfo& rule : kRuleTable) {
        EXPECT_NE(rule.stages, 0u) << rule.name;
        EXPECT_EQ(rule.stages & ~known, 0u) << rule.name;
    }
}

TEST(RuleRegistry, EveryRowIsFoundByItsIdAndItsName) {
    for (const RuleInfo& rule : kRuleTable) {
        EXPECT_TRUE(IsRegistered(rule.id)) << rule.id;
        EXPECT_EQ(FindRule(rule.id), &rule) << rule.id;
        EXPECT_EQ(FindRuleNamed(rule.name), &rule) << rule.name;
    }
}

TEST(RuleRegistry, NumbersWithoutARowAreNotFound) {
    // Below, between and above the registered ids.
    for (int id : {-1, 0, 1000, 1002, 1004, 1202, 1405, 1407, 2000}) {
        EXPECT_FALSE(IsRegistered(id)) << id;
        EXPECT_EQ(FindRule(id), nullptr) << id;
    }
    EXPECT_EQ(FindRuleNamed(""), nullptr);
    EXPECT_EQ(FindRuleNamed("kLineTooLong"), nullptr);  // names carry no "k"
    EXPECT_EQ(FindRuleNamed("linetoolong"), nullptr);
}

// The constants name the rows of the same line of rule_table.inc.
TEST(RuleRegistry, ConstantsCarryTheirRowsIdAndName) {
    struct Case {
        RuleId rule;
        int id;
        std::string_view name;
    };
    const Case cases[] = {
        {kVariableNamedLikeMemberFunction, 1001, "VariableNamedLikeMemberFunction"},
        {kNameTooLong, 1132, "NameTooLong"},
        {kNoBlankAfterKeyword, 1260, "NoBlankAfterKeyword"},
        {kLineTooLong, 1282, "LineTooLong"},
        {kSideEffectInLogicalRightOperand, 1406, "SideEffectInLogicalRightOperand"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule.Number(), c.id) << c.name;
        EXPECT_EQ(InfoOf(c.rule).id, c.id) << c.name;
        EXPECT_EQ(InfoOf(c.rule).name, c.name) << c.id;
    }
    EXPECT_EQ(kLineTooLong, kLineTooLong);
    EXPECT_FALSE(kLineTooLong == kNameTooLong);
}

TEST(RuleRegistry, StagesOfRulesRecordedByMoreThanOneStage) {
    struct Case {
        RuleId rule;
        bool firstStage;
        bool reformatter;
        bool checker;
    };
    const Case cases[] = {
        {kNestedCommentOpener, true, false, true},  // in the preprocessor's comments and the .ref lines
        {kNoBlankAroundBinaryOperator, false, true, true},
        {kNoBlankAfterComma, false, true, true},
        {kMacroRedefined, true, false, false},
        {kLineTooLong, false, false, true},
    };
    for (const Case& c : cases) {
        const std::string_view name = InfoOf(c.rule).name;
        EXPECT_EQ(IsRecordedBy(c.rule, kByFirstStage), c.firstStage) << name;
        EXPECT_EQ(IsRecordedBy(c.rule, kByReformatter), c.reformatter) << name;
        EXPECT_EQ(IsRecordedBy(c.rule, kByChecker), c.checker) << name;
    }
}

// The lookups are constant expressions: what RuleId's constructor relies on.
static_assert(IsRegistered(1282));
static_assert(!IsRegistered(1002));
static_assert(InfoOf(kLineTooLong).id == 1282);
static_assert(IsRecordedBy(kTrigraph, kByFirstStage));

}  // namespace

}  // namespace KELVO_TEST_UNIT
