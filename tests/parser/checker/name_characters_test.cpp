// The name character sets against literals (rule 1250), with hand-made sets and with the
// sets of the shipped specinfo.txt, and the comparison-value note.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "parser/checker/operator_test_util.h"
#include "parser/preprocess/first_stage_parser.h"
#include "platform/paths.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using operator_test::TextsOf;

// Each character maps to itself. A character given twice is kept once, since emplace leaves an
// existing key alone.
std::map<char, char> SetOf(const std::string& characters) {
    std::map<char, char> set;
    for (char c : characters) set.emplace(c, c);
    return set;
}

// The third set is left to the caller, so that a test can leave out the quotes and see what
// changes.
void GiveLetterSets(CRuleChecker& checker, const std::string& third) {
    checker.SetNameCharSet1(SetOf("abcdefghijklmnopqrstuvwxyz"));
    checker.SetNameCharSet2(SetOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    checker.SetNameCharSet3(SetOf(third));
}

// The result is a position counted from 1, or -1 when no character is bad. In the text of quote,
// x, minus, y, quote the minus is the third character, so the answer is 3. The literal with \xff
// is split in two because a hex escape would otherwise swallow the letter a after it.
TEST(NameCharacters, TheFirstCharacterOutsideTheSetsCountsFromOne) {
    struct Case {
        std::string text;
        int position;
    };
    const Case cases[] = {
        {"", -1},
        {"\"", -1},                     // one character: nothing is tested
        {"\xff" "a", -1},               // the first character is never tested
        {"a\xff", 2},                   // of two characters only the second
        {"\"abc\"", -1},
        {"\"a b_9\"", -1},
        {"\"ab\xc3\xa9\"", 4},          // a byte above 127
        {"'\t'", 2},
        {"\"x-y\"", 3},                 // '-' is in none of these sets
    };
    ExpressionRun run;
    GiveLetterSets(run.checker, " _0123456789\"'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run.checker.Expressions().FindBadNameChar(c.text), c.position);
    }
}

// The opening quote is passed over as the first character, so the closing one is the first to
// fail, at position 5 of "abc" with its quotes. With the prefix L the opening quote is second and
// is tested, which gives 2.
TEST(NameCharacters, WithoutTheQuoteInASetEveryStringLiteralEndsBadly) {
    ExpressionRun run;
    GiveLetterSets(run.checker, " _0123456789");
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar("\"abc\""), 5);
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar("\"\""), 2);
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar("L\"x\""), 2);
}

// The sets as the first stage reads them from the shipped specinfo.txt.
class ShippedNameSets : public ::testing::Test {
protected:
    void SetUp() override {
        CFirstStageParser reader;
        reader.ReadSpecInfo(platform::JoinPath(KELVO_PROGRAM_DIR, "specinfo.txt"));
        // The reader numbers its sets from 1, the array from 0.
        for (int which = 1; which <= 3; ++which) sets[which - 1] = reader.GetNameCharSet(which);
        run.checker.SetNameCharSet1(sets[0]);
        run.checker.SetNameCharSet2(sets[1]);
        run.checker.SetNameCharSet3(sets[2]);
    }

    std::map<char, char> sets[3];
    ExpressionRun run;
};

// Together the sets hold 26, 26 and 43 characters, the 95 codes from 0x20 to 0x7e.
TEST_F(ShippedNameSets, HoldTheLettersDigitsBlankAndPrintablePunctuation) {
    EXPECT_EQ(sets[0], SetOf("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(sets[1], SetOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(sets[2], SetOf(" 0123456789_!\"#$%&'()*+,-./:;<=>?@[\\]^`{|}~"));
}

// The quote and backslash inside the first literal are not escaped, as the search takes plain
// characters and does not parse the literal. An escape written as backslash and n passes, while a
// real tab is reported.
TEST_F(ShippedNameSets, LeavePrintableAsciiLiteralsAloneAndFlagOtherBytes) {
    std::string everyPrintable = "\"";
    for (int c = 0x20; c < 0x7f; ++c) everyPrintable += static_cast<char>(c);
    everyPrintable += "\"";
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar(everyPrintable), -1);
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar("\"hello, world\\n\""), -1);
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar("'\\''"), -1);
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar("\"a\tb\""), 3);
    EXPECT_EQ(run.checker.Expressions().FindBadNameChar("\"\xe4\xb8\xad\""), 2);
}

TEST_F(ShippedNameSets, TheLiteralRuleFiresOnlyForTheForeignByte) {
    run.Check("s = \"plain text, 100%\"");
    EXPECT_TRUE(TextsOf(run, rules::kCharacterOutsideCharacterSet).empty());
    run.checker.SetCurrentLine(6);
    run.Check("s = \"\xe4\xb8\xad\"");
    // The position counts bytes: 2 is the first byte of the three-byte character after the quote.
    EXPECT_EQ(TextsOf(run, rules::kCharacterOutsideCharacterSet),
              std::vector<std::string>{"\"\xe4\xb8\xad\"中的第2个字符"});
}

TEST(ComparisonValue, NotedUnlessTheComparisonIsTheConditionOfAConditional) {
    struct Case {
        const char* text;
        bool noted;
    };
    const Case cases[] = {
        {"x = (a < b) ? 1 : 2", false},
        {"x = ((a == b)) ? 1 : 2", false},
        {"x = a < b", true},
        {"g(a < b)", true},
        {"x = c ? a < b : 0", true},      // a value of the conditional, not its condition
        {"x = (a < b) + 1 ? 1 : 2", true},
        {"x = a + b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpressionRun run;
        // Clearing the flag first ties the result to this one expression.
        run.checker.SetComparisonValueFlag(false);
        run.Check(c.text);
        EXPECT_EQ(run.checker.GetComparisonValueFlag(), c.noted);
    }
}

// Checking an expression does not clear the flag, so a caller that asks about a single expression
// must reset it beforehand.
TEST(ComparisonValue, TheNoteIsOnlyEverSet) {
    ExpressionRun run;
    run.checker.SetComparisonValueFlag(true);
    run.Check("x = (a < b) ? 1 : 2");
    EXPECT_TRUE(run.checker.GetComparisonValueFlag());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
