// The rule registry: its table, the lookups and the named constants.
//
// That an unknown number cannot become a RuleId is decided by the compiler, not at run
// time: RuleId's constructor is consteval and reaches a throw for a number without a row,
// so `rules::RuleId{1016}` is no constant expression and the translation unit does not
// compile; and the constructor is explicit, so no bare number passes for a rule id. The
// ctest cases rules.known_rule_id, rules.unknown_rule_id and rules.bare_rule_number compile
// the snippets in tests/fixtures/rules to show each side; the tests here cover the table
// that the check reads and the lookups built on it.
#include "model/rules/rule_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace KELVO_TEST_UNIT {

namespace {

using namespace rules;

TEST(RuleRegistry, IdsAscendAndAnIdHasOneRuleALanguage) {
    ASSERT_FALSE(kRuleTable.empty());
    for (std::size_t i = 0; i < kRuleTable.size(); ++i) {
        const RuleInfo& rule = kRuleTable[i];
        EXPECT_GE(rule.id, 1001) << rule.name;
        EXPECT_LE(rule.id, 3999) << rule.name;
        if (i == 0) continue;
        const RuleInfo& previous = kRuleTable[i - 1];
        EXPECT_LE(previous.id, rule.id) << rule.name;
        if (previous.id == rule.id) {
            EXPECT_EQ(previous.languages & rule.languages, 0u) << rule.id << " has two rules in one language";
            // The second row of an id is Java's own rule.
            EXPECT_EQ(rule.languages, unsigned{kJava}) << rule.name;
        }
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

TEST(RuleRegistry, EveryRuleHasLanguagesStagesAndAnOrigin) {
    for (const RuleInfo& rule : kRuleTable) {
        EXPECT_NE(rule.languages, 0u) << rule.name;
        EXPECT_EQ(rule.languages & ~kEveryLanguage, 0u) << rule.name;
        EXPECT_NE(rule.stages, 0u) << rule.name;
        EXPECT_EQ(rule.stages & ~kEveryStage, 0u) << rule.name;
        EXPECT_NE(std::find(std::begin(origins::kAll), std::end(origins::kAll), rule.origin), std::end(origins::kAll))
            << rule.name;
        // The parser's stages see only C and C++ files; Java rules come from the rule engine.
        if (rule.stages & (kByFirstStage | kByReformatter | kByChecker)) {
            EXPECT_NE(rule.languages & kCAndCpp, 0u) << rule.name;
        }
        if (rule.languages == kJava) {
            EXPECT_EQ(rule.stages & ~(kByFunctionRules | kByFileRules | kByClassRules), 0u) << rule.name;
        }
    }
}

TEST(RuleRegistry, EveryRowIsFoundByItsIdItsLanguagesAndItsName) {
    for (const RuleInfo& rule : kRuleTable) {
        EXPECT_TRUE(IsRegistered(rule.id)) << rule.id;
        ASSERT_NE(FindRule(rule.id), nullptr) << rule.id;
        EXPECT_EQ(FindRule(rule.id)->id, rule.id);
        EXPECT_LE(FindRule(rule.id), &rule) << rule.id << ": the first row of an id is found";
        for (Language language : {kC, kCpp, kJava}) {
            if (rule.languages & language) {
                EXPECT_EQ(FindRule(rule.id, language), &rule) << rule.name;
            }
        }
        EXPECT_EQ(FindRuleNamed(rule.name), &rule) << rule.name;
    }
}

TEST(RuleRegistry, NumbersAndLanguagesWithoutARowAreNotFound) {
    // Below, between and above the registered ids.
    for (int id : {-1, 0, 1000, 1016, 1202, 1408, 2000, 3999, 4000}) {
        EXPECT_FALSE(IsRegistered(id)) << id;
        EXPECT_EQ(FindRule(id), nullptr) << id;
        EXPECT_EQ(FindRule(id, kC), nullptr) << id;
    }
    EXPECT_EQ(FindRule(1110, kCpp), nullptr);   // a C++ construct in a C file: C only
    EXPECT_EQ(FindRule(1070, kC), nullptr);     // no return type: C++ only
    EXPECT_EQ(FindRule(1282, kJava), nullptr);  // line length: the parser's, C and C++ only
    EXPECT_EQ(FindRule(3042, kC), nullptr);     // Java's function length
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
        {kFunctionTooLong, 1240, "FunctionTooLong"},
        {kJavaMethodTooLong, 3042, "JavaMethodTooLong"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule.Number(), c.id) << c.name;
        EXPECT_EQ(InfoOf(c.rule).id, c.id) << c.name;
        EXPECT_EQ(InfoOf(c.rule).name, c.name) << c.id;
    }
    EXPECT_EQ(kLineTooLong, kLineTooLong);
    EXPECT_FALSE(kLineTooLong == kNameTooLong);
}

// An id that Java uses for a rule of its own: two constants of one number, each with its row.
TEST(RuleRegistry, JavaRulesOfAnIdThatCAndCppUseOtherwise) {
    struct Case {
        RuleId cAndCpp;
        RuleId java;
    };
    const Case cases[] = {
        {kVariableNamedLikeMemberFunction, kJavaNoDefaultConstructor},
        {kMacroNameTooLong, kJavaUnextendedClass},
        {kMainNotReturningInt, kJavaHiddenMethod},
        {kPrototypeWithoutReturnType, kJavaConstructorCallsUndefinedFunction},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.cAndCpp.Number(), c.java.Number());
        const RuleInfo* forC = FindRule(c.cAndCpp.Number(), kC);
        const RuleInfo* forJava = FindRule(c.java.Number(), kJava);
        ASSERT_NE(forC, nullptr);
        ASSERT_NE(forJava, nullptr);
        EXPECT_NE(forC, forJava) << c.java.Number();
        EXPECT_EQ(&InfoOf(c.cAndCpp), forC) << c.java.Number();
        EXPECT_EQ(forJava->languages, unsigned{kJava}) << forJava->name;
    }
    // One rule for every language: recursion, as the checker and the engine record it.
    EXPECT_EQ(FindRule(1100, kC), FindRule(1100, kJava));
    EXPECT_EQ(FindRule(1100, kC)->stages, unsigned{kByChecker | kByFunctionRules});
}

TEST(RuleRegistry, StagesOfRulesRecordedByMoreThanOneStage) {
    struct Case {
        RuleId rule;
        Language language;
        unsigned stages;
    };
    const Case cases[] = {
        {kNestedCommentOpener, kC, kByFirstStage | kByChecker},  // the preprocessor's comments and the .ref lines
        {kNoBlankAroundBinaryOperator, kCpp, kByReformatter | kByChecker},
        {kNoBlankAfterComma, kC, kByReformatter | kByChecker},
        {kMacroRedefined, kC, kByFirstStage},
        {kLineTooLong, kCpp, kByChecker},
        {kStaticMember, kJava, kByChecker | kByClassRules},
        {kUnusedVariable, kC, kByFunctionRules | kByFileRules},
        {kFunctionDefinedInSeveralFiles, kCpp, kByProjectChecks},
        {kNameTooLong, kC, kByChecker},
        {kJavaUnusedParameter, kJava, kByFunctionRules},  // Java's rule 1132
    };
    for (const Case& c : cases) {
        const RuleInfo* row = FindRule(c.rule.Number(), c.language);
        ASSERT_NE(row, nullptr) << c.rule.Number();
        EXPECT_EQ(row->stages, c.stages) << row->name;
    }
    // IsRecordedBy asks every row of the id.
    EXPECT_TRUE(IsRecordedBy(kNameTooLong, kByChecker));
    EXPECT_TRUE(IsRecordedBy(kNameTooLong, kByFunctionRules));
    EXPECT_FALSE(IsRecordedBy(kNameTooLong, kByClassRules));
    EXPECT_FALSE(IsRecordedBy(kMacroRedefined, kByChecker));
    EXPECT_FALSE(IsRecordedBy(kLineTooLong, kByFirstStage));
}

// The lookups are constant expressions: what RuleId's constructor relies on.
static_assert(IsRegistered(1282));
static_assert(!IsRegistered(1016));
static_assert(InfoOf(kLineTooLong).id == 1282);
static_assert(IsRecordedBy(kTrigraph, kByFirstStage));
static_assert(FindRule(1001, kJava) != FindRule(1001, kC));

}  // namespace

}  // namespace KELVO_TEST_UNIT
