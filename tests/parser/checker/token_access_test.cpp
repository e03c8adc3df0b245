// Token access: reads that keep the current line, range texts, statement skips.
#include <gtest/gtest.h>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

using iterator = BrenStream::iterator;

std::string Text(const TokenRange& t) { return t.first.ptr == nullptr ? "<end>" : CTokenScanner::TokenText(t); }

TEST(CheckerTokens, SkipStatement) {
    struct Case {
        const char* text;
        const char* resumeAt;
        const char* lastToken;
    } cases[] = {
        {"x = { 1 , 2 } ; y", "y", ";"},     // the '}' before ';' keeps the depth
        {"a b } c", "}", "b"},              // a '}' that closes the block is not consumed
        {"f ( ) { a ; b ; }", "b", ";"},    // ';' ends the skip at any depth
        {"; z w", "z", ";"},                // a skip from ';' takes only it
        {"p = q", "<end>", "q"},            // the end of the text
        {"s = { { 1 } , { 2 } } ; t", "t", ";"},
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string(c.text)};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
        TokenRange resume = checker.SkipStatement(first, iterator());
        EXPECT_EQ(Text(resume), c.resumeAt) << c.text;
        EXPECT_EQ(Text(checker.GetLastToken()), c.lastToken) << c.text;
    }
}

TEST(CheckerTokens, NextTokenCountsLineBreaksAlsoInLookAhead) {
    BrenStream stream{std::string("a\n/* one\ntwo */ b\n\n# define X 1\nc")};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    TokenRange a = checker.NextToken(stream.begin(), iterator(), 1);
    EXPECT_EQ(Text(a), "a");
    EXPECT_EQ(checker.GetCurrentLine(), 1);
    TokenRange b = checker.NextToken(a.second, iterator(), 1);
    EXPECT_EQ(Text(b), "b");
    EXPECT_EQ(checker.GetCurrentLine(), 3);
    TokenRange c = checker.NextToken(b.second, iterator(), 0);  // a look-ahead moves the line too
    EXPECT_EQ(Text(c), "c");
    EXPECT_EQ(checker.GetCurrentLine(), 6);
    checker.NextToken(b.second, iterator(), 1);  // read again: its line breaks count again
    EXPECT_EQ(checker.GetCurrentLine(), 9);
    EXPECT_EQ(Text(checker.NextToken(c.second, iterator(), 1)), "<end>");
}

TEST(CheckerTokens, RangeText) {
    struct Case {
        std::string text;
        std::size_t length;  // characters of the range from the start
        std::string expected;
    } cases[] = {
        {"a ,\nb", 5, "a ,b"},         // a line break after a comma is dropped
        {"x \\\ny", 5, "x y"},         // a continued line is joined
        {"a\\nb", 4, "a\\nb"},         // a backslash before a letter stays
        {"a ,\nb", 3, "a ,"},          // the range ends at the comma
        {"x \\\ny", 3, "x \\"},        // ... or at the backslash
        {"abc", 0, ""},
        {"abc", 3, "abc"},
    };
    for (const Case& c : cases) {
        BrenStream stream{c.text};
        iterator first = stream.begin();
        iterator last = first;
        for (std::size_t i = 0; i < c.length; ++i) ++last;
        EXPECT_EQ(CRuleChecker::TokenRangeText(first, last), c.expected) << c.text;
    }
    // A range whose end lies past the stream stops at the end of the stream.
    BrenStream stream{std::string("tail")};
    EXPECT_EQ(CRuleChecker::TokenRangeText(stream.begin(), iterator()), "tail");
}

TEST(CheckerTokens, RangeTextAcrossBlocks) {
    std::string text(BrenStream::kBlockSize - 1, 'a');
    text += ",\nbc";
    BrenStream stream{text};
    std::string expected(BrenStream::kBlockSize - 1, 'a');
    expected += ",bc";
    EXPECT_EQ(CRuleChecker::TokenRangeText(stream.begin(), iterator()), expected);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
