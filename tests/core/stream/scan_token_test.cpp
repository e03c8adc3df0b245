/*
 * Checks how ScanToken splits a stream into raw tokens. A call takes a start and an end, skips
 * blanks and returns the token as a pair of iterators; the second one is the start for the next
 * call, and a first equal to the end means that nothing is left. Most tests run tables of texts
 * through RawTokens, which makes these chained calls. The others look at the returned positions,
 * at blocks, or at ScanLineCount, which a call leaves behind as a side result and which must be
 * read before the next call on the same thread.
 */
#include "core/stream/scan_token.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using token_test::Join;
using token_test::RawTokens;
using token_test::Text;

struct Case {
    std::string text;
    std::vector<std::string> tokens;
};

// Since a scan starts where the last token ended, a token of the wrong length also spoils those
// after it, and the whole list is compared at once.
void ExpectTokens(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        EXPECT_EQ(RawTokens(stream), c.tokens) << "text: " << c.text;
    }
}

TEST(ScanToken, NothingLeftGivesTheEndAtOnce) {
    // The carriage return counts as a blank here, but the line feed is missing from the list
    // because it is a token of its own.
    for (std::string text : {"", " \t\v\f\r "}) {
        BrenStream stream(text);
        TokenRange t = ScanToken(stream.begin(), stream.end());
        EXPECT_TRUE(t.first == stream.end()) << text;
        EXPECT_TRUE(t.second == stream.end()) << text;
    }
}

TEST(ScanToken, IdentifiersNumbersAndDots) {
    // A sign after an exponent letter joins a number that began with a digit, so "0x1E+2" is one
    // token, but ".5e3" ends before its 'e'. A '$' may continue a name but not start one. The
    // prefix L joins a character literal and stays apart from an ordinary string literal.
    ExpectTokens({
        {"a.*b", {"a", ".*", "b"}},
        {"x>>>=1", {"x", ">>>=", "1"}},
        {"p->q", {"p", "->", "q"}},
        {".5e3", {".5", "e3"}},
        {"1.5e+3 1.5e-3", {"1.5e+3", "1.5e-3"}},
        {"0x1F 12UL 1.2.3 0x1E+2 1_000", {"0x1F", "12UL", "1.2.3", "0x1E+2", "1_000"}},
        {"... .. . .x", {"...", "..", ".", ".", "x"}},
        {"a$b $a _x9", {"a$b", "$", "a", "_x9"}},
        {"L'x' L\"ab\" Lx", {"L'x'", "L", "\"ab\"", "Lx"}},
        {"a\nb", {"a", "\n", "b"}},
    });
}

TEST(ScanToken, Literals) {
    ExpectTokens({
        {"'\\''", {"'\\''"}},
        {"'a' 'b", {"'a'", "'b"}},                // an unclosed literal runs to the end
        {"\"abc", {"\"abc"}},
        {"\"a\\\"b\" c", {"\"a\\\"b\"", "c"}},
        {"\"a\nb\" c", {"\"a\nb\"", "c"}},        // a newline without backslash is taken
        {"'\\", {"'\\"}},                      // a backslash at the very end
    });
}

TEST(ScanToken, Operators) {
    ExpectTokens({
        {"<<= <= << < >= >> > >>>", {"<<=", "<=", "<<", "<", ">=", ">>", ">", ">>>"}},
        {"-- -= -> - ++ += + && &= & || |= |", {"--", "-=", "->", "-", "++", "+=", "+", "&&", "&=", "&", "||", "|=", "|"}},
        {"!= %= *= == ^= ! % * = ^", {"!=", "%=", "*=", "==", "^=", "!", "%", "*", "=", "^"}},
        {":: : ## # ? ~ @ ` ( ) [ ] { } , ;",
         {"::", ":", "##", "#", "?", "~", "@", "`", "(", ")", "[", "]", "{", "}", ",", ";"}},
        {"a\\\nb \\ \n", {"a", "\\\n", "b", "\\", "\n"}},
        {"/**/ /* x */ //-- y /*= /= /", {"/**/", "/*", "x", "*", "/", "//--", "y", "/*=", "/=", "/"}},
    });
}

TEST(ScanToken, TextEndingInAOneCharacterToken) {
    // These characters can begin a longer token, so the scanner has to look at the next one, and
    // here there is none.
    ExpectTokens({{"a #", {"a", "#"}}, {"a \\", {"a", "\\"}}, {"a .", {"a", "."}}});
}

TEST(ScanToken, BytesAbove127AreNeverBlankLetterOrDigit) {
    // Where char is signed these bytes are negative, and must not reach the ctype functions
    // unconverted. The split literal after \xA0 keeps 'b' from being read as another hex digit,
    // and the length 4 keeps the null byte inside the string.
    ExpectTokens({
        {"\xC4\xE3 abc", {"\xC4", "\xE3", "abc"}},
        {"ab\xC4", {"ab", "\xC4"}},
        {"1\xB2", {"1", "\xB2"}},
        {"a\xA0" "b", {"a", "\xA0", "b"}},       // no-break space in Latin-1 is no blank here
        {"\x85x", {"\x85", "x"}},
        {std::string("a\x01\0b", 4), {"a", "\x01", std::string(1, '\0'), "b"}},
    });
}

TEST(ScanToken, CountsBackslashNewlinesInStringLiteralsOnly) {
    struct LineCase {
        std::string text;
        int count;
    };
    // The count starts at 1 and grows by one for each backslash with a line feed inside a string
    // literal, so two of them give 3.
    const LineCase cases[] = {
        {"\"a\\\nb\"", 2},
        {"\"a\\\nb\\\nc\"", 3},
        {"\"a\nb\"", 1},
        {"'a\\\nb'", 1},
        {"a\\\n", 1},
        {"abc", 1},
    };
    for (const LineCase& c : cases) {
        BrenStream stream(c.text);
        // A value that none of the cases expects, so a scan that leaves the count untouched fails
        // even where 1 is right.
        ScanLineCount = 99;
        ScanToken(stream.begin(), stream.end());
        EXPECT_EQ(ScanLineCount, c.count) << c.text;
    }
}

// A raw string literal is one token with its prefix, whatever quotes, comment marks and
// line ends it holds; a quote after another word, or a literal left open, is read as before.
TEST(ScanToken, RawStringLiterals) {
    // Only ")", the delimiter and a quote together close the literal: in R"(a))" the first ")" is
    // followed by another one, so it is text. Without a valid prefix, delimiter or closing, the
    // scan falls back to a word and an ordinary literal.
    ExpectTokens({
        {"R\"(a \"b\" // c)\" x", {"R\"(a \"b\" // c)\"", "x"}},
        {"R\"xy(a )\" )x\" )xy\";", {"R\"xy(a )\" )x\" )xy\"", ";"}},
        {"u8R\"(a)\" LR\"(b)\" uR\"(c)\" UR\"(d)\"", {"u8R\"(a)\"", "LR\"(b)\"", "uR\"(c)\"", "UR\"(d)\""}},
        {"R\"(a))\"", {"R\"(a))\""}},
        {"QR\"(a)\"", {"QR", "\"(a)\""}},
        {"R\"(a", {"R", "\"(a"}},
        {"R\"a b(x)a b\"", {"R", "\"a b(x)a b\""}},
    });
    struct LineCase {
        std::string text;
        int count;
    };
    // Unlike ordinary literals, raw ones count plain line feeds too; one with a backslash before
    // it still counts once.
    const LineCase cases[] = {
        {"R\"d(\n<a href=\"http://x\">\n)d\"", 3},
        {"R\"(a\\\nb)\"", 2},
        {"R\"(ab)\"", 1},
    };
    for (const LineCase& c : cases) {
        BrenStream stream(c.text);
        ScanLineCount = 99;
        const TokenRange t = ScanToken(stream.begin(), stream.end());
        EXPECT_EQ(Text(t), c.text);
        EXPECT_EQ(ScanLineCount, c.count) << c.text;
    }
}

TEST(ScanToken, StopsAtTheGivenEnd) {
    BrenStream stream(std::string("abcdef \"xyz\""));
    BrenStream::iterator mid = token_test::At(stream, 3);
    TokenRange t = ScanToken(stream.begin(), mid);
    EXPECT_EQ(Text(t), "abc");
    TokenRange rest = ScanToken(t.second, mid);
    EXPECT_TRUE(rest.first == mid);
    EXPECT_TRUE(rest.second == mid);
    // Position 7 is the opening quote and 10 is the 'z', so the literal is cut before its end like
    // an unclosed one.
    TokenRange literal = ScanToken(token_test::At(stream, 7), token_test::At(stream, 10));
    EXPECT_EQ(Text(literal), "\"xy");
}

TEST(ScanToken, TokensCrossBlockBoundaries) {
    const int block = BrenStream::kBlockSize;
    for (std::string token : {"identifier_across", "\"string across\"", "12345.678e+9"}) {
        // Leaves room for five characters of the token in the first block; the rest, such as
        // ".678e+9" after "12345", falls into the second.
        std::string text = std::string(block - 5, ' ') + token + " z";
        BrenStream stream(text);
        TokenRange t = ScanToken(stream.begin(), stream.end());
        EXPECT_EQ(Text(t), token);
        EXPECT_NE(t.first.block, t.second.block);
        EXPECT_EQ(Text(ScanToken(t.second, stream.end())), "z");
    }
}

TEST(ScanToken, FileOfExactlyOneBlockScansLikeTheStringAndEnds) {
    std::string line = "int value_1 = a->b + \"text\"; /* c */\n";
    std::string text;
    while (text.size() + line.size() <= static_cast<size_t>(BrenStream::kBlockSize)) text += line;
    // The line has 37 characters, so 1007 copies make 37259 and leave 9: eight 'x' and the ';'. At
    // least one place must be left over for the ';'.
    text += std::string(BrenStream::kBlockSize - text.size() - 1, 'x') + ";";
    // Pins the block size itself, so changing kBlockSize means updating this number.
    ASSERT_EQ(text.size(), 37268u);

    token_test::TempFile file(text);
    std::FILE* f = std::fopen(file.Path().c_str(), "rb");
    BrenStream fromFile(f);
    std::fclose(f);
    BrenStream fromString(text);
    std::vector<std::string> tokens = RawTokens(fromFile);
    EXPECT_EQ(tokens, RawTokens(fromString));
    EXPECT_EQ(tokens.back(), ";");

    TokenRange last;
    // Scans again because RawTokens keeps only the texts, and the position where the last token
    // ends is needed below.
    for (TokenRange t = ScanToken(fromFile.begin(), fromFile.end()); !(t.first == fromFile.end());
         t = ScanToken(t.second, fromFile.end())) {
        last = t;
    }
    // The last token ends with the full block, and an empty block follows; its end must still
    // equal the stream's end, or loops like the one above would not stop there.
    EXPECT_TRUE(last.second == fromFile.end());
    TokenRange after = ScanToken(last.second, fromFile.end());
    EXPECT_TRUE(after.first == fromFile.end());
    EXPECT_TRUE(after.second == fromFile.end());
}

TEST(ScanToken, LongOneStringStreamSpreadsOverBlocks) {
    std::string text;
    for (int i = 0; text.size() < 100000; ++i) text += "name" + std::to_string(i) + " ";
    BrenStream stream(text);
    std::vector<std::string> tokens = RawTokens(stream);
    ASSERT_FALSE(tokens.empty());
    // Exactly one blank follows each name, so a name cut in two at a block's end would show up as
    // an extra blank.
    EXPECT_EQ(Join(tokens, " ") + " ", text);
}

TEST(ScanToken, LineCountIsPerThread) {
    std::atomic<bool> wrong{false};
    // Takes the text by value, so each thread scans a stream of its own and ScanLineCount is all
    // they could disturb. A shared counter would let one thread see the other's 3 or 1.
    auto work = [&wrong](std::string text, int expected) {
        BrenStream stream(text);
        for (int i = 0; i < 2000; ++i) {
            ScanToken(stream.begin(), stream.end());
            if (ScanLineCount != expected) wrong = true;
        }
    };
    std::thread a(work, "\"a\\\nb\\\nc\"", 3);
    std::thread b(work, "plain", 1);
    // Both threads must finish before wrong is checked, since they hold a reference to it.
    a.join();
    b.join();
    EXPECT_FALSE(wrong);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
