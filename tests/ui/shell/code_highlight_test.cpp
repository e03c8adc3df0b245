/*
 * Checks the highlighter one line at a time: the coloured spans of a line, and whether a block
 * comment is still open at its end. That flag is the only state between lines, so a caller works
 * from the top down and passes each line's result to the next. The keyword lookup is tested
 * separately.
 */
#include "app/ui/shell/code_highlight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KELVO_TEST_UNIT {

using ui::HighlightKind;
using ui::HighlightSpan;

constexpr HighlightKind kKeyword = HighlightKind::kKeyword;
constexpr HighlightKind kComment = HighlightKind::kComment;
constexpr HighlightKind kString = HighlightKind::kString;
constexpr HighlightKind kChar = HighlightKind::kCharacter;
constexpr HighlightKind kPre = HighlightKind::kPreprocessor;
constexpr HighlightKind kNumber = HighlightKind::kNumber;

TEST(CodeHighlight, EachLineGetsItsSpans) {
    struct Case {
        // A span is start, length and kind. In the first row 0x1f starts at 8 and is 4 long,
        // giving {8, 4, kNumber}. Plain identifiers and operators get no span.
        std::u16string line;
        bool startsInComment;
        std::vector<HighlightSpan> spans;
        bool endsInComment;
    };
    const Case cases[] = {
        {u"int x = 0x1f; // note", false, {{0, 3, kKeyword}, {8, 4, kNumber}, {14, 7, kComment}}, false},
        {u"/* open", false, {{0, 7, kComment}}, true},
        {u"still */ return 1;", true, {{0, 8, kComment}, {9, 6, kKeyword}, {16, 1, kNumber}}, false},
        {u"", true, {}, true},
        {u"  int a; */", true, {{0, 11, kComment}}, false},
        {u"#include \"a.h\" /* c */", false, {{0, 15, kPre}, {15, 7, kComment}}, false},
        {u"  #define N 3", false, {{2, 11, kPre}}, false},
        {u"s = \"a\\\"b/*c\"; c = '\\'';", false, {{4, 9, kString}, {19, 4, kChar}}, false},
        {u"x = 1.5e+3f + .5;", false, {{4, 7, kNumber}, {14, 2, kNumber}}, false},
        {u"return L\"wide\" u8'c';", false, {{0, 6, kKeyword}, {7, 7, kString}, {15, 5, kChar}}, false},
        {u"while (inside) /* a */ b; /* c", false, {{0, 5, kKeyword}, {15, 7, kComment}, {26, 4, kComment}}, true},
        // Positions count UTF-16 units, as the text box does.
        {u"char *s = \"中文\"; /* 注 */", false, {{0, 4, kKeyword}, {10, 4, kString}, {16, 7, kComment}}, false},
        {u"interval = format_if + x1;", false, {}, false},
        {u"\"unclosed", false, {{0, 9, kString}}, false},
    };
    for (const Case& c : cases) {
        const ui::HighlightedLine got = ui::HighlightLine(c.line, c.startsInComment);
        // The conversion cuts each UTF-16 unit to a char and serves only the failure message.
        EXPECT_EQ(got.spans, c.spans) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(got.endsInComment, c.endsInComment) << std::string(c.line.begin(), c.line.end());
    }
}

TEST(CodeHighlight, KeywordsOfCAndCpp) {
    // C and C++ words share one list, as the lookup is not told the language: restrict and
    // co_await both count.
    for (std::u16string_view word : {u"_Alignas", u"_Static_assert", u"auto", u"char8_t", u"co_await", u"const",
                                     u"consteval", u"constexpr", u"continue", u"nullptr", u"restrict", u"static_cast",
                                     u"typename", u"using", u"virtual", u"while"}) {
        EXPECT_TRUE(ui::IsCodeKeyword(word)) << std::string(word.begin(), word.end());
    }
    // Only a whole word in exact case matches, so "If", "constant" and "whiles" are refused.
    for (std::u16string_view word : {u"", u"If", u"constant", u"main", u"size_t", u"whiles", u"_"}) {
        EXPECT_FALSE(ui::IsCodeKeyword(word)) << std::string(word.begin(), word.end());
    }
}

}  // namespace KELVO_TEST_UNIT
