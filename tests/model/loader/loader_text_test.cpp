/*
 * Tests both layers that take a record line apart: the text functions, which trim and split, and
 * RecordLine, which reads fields at fixed columns. Splitting also turns an escaped separator back
 * into the character it stands for. A RecordLine remembers its first failure, so a caller can read
 * its fields in a row and ask once at the end.
 */
#include "model/loader/loader_text.h"

#include <gtest/gtest.h>

#include "model/loader/record_line.h"

namespace KELVO_TEST_UNIT {

using namespace model::loader;

namespace {

TEST(LoaderText, TrimLeadingSpace) {
    struct Case {
        std::string_view text, expected;
    };
    // Trimming stops at a line end, and blanks behind the word stay.
    const Case cases[] = {{"\t  word", "word"}, {"   ", ""}, {"", ""}, {"  \n word", "\n word"}, {"a b ", "a b "}};
    for (const Case& c : cases) EXPECT_EQ(TrimLeadingSpace(c.text), c.expected) << c.text;
}

TEST(LoaderText, SplitByChar) {
    struct Case {
        std::string_view text;
        std::vector<std::string> parts;
    };
    // Two parts come from a lone comma, but none from empty text.
    const Case cases[] = {{"ab,cd", {"ab", "cd"}}, {"ab,,cd", {"ab", "", "cd"}}, {"ab,", {"ab", ""}},
                          {"ab", {"ab"}},          {"", {}},                     {",", {"", ""}}};
    for (const Case& c : cases) EXPECT_EQ(SplitByChar(c.text, ','), c.parts) << c.text;
}

TEST(LoaderText, SplitByCharUndoesItemEscapes) {
    // A comma inside an item of a ',' list, a semicolon inside an item of a ';' list; a
    // '$' split leaves the escapes to the ',' split that follows it.
    EXPECT_EQ(SplitByChar("std::map<int\x1F" "cint>,char", ','), (std::vector<std::string>{"std::map<int,int>", "char"}));
    EXPECT_EQ(SplitByChar("f(a\x1Fs b);3", ';'), (std::vector<std::string>{"f(a; b)", "3"}));
    // The literal is broken after \x1F because a hex escape would swallow the hex digits c and b.
    EXPECT_EQ(SplitByChar("a\x1F" "cb$c", '$'), (std::vector<std::string>{"a\x1F" "cb", "c"}));
}

TEST(RecordLine, NumbersByColumn) {
    struct Case {
        std::string_view line;
        int expected;
        bool ok;
    };
    // Int(6) takes columns 6 to 11: all blank reads as 0, but a field cut short at column 10
    // fails.
    const Case cases[] = {{"   029    -1", -1, true}, {"   029      ", 0, true}, {"   029000012", 12, true},
                          {"   029   1 2", 0, false}, {"   029  0x1f", 0, false}, {"   029    1", 0, false},
                          {"   029", 0, false},       {"   029-     ", 0, false}};
    for (const Case& c : cases) {
        RecordLine line(c.line);
        EXPECT_EQ(line.Int(6), c.expected) << c.line;
        EXPECT_EQ(line.Ok(), c.ok) << c.line;
    }
}

TEST(RecordLine, AfterAFailureEveryReadIsEmpty) {
    RecordLine line("   029     x     5  text");
    EXPECT_EQ(line.Int(6), 0);
    EXPECT_EQ(line.Int(12), 0);  // would be 5, but the record already failed
    EXPECT_EQ(line.FixedText(18, 6), "");
    EXPECT_FALSE(line.Finish());
    EXPECT_NE(line.Failure().find("column 6"), std::string::npos);
}

TEST(RecordLine, FixedTextsTakeTheirTails) {
    RecordLine line("   019     1  \x1Fx one \x1FXlong label");
    EXPECT_EQ(line.Int(6), 1);
    // Columns 12 to 15 end in the mark \x1Fx, so the text comes from the tail behind \x1FX, which
    // Body leaves out.
    EXPECT_EQ(line.FixedText(12, 4), "long label");
    EXPECT_EQ(line.Body(), "   019     1  \x1Fx one");
    EXPECT_TRUE(line.Finish());

    RecordLine crlf("   011     1\r");
    EXPECT_EQ(crlf.Int(6), 1);
    // The carriage return does not count as a column.
    crlf.EndsAt(12);
    EXPECT_TRUE(crlf.Finish());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
