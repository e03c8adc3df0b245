// The text helpers of the line pass: the left trim, the comment-text test, whole lines
// with their "\r" dropped, and cuts that never split a UTF-8 character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/checker/rule_checker.h"
#include "parser/checker/stmt/ref_line_text.h"

namespace KELVO_TEST_UNIT {

namespace {

TEST(RefLineText, TrimLeftStopsAtTheLineBreak) {
    struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"   a\n", "a\n"}, {"   \n", "\n"}, {"   ", ""},   {"", ""},
        {"\t\v\f\r x", "x"}, {"x  ", "x  "}, {"\n  x", "\n  x"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimLeft(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(RefLineText, HasCommentTextIgnoresMarksAndBlanks) {
    struct Case {
        const char* text;
        int result;
    } cases[] = {
        {"", 0},      {"/*", 0},          {"*/\n", 0},     {"****", 0}, {" \t*\r\n/", 0},
        {"word", 1},  {"/* a */", 1},     {"* 1", 1},      {"#", 1},    {"\xE4\xB8\xAD", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(RefLineChecker::HasCommentText(c.text), c.result) << '"' << c.text << '"';
}

TEST(RefLineText, LinesAreWholeAndLoseTheirCarriageReturn) {
    const std::string longLine(5000, 'x');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb\n", {"a\n", "b\n"}},
        {"a\r\nb\r\n", {"a\n", "b\n"}},
        {"a\nlast", {"a\n", "last"}},
        {"a\nlast\r", {"a\n", "last"}},
        {"\n\r\n", {"\n", "\n"}},
        {"a\rb\n", {"a\rb\n"}},  // only a "\r" before the line break goes
        {longLine + "\r\nz\n", {longLine + "\n", "z\n"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ref_text::SplitKeepingBreaks(c.text), c.lines);
        // One line at a time into one buffer: the same lines.
        std::vector<std::string> read;
        std::size_t start = 0;
        std::string line = "left over";
        while (ref_text::NextLineKeepingBreak(c.text, start, line)) read.push_back(line);
        EXPECT_EQ(read, c.lines);
    }
}

TEST(RefLineText, CutsKeepUtf8CharactersWhole) {
    const std::string ascii19(19, 'a');
    const std::string ascii18(18, 'a');
    const std::string eAcute = "\xC3\xA9";         // two bytes
    const std::string han = "\xE4\xB8\xAD";        // three bytes
    const std::string clef = "\xF0\x9D\x84\x9E";   // four bytes
    struct Case {
        std::string text;
        std::string leading20;
    } cases[] = {
        {ascii19 + eAcute + "zz", ascii19},            // the character would straddle byte 20
        {ascii18 + eAcute + "zz", ascii18 + eAcute},   // it ends at byte 20
        {ascii18 + han + "zz", ascii18},
        {std::string(17, 'a') + clef + "zz", std::string(17, 'a')},
        {std::string(20, 'a') + han, std::string(20, 'a')},
        {"short", "short"},
        // Bytes of another encoding are cut where asked.
        {ascii19 + "\xE9" + "zz", ascii19 + "\xE9"},
        {std::string(20, 'a') + "\xA9" + "zz", std::string(20, 'a')},
        {ascii19 + "\xA9\xA9", ascii19 + "\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(ref_text::LeadingPart(c.text, 20), c.leading20) << c.text;

    EXPECT_EQ(ref_text::WithoutLast("still /* " + eAcute + "\n", 2), "still /* ");
    EXPECT_EQ(ref_text::WithoutLast("still /* here\n", 2), "still /* her");
    EXPECT_EQ(ref_text::WithoutLast(han + han, 2), han);
    EXPECT_EQ(ref_text::WithoutLast("ab", 2), "");
    EXPECT_EQ(ref_text::WithoutLast("a", 2), "");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
