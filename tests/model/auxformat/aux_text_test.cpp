/*
 * Writes texts, numbers and columns into record lines, reads them back, and checks that none of
 * them breaks the line or passes for the separator _Q_K_. Free texts and list items go through an
 * escape and its inverse. Whole records go through RecordBuilder, and the finished line is read in
 * a set order: SplitOverflowTails takes the tails off first, then ReadFixedText reads the columns
 * as they were written, since they share one cursor into the tails.
 */
#include "model/auxformat/aux_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace KELVO_TEST_UNIT {

using namespace model::auxformat;

namespace {

TEST(AuxText, OrdinaryTextsAreWrittenUnchanged) {
    // Near misses of the separator stay plain too.
    for (std::string_view text :
         {"", "abc", "a\\nb", "中文 文本", "  lead", "trail  ", "_Q_Kx", "a_Q_", "_Q_K _", "Q_K_", "_Q__Q_Ka"}) {
        // Unescaping gets the plain text directly, because a reader is not told whether a text
        // needed the escape: "_Q_K _" must come back as it stands.
        EXPECT_EQ(EscapeText(text), text);
        EXPECT_EQ(UnescapeText(text), text);
    }
}

TEST(AuxText, TextsThatWouldBreakARecordRoundTrip) {
    // A line end, a carriage return, the whole separator and the escape byte \x1F itself must not
    // reach the line as they are. Endings such as "a_Q_K" are here because the separator written
    // behind them would complete a match too early.
    const std::string cases[] = {"a_Q_K_b", "_Q_K_", "line\nbreak", "cr\r", "\x1F", "\x1Fq",
                                 "x_Q_K__Q_K_y\n\r\x1F", "_Q_K", "Q_K_", "a_Q_K", "_Q_K_Q_K"};
    for (const std::string& text : cases) {
        std::string escaped = EscapeText(text);
        EXPECT_EQ(escaped.find('\n'), std::string::npos) << text;
        EXPECT_EQ(escaped.find('\r'), std::string::npos) << text;
        EXPECT_EQ(escaped.find(kSeparator), std::string::npos) << text;
        EXPECT_EQ(UnescapeText(escaped), text);
    }
}

TEST(AuxText, ListItemsKeepTheirSeparators) {
    struct Case {
        std::string_view item;
        char separator;
        bool unchanged;
    };
    // The choice depends on the list: "a,b" is escaped for ',' but not for ';', while \x1F is
    // escaped for both. The literal "\x1F" "c" is in two pieces because c is a hex digit and would
    // be read into the escape.
    const Case cases[] = {
        {"std::map<int,int>", ',', false}, {"f(a; b)", ';', false},   {"a,b", ';', true},
        {"a;b", ',', true},                {"\x1F", ',', false},     {"\x1F" "c", ';', false},
        {"plain", ',', true},              {"", ';', true},           {",;,", ',', false},
    };
    for (const Case& c : cases) {
        std::string escaped = EscapeListItem(c.item, c.separator);
        EXPECT_EQ(escaped.find(c.separator), std::string::npos) << c.item;
        EXPECT_EQ(escaped == c.item, c.unchanged) << c.item;
        // The inverse is not told the separator, so the escaped form itself has to say which
        // character stood there.
        EXPECT_EQ(UnescapeListItem(escaped), c.item) << c.item;
        // Written as a free text in turn, it comes back the same.
        EXPECT_EQ(UnescapeListItem(UnescapeText(EscapeText(escaped))), c.item) << c.item;
    }
}

TEST(AuxText, IntegersAreRightAlignedAndNeverCut) {
    EXPECT_EQ(FormatInt(4), "     4");
    EXPECT_EQ(FormatInt(-12), "   -12");
    // Without a width the number gets six columns; seven digits exceed them and are written whole.
    EXPECT_EQ(FormatInt(1234567), "1234567");
    EXPECT_EQ(FormatInt(7, 8), "       7");
}

// A record's numbers and free texts are appended in place: each must read exactly as the
// standalone formatting gives it, next to what the line already holds.
TEST(AuxText, NumbersAndTextsInARecordMatchTheirStandaloneForm) {
    struct IntCase {
        long long value;
        int width;
    };
    // Widths of zero and below leave nothing to pad. LLONG_MIN takes 20 characters, so right
    // alignment gives it five blanks in 25 columns and none in 3, and it has no positive
    // counterpart in long long that its digits could be taken from.
    const IntCase ints[] = {{0, 6},  {4, 6},     {-12, 6},         {1234567, 6},      {7, 8}, {-7, 1},
                            {99, 0}, {-99, -3},  {LLONG_MAX, 6},   {LLONG_MIN, 25},   {LLONG_MIN, 3},
                            {5, 64}, {-5, 65},   {12, 130}};
    for (const IntCase& c : ints) {
        RecordBuilder record;
        EXPECT_EQ(record.Raw("ab").Int(c.value, c.width).Finish(), "ab" + FormatInt(c.value, c.width))
            << c.value << " in " << c.width;
    }
    for (std::string_view text : {"", "free", "a_Q_K_b", "line\nbreak", "x\x1Fy", "ends_Q_K", "_Q_K_"}) {
        RecordBuilder record;
        EXPECT_EQ(record.Raw("ab").Text(text).Finish(), "ab" + EscapeText(text)) << text;
    }
}

// A builder given a target writes behind what the target holds, tails included, the same
// record a builder of its own line gives.
TEST(AuxText, ARecordWrittenIntoATargetMatchesTheOwnLine) {
    const std::string longText(130, 'p');
    for (std::string_view before : {"", "earlier record\n"}) {
        const auto build = [&](RecordBuilder& record) {
            record.Int(3).FixedText(longText, 100).FixedText("name", 100).Raw(" ").Text("a_Q_K_b");
        };
        RecordBuilder own;
        build(own);
        std::string target(before);
        RecordBuilder into(target);
        build(into);
        into.FinishInTarget();
        EXPECT_EQ(target, std::string(before) + own.Finish()) << before;
    }
}

TEST(AuxText, FixedColumnsThatFitKeepThePlainLayout) {
    RecordBuilder record;
    std::string line = record.Int(3).FixedText("name", 10).Raw(" ").Text("free").Finish();
    EXPECT_EQ(line, "     3      name free");
    SplitRecord split = SplitOverflowTails(line);
    EXPECT_EQ(split.body, line);
    EXPECT_TRUE(split.tails.empty());
}

TEST(AuxText, OverflowingColumnsMoveToTailsAndReadBack) {
    const std::string longPath(130, 'p');
    RecordBuilder record;
    // Two of the three columns go to tails: 130 letters exceed 100, and " lead" would fit in ten,
    // but its own blank would be lost among the padding.
    std::string line = record.FixedText(longPath, 100)
                           .FixedText(" lead", 10)
                           .FixedText("ok", 10)
                           .Int(9)
                           .Raw(" ")
                           .Text("t_Q_K_x")
                           .Finish();
    SplitRecord split = SplitOverflowTails(line);
    ASSERT_EQ(split.tails.size(), 2u);
    // A column keeps its width when its text has moved to a tail: 100 + 10 + 10 + 6 = 126.
    ASSERT_GE(split.body.size(), 126u);
    // The index of the next tail to hand out: the path takes the first, " lead" the second, and
    // "ok" none. Reading the columns in another order would give them the wrong tails.
    std::size_t next = 0;
    std::string out;
    ASSERT_TRUE(ReadFixedText(split.body.substr(0, 100), split.tails, next, out));
    EXPECT_EQ(out, longPath);
    ASSERT_TRUE(ReadFixedText(split.body.substr(100, 10), split.tails, next, out));
    EXPECT_EQ(out, " lead");
    ASSERT_TRUE(ReadFixedText(split.body.substr(110, 10), split.tails, next, out));
    EXPECT_EQ(out, "ok");
    EXPECT_EQ(split.body.substr(120, 6), "     9");
    EXPECT_EQ(UnescapeText(split.body.substr(127)), "t_Q_K_x");
    std::string missing;
    EXPECT_FALSE(ReadFixedText("\x1Fx", {}, next = 0, missing));
}

// The split against a plain search for the tail start " \x1FX" on lines where the marker
// byte stands alone, without its blank or its letter, at either end and tails back to back.
TEST(AuxText, OverflowTailsSplitWhereverTheirStartStands) {
    const std::string_view start = " \x1FX";
    const auto plainSplit = [start](std::string_view line) {
        SplitRecord split{line, {}};
        std::size_t at = line.find(start);
        if (at == std::string_view::npos) return split;
        split.body = line.substr(0, at);
        while (at != std::string_view::npos) {
            const std::size_t from = at + start.size();
            // Searching from behind the start just found lets tails stand back to back: in "body
            // \x1FX \x1FX" the first start is at 4, from and next are both 7, and both tails are
            // empty.
            const std::size_t next = line.find(start, from);
            split.tails.push_back(UnescapeText(line.substr(from, next == std::string_view::npos ? next : next - from)));
            at = next;
        }
        return split;
    };
    const std::string lines[] = {
        "",
        "     3      name free",
        " \x1FXtail",
        "\x1FX no blank before",
        "body \x1F no letter after",
        "body \x1F",
        "body \x1FXone \x1FXtwo",
        "body \x1FX \x1FX",
        "body  \x1F\x1FX \x1FXx \x1FX",
        "body\x1F \x1FXt",
        "ends with the blank ",
    };
    for (const std::string& line : lines) {
        const SplitRecord split = SplitOverflowTails(line);
        const SplitRecord expected = plainSplit(line);
        EXPECT_EQ(split.body, expected.body) << line;
        EXPECT_EQ(split.tails, expected.tails) << line;
    }
}

TEST(AuxText, ATextEndingLikeTheSeparatorStillSplitsAtItsOwnEnd) {
    // Unescaped, text and separator would run together as a_Q_K_Q_K_, and the first match would
    // begin right after the a, four bytes before the real separator.
    std::string record = " " + EscapeText("a_Q_K") + std::string(kSeparator) + " " + EscapeText("b");
    auto parts = SplitTexts(record);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(UnescapeText(parts[0]), " a_Q_K");
    EXPECT_EQ(UnescapeText(parts[1]), " b");
}

TEST(AuxText, SplitTextsAtEverySeparator) {
    auto parts = SplitTexts(" a_Q_K_ b_Q_K_");
    // A separator at the very end still opens a last, empty part, and the blank behind a separator
    // stays with the part that follows.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], " a");
    EXPECT_EQ(parts[1], " b");
    EXPECT_EQ(parts[2], "");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
