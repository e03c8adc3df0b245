// The tests of rules that several checks share, each written once: the name-length test
// of kNameTooLong in its two comparisons, the first-character test of
// kTypeNameStartsLowerCase, and the type-text tests of kPlainChar, kTooManyIndirections and
// kDoublePointer.
#include <gtest/gtest.h>

#include <string>

#include "core/types/type_info.h"
#include "parser/checker/decl/type_text_rules.h"
#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

using Compare = CRuleChecker::LengthCompare;

TEST(SharedRuleTests, NameLengthAgainstTheLimitInBothComparisons) {
    struct Case {
        int limit;
        std::string name;
        bool signedResult;
        bool unsignedResult;
    } cases[] = {
        {4, "abcd", false, false},  // as long as the limit
        {4, "abcde", true, true},
        {0, "", false, false},
        {0, "a", true, true},
        {-1, "", true, false},  // a negative limit: every name when signed, none when unsigned
        {-1, "abcdefgh", true, false},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        checker.SetNameLengthLimit(c.limit);
        EXPECT_EQ(checker.Declarations().IsNameTooLong(c.name, Compare::kSigned), c.signedResult) << c.limit << " " << c.name;
        EXPECT_EQ(checker.Declarations().IsNameTooLong(c.name, Compare::kUnsigned), c.unsignedResult) << c.limit << " " << c.name;
    }
}

TEST(SharedRuleTests, TypeNamesStartingLikeLowerCase) {
    struct Case {
        std::string name;
        bool lower;
    } cases[] = {
        {"point", true},   {"zone", true},  {"_tag", true},  {"\\x", true},    // 92 to 122
        {"Point", false},  {"[x", false},   {"{x", false},   {"", false},      // 91, 123, empty
        {"\xC3\xA9t\xC3\xA9", false},  // a byte above 127 reads as a negative number
    };
    for (const Case& c : cases) EXPECT_EQ(DeclarationChecker::StartsLikeLowerCaseTypeName(c.name), c.lower) << c.name;
}

TEST(SharedRuleTests, TypeTexts) {
    struct Case {
        std::string text;
        bool plainChar;
        bool tooManyIndirections;
        bool twoOrMoreStars;
    } cases[] = {
        {"char", true, false, false},
        {"const char *", true, false, false},
        {"unsigned char", false, false, false},
        {"signed char **", false, false, true},
        {"charlie", false, false, false},  // whole words only
        {"int * *", false, false, true},
        {"int **&", false, true, true},
        {"int *&&", false, true, false},
        {"int &", false, false, false},
        {"", false, false, false},
    };
    CTypeInfo types;
    for (const Case& c : cases) {
        EXPECT_EQ(type_text_rules::IsPlainChar(types, c.text), c.plainChar) << c.text;
        EXPECT_EQ(type_text_rules::HasTooManyIndirections(c.text), c.tooManyIndirections) << c.text;
        EXPECT_EQ(type_text_rules::HasTwoOrMoreStars(c.text), c.twoOrMoreStars) << c.text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
