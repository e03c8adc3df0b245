// Word tests and token comparisons.
#include <gtest/gtest.h>

#include <string>

#include "core/scanner/token_scanner.h"
#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

// Checks the comparisons of scanned tokens with words, with each other and as whole sequences. The
// word tests and TokensEqual work on ranges already found by ScanToken, while TokenSequencesEqual
// needs a scanner, as it reads on from the first token of each side. Much of the data concerns
// block edges, prefixes and empty ranges, where a comparison by characters goes wrong most easily.
TEST(IsWordAt, ComparesTheWholeRange) {
    BrenStream stream(std::string("while ::"));
    TokenRange word = ScanToken(stream.begin(), stream.end());
    EXPECT_TRUE(CTokenScanner::IsWordAt(word, "while"));
    EXPECT_FALSE(CTokenScanner::IsWordAt(word, "whil"));
    EXPECT_FALSE(CTokenScanner::IsWordAt(word, "whiles"));
    EXPECT_FALSE(CTokenScanner::IsWordAt(word, ""));
    EXPECT_TRUE(CTokenScanner::StartsWithWord(word, "while"));
    TokenRange scope = ScanToken(word.second, stream.end());
    EXPECT_FALSE(CTokenScanner::IsWordAt(scope, ":"));
    EXPECT_TRUE(CTokenScanner::IsWordAt(scope.first, scope.second, "::"));
    // An empty range does equal the empty word, although a real token does not.
    EXPECT_TRUE(CTokenScanner::IsWordAt(TokenRange{scope.second, scope.second}, ""));
}

TEST(IsWordAt, TokenSplitAcrossBlocksCompares) {
    BrenStream stream(std::string(BrenStream::kBlockSize - 3, ' ') + "continue;");
    TokenRange word = ScanToken(stream.begin(), stream.end());
    // The test means something only if the token is really split, here as "con" and "tinue", so
    // this is asserted before comparing.
    ASSERT_NE(word.first.block, word.second.block);
    EXPECT_TRUE(CTokenScanner::IsWordAt(word, "continue"));
    EXPECT_FALSE(CTokenScanner::IsWordAt(word, "contin"));
}

TEST(IsWordAt, WordsInsideOneBlockAndAtItsEdges) {
    constexpr long kBlock = BrenStream::kBlockSize;
    struct Case {
        long pad;  // blanks before the token
        const char* token;
        const char* word;
    };
    // A pad of five less than the block size makes "while" fill the block to its last character,
    // two less splits it as "wh" and "ile", and a full block of blanks puts it at the start of the
    // next one.
    const Case cases[] = {
        {0, "while", "while"},          {0, "while", "whil"},           {0, "while", "whiles"},
        {0, "while", ""},               {kBlock - 5, "while", "while"},  // ends with its block
        {kBlock - 5, "while", "whale"}, {kBlock - 2, "while", "while"},  // split
        {kBlock, "while", "while"},     {kBlock, "while", "while;"},    {kBlock + 3, "x", "x"},
    };
    for (const Case& c : cases) {
        BrenStream stream(std::string(static_cast<std::size_t>(c.pad), ' ') + c.token + " ;");
        const TokenRange token = ScanToken(stream.begin(), stream.end());
        // Makes sure the intended token was scanned, so that a failure below points to IsWordAt
        // and not to ScanToken.
        ASSERT_EQ(CTokenScanner::TokenText(token), c.token) << c.pad;
        EXPECT_EQ(CTokenScanner::IsWordAt(token, c.word), std::string(c.token) == c.word)
            << c.pad << " " << c.token << " " << c.word;
    }
}

TEST(TokensEqual, NeedsEqualNonEmptyTexts) {
    BrenStream stream(std::string("abc abc abd"));
    TokenRange a = ScanToken(stream.begin(), stream.end());
    TokenRange b = ScanToken(a.second, stream.end());
    TokenRange c = ScanToken(b.second, stream.end());
    EXPECT_TRUE(CTokenScanner::TokensEqual(a, b));
    EXPECT_FALSE(CTokenScanner::TokensEqual(a, c));
    TokenRange empty{stream.end(), stream.end()};
    // Two empty ranges are not equal, even when they are the same position. An end range therefore
    // never matches another one, unlike in IsWordAt with an empty word.
    EXPECT_FALSE(CTokenScanner::TokensEqual(empty, empty));
}

TEST(Keywords, ControlAndStatementWords) {
    struct Case {
        const char* word;
        bool control;
        bool statement;
    };
    // The two sets overlap but neither contains the other: goto is a control word only, while for,
    // else, default and try are statement words only. "iff" checks that a keyword as a mere prefix
    // is not enough.
    const Case cases[] = {
        {"if", true, true},      {"while", true, true},   {"catch", true, true},  {"return", true, true},
        {"goto", true, false},   {"switch", true, true},  {"case", true, true},   {"do", true, true},
        {"throw", true, true},   {"for", false, true},    {"else", false, true},  {"default", false, true},
        {"try", false, true},    {"int", false, false},   {"iff", false, false},  {"", false, false},
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string(c.word)};
        TokenRange t = ScanToken(stream.begin(), stream.end());
        EXPECT_EQ(CTokenScanner::IsControlKeywordAt(t), c.control) << c.word;
        EXPECT_EQ(CTokenScanner::IsStatementKeyword(c.word), c.statement) << c.word;
    }
    EXPECT_FALSE(CTokenScanner::IsStatementKeyword(nullptr));
}

TEST(RangeText, JoinsLinesAndDropsNewlinesAfterCommas) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // A newline is dropped after a comma, and together with the backslash before it, but a plain
    // newline stays. The rule looks at what comes before the newline, and a comma or backslash
    // that opens the range does not count.
    const Case cases[] = {
        {"f(a,\n b)", "f(a, b)"},
        {"x\\\ny", "xy"},
        {"a\nb", "a\nb"},
        {",\nb", ",\nb"},   // the first character is taken unchanged
        {"\\\nb", "\\\nb"},
        {"", ""},
    };
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        EXPECT_EQ(CTokenScanner::RangeText({stream.begin(), stream.end()}), c.expected) << c.text;
    }
}

TEST(TokenSequencesEqual, ComparesTokenByToken) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
    };
    const Case cases[] = {
        {"unsigned int", "unsigned  int", true},
        {"unsigned int", "unsigned /* x */ int", true},
        {"int", "int *", false},
        {"int *", "int", false},
        {"", "", true},
        {"", "int", false},
        {"a.b", "a . b", true},
    };
    // Each side starts from a first token read beforehand, and blanks and comments between tokens
    // make no difference. Both sides must run out together, so "int" and "int *" differ in either
    // order, while two empty texts are equal.
    for (const Case& c : cases) {
        BrenStream a(c.a);
        BrenStream b(c.b);
        CTokenScanner scanner;
        scanner.SetMode(37);
        TokenRange ta = scanner.GetToken(a.begin(), a.end(), false);
        TokenRange tb = scanner.GetToken(b.begin(), b.end(), false);
        EXPECT_EQ(scanner.TokenSequencesEqual(ta, a.end(), tb, b.end()), c.equal) << c.a << " / " << c.b;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
