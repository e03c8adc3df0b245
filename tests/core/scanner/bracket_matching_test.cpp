// Matching bracket groups, skipping them, and the first-punctuation test.
#include <gtest/gtest.h>

#include <string>

#include "core/scanner/token_scanner.h"
#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using token_test::Text;

// The first four start on the opener itself; the two skip kinds may start earlier and look for the
// group, as in "f ( a ( ) ) b".
enum Kind { kParen, kBrace, kBracket, kAngle, kSkipParen, kSkipBrace };

// Runs the operation from the first token of text; "" stands for the end.
std::string After(Kind kind, const std::string& text) {
    BrenStream stream(text);
    CTokenScanner scanner;
    scanner.SetMode(37);
    TokenRange t = token_test::FirstToken(scanner, stream);
    BrenStream::iterator end = stream.end();
    TokenRange result;
    switch (kind) {
        case kParen: result = scanner.FindMatchingParen(t, end, false); break;
        case kBrace: result = scanner.FindMatchingBrace(t, end, false); break;
        case kBracket: result = scanner.FindMatchingBracket(t, end, false); break;
        case kAngle: result = scanner.FindMatchingAngle(t, end, false); break;
        case kSkipParen: result = scanner.SkipParenGroup(t, end); break;
        case kSkipBrace: result = scanner.SkipBraceGroup(t, end); break;
    }
    // The end has no token to read, so it is tested before Text is called.
    if (result.first == end) return "";
    return Text(result);
}

TEST(Matching, ReturnsTheTokenAfterTheCloserOrTheEnd) {
    struct Case {
        Kind kind;
        std::string text;
        std::string after;
    };
    // Angle rows count levels per token: ">>" and ">>=" close two, while "<=" opens one and ">="
    // closes one. In "< a <= b > c >= d" the depth goes 1, 2, 1, 0, so the answer is d and not c.
    // Brackets inside comments are not counted, and a skip that finds no group gives the end.
    const Case cases[] = {
        {kParen, "( a ( b ) c ) d", "d"},
        {kParen, "( a ( b", ""},
        {kParen, "(", ""},
        {kParen, "(a /* ) */ // )\n ) x", "x"},
        {kBrace, "{ a { } } ;", ";"},
        {kBrace, "{ { }", ""},
        {kBracket, "[ a [ 1 ] ] = ", "="},
        {kBracket, "[ a", ""},
        {kAngle, "< vector < int >> v", "v"},
        {kAngle, "< int > x", "x"},
        {kAngle, "< b << c > d", ""},   // "<<" counts as one opener, so one ">" closes nothing
        {kAngle, "< a <= b > c >= d", "d"},
        {kAngle, "< a < b >>= c", "c"},
        {kAngle, "< a < b", ""},
        {kSkipParen, "f ( a ( ) ) b", "b"},
        {kSkipParen, "( a ) b", "b"},
        {kSkipParen, "f a b", ""},
        {kSkipParen, "f ( a", ""},
        {kSkipBrace, "struct S { int a; } s;", "s"},
        {kSkipBrace, "struct S { int a;", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(After(c.kind, c.text), c.after) << c.kind << ": " << c.text;
}

TEST(Matching, EchoCountsTheLinesPassed) {
    BrenStream stream(std::string("(a\n\nb) c"));
    CTokenScanner scanner;
    scanner.SetLine(1);
    TokenRange open = token_test::FirstToken(scanner, stream);
    EXPECT_EQ(Text(scanner.FindMatchingParen(open, stream.end(), false)), "c");
    EXPECT_EQ(scanner.GetLine(), 1);
    EXPECT_EQ(Text(scanner.FindMatchingParen(open, stream.end(), true)), "c");
    EXPECT_EQ(scanner.GetLine(), 3);
}

// A matcher that called itself once per level could exhaust the stack at 200000 levels; a depth
// counter handles them in one loop.
TEST(Matching, DeepNestingNeedsNoRecursion) {
    std::string text = std::string(200000, '(') + std::string(200000, ')') + " x";
    EXPECT_EQ(After(kParen, text), "x");
}

// The result follows the punctuation met first: "{" gives 3 for the struct although a ";" follows
// inside it, "(" gives 2, and ";" or "=" gives 1. Text without punctuation gives 0, as does empty
// text.
TEST(ScanDeclKind, FirstPunctuationDecides) {
    struct Case {
        std::string text;
        int kind;
    };
    const Case cases[] = {
        {"int x;", 1}, {"int x = 1;", 1}, {"int f(int);", 2}, {"struct S { int a; };", 3},
        {"a == b", 1}, {"abc", 0},        {"", 0},
    };
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        CTokenScanner scanner;
        EXPECT_EQ(scanner.ScanDeclKind(token_test::FirstToken(scanner, stream), stream.end()), c.kind) << c.text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
