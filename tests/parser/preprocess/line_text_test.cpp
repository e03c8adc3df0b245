/*
 * Checks the helpers that classify and edit one line of source text, mostly by tables of inputs
 * and expected results run in a loop that prints the failing input. Line ends are part of the
 * inputs because many results depend on them. Positions are byte offsets from zero, and -1 from
 * the search for code after a comment means that none was found. The tests share no state, so they
 * can run in any order.
 */
#include "parser/preprocess/line_text.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

using namespace preprocess;

namespace {

TEST(LineText, TrimLeadingStopsAtLineFeed) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"  \tabc \n", "abc \n"}, {"   \n", "\n"}, {" \r\n", "\n"}, {"   ", ""}, {"", ""}, {"x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimLeading(c.in), c.out) << c.in;
}

// The search resumes behind the inserted text: "aaa" with "a" replaced by "aa" gives six letters,
// where a search restarted at the insertion would never end. An empty pattern leaves the text as
// it is.
TEST(LineText, ReplaceAllGoesOnAfterTheInsertedText) {
    EXPECT_EQ(ReplaceAll("a##b##c", "##", ""), "abc");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(LineText, ContinuationNeedsASingleBackslashBeforeTheLineEnd) {
    struct Case { const char* line; bool continued; };
    // Two backslashes, a blank after the backslash, or no line end at all each mean that the line
    // is complete.
    const Case cases[] = {
        {"#define X \\\n", true}, {"#define X \\\r\n", true}, {"\\\n", true}, {"\\\r\n", true},
        {"a\\\n", true}, {"a\\\\\n", false}, {"a\\\\\r\n", false}, {"a\\ \n", false},
        {"a\\", false}, {"\n", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(EndsWithContinuation(c.line), c.continued) << c.line;
}

TEST(LineText, BlankLineStripsEitherLineEndThenTestsTheRest) {
    struct Case { const char* line; bool blank; };
    const Case cases[] = {
        {"\n", true}, {"\r\n", true}, {" \n", true}, {"  \r\n", true}, {"\t \f\n", true},
        {"a\n", false}, {"  a\n", false}, {"  a\r\n", false},  // bare LF lines are tested whole
        {"", false}, {"   ", true}, {"x", false}, {"\xa0\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsBlankLine(c.line), c.blank) << '"' << c.line << '"';
}

TEST(LineText, ForHeaderCoversOnlyTheParenthesesOfTheFirstFor) {
    std::string line = "  for (i = 0; i < n; i++) x++; y++;\n";
    int first = static_cast<int>(line.find(';'));
    int after = static_cast<int>(line.find("x++;") + 3);
    EXPECT_TRUE(IsInForHeader(line, first));
    EXPECT_FALSE(IsInForHeader(line, after));
    EXPECT_FALSE(IsInForHeader("for (a;b;c) x;", 4));  // "for" at the first character
    EXPECT_FALSE(IsInForHeader(" for x (a;b)", 7));
    // Offset 7 is the semicolon, but a line feed comes before the closing parenthesis, so the
    // header does not count.
    EXPECT_FALSE(IsInForHeader(" for (a;\n b)", 7));
}

TEST(LineText, StringLiteralTest) {
    std::string line = "s = \"a;b\"; t;";
    EXPECT_TRUE(IsInStringLiteral(line, static_cast<int>(line.find(';'))));
    EXPECT_FALSE(IsInStringLiteral(line, static_cast<int>(line.find("; t"))));
    // Offset 3 is the blank before the quoted semicolon, not a place inside the literal.
    EXPECT_TRUE(IsInStringLiteral("c = ';';", 3));  // the next character is a single quote
    EXPECT_FALSE(IsInStringLiteral("only \" one;", 10));
}

TEST(LineText, CommentTest) {
    // The comment opens at offset 7, behind the tested offset 5: an unclosed block comment counts
    // for a position ahead of it too. For a `//` comment the position matters, as the offsets 11
    // and 1 below show.
    EXPECT_TRUE(IsInComment("int a; /* open", 5));
    EXPECT_FALSE(IsInComment("int a; /* closed */ b;", 5));
    EXPECT_FALSE(IsInComment("/* at the start", 5));
    EXPECT_TRUE(IsInComment("x; //// y; z", 11));
    EXPECT_FALSE(IsInComment("x; //// y; z", 1));
    EXPECT_FALSE(IsInComment("int a; int b;", 5));
}

TEST(LineText, CodeAfterComment) {
    std::string twoComments = "/* a */ /* b */ x";
    EXPECT_EQ(FindCodeAfterComment(twoComments, 0), static_cast<int>(twoComments.find('x')));
    EXPECT_EQ(FindCodeAfterComment("/* a */ // rest", 0), -1);
    EXPECT_EQ(FindCodeAfterComment("*/ x", 0), -1);  // a closing at the first character
    // The lone slash at offset 8 is passed over, and the x at offset 10 is the result.
    EXPECT_EQ(FindCodeAfterComment("/* a */ / x", 0), 10);
    EXPECT_EQ(FindCodeAfterComment("/* a */  \n", 0), -1);
    EXPECT_EQ(FindCodeAfterComment("/* a */ /* open", 0), -1);
    std::string many;
    // 100000 comments of four bytes put the y at offset 400000; a helper that called itself once
    // per comment could run out of stack here.
    for (int i = 0; i < 100000; ++i) many += "/**/";
    EXPECT_EQ(FindCodeAfterComment(many + "y", 0), static_cast<int>(many.size()));
}

TEST(LineText, OnlyTheNineTrigraphsChange) {
    struct Case { const char* in; const char* out; int count; };
    // The `\?` escapes keep a compiler that still replaces trigraphs from changing these literals
    // before the test runs.
    const Case cases[] = {
        {"a?\?=b\n", "a#b\n", 1},
        {"?\?(?\?)?\?<?\?>?\?/?\?'?\?!?\?-\n", "[]{}\\^|~\n", 8},
        {"?\?\?=\n", "?#\n", 1},
        {"s = \"what?\?\";\n", "s = \"what?\?\";\n", 0},  // no trigraph: the text stays
        {"x?\?\n", "x?\?\n", 0},
        {"a?\?=", "a?\?=", 0},  // the third character is the last one
    };
    for (const auto& c : cases) {
        // Starts at -1 so that the rows expecting 0 also prove that the count is written.
        int count = -1;
        EXPECT_EQ(ReplaceTrigraphs(c.in, &count), c.out) << c.in;
        EXPECT_EQ(count, c.count) << c.in;
    }
}

}  // namespace

namespace {

TEST(LineText, SkippedGroupDepth) {
    struct Case { const char* line; int change; };
    const Case cases[] = {{"#if X\n", 1}, {"  #  ifdef X\n", 1}, {"#ifndef X\r\n", 1}, {"#endif\n", -1},
                          {"#if", 0},  // the last character is taken as the line end
                          {"#else\n", 0},  {"#elif 1\n", 0}, {"x = 1; #if\n", 0}, {"#\n", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(SkippedGroupDepthChange(c.line), c.change) << c.line;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
