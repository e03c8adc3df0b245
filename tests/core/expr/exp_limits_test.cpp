// Deeply nested and very long input: the parser fails cleanly instead of exhausting the
// stack, and nothing leaks (the tests run under LeakSanitizer).
#include <gtest/gtest.h>

#include <string>

#include "exp_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using exp_test::Parsed;

std::string Repeat(const std::string& piece, int count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    return Repeat(open, depth) + inner + Repeat(close, depth);
}

TEST(ExpLimits, DeepInputGivesNoTree) {
    const int kDeep = 100000;
    const std::string inputs[] = {
        Nested("(", "x", ")", kDeep),
        Repeat("(", kDeep),
        Repeat("- ", kDeep) + "x",
        Repeat("!", kDeep) + "x",
        Nested("{", "x", "}", kDeep),
        Repeat("(int)", kDeep) + "x",
        Repeat("a = ", kDeep) + "b",
        Repeat("c ? x : ", kDeep) + "y",
        "f()" + Repeat(".g()", kDeep),
        Repeat("1 + ", kDeep) + "1",
        Repeat("a[", kDeep) + "0",
        Nested("f(", "x", ")", kDeep),
        Repeat("(", kDeep) + "a" + Repeat(")*b", kDeep),
    };
    for (const std::string& text : inputs) {
        Parsed p(text);
        EXPECT_EQ(p.Root(), nullptr) << text.substr(0, 40);
        CExpBinTreeParser evaluator;
        EXPECT_EQ(evaluator.EvalExpString(text), 0.0) << text.substr(0, 40);
        EXPECT_FALSE(evaluator.GetFlag());
    }
}

TEST(ExpLimits, ModerateNestingStillParses) {
    const std::pair<std::string, double> cases[] = {
        {Nested("(", "7", ")", 100), 7.0},
        {Repeat("1 + ", 3900) + "1", 3901.0},
        {Repeat("- ", 990) + "3", 3.0},
        {Repeat("(int)", 50) + "2", 2.0},
        {Nested("{", "1", "}", 500), 0.0},
        {Repeat("0 ? 1 : ", 100) + "5", 5.0},
        // Each group is followed by '*', so telling a cast from a group asks about the
        // inner groups again and again.
        {Repeat("(", 60) + "2" + Repeat(")*1", 60), 2.0},
    };
    for (const auto& [text, value] : cases) {
        Parsed p(text);
        ASSERT_NE(p.Root(), nullptr) << text.substr(0, 40);
        EXPECT_FALSE(p.parser.ExpTreeToString(p.Root(), p.Root()).empty());
        CExpBinTreeParser evaluator;
        EXPECT_EQ(evaluator.EvalExpString(text), value) << text.substr(0, 40);
    }
}

TEST(ExpLimits, OneParserRecoversAfterAFailedParse) {
    CExpBinTreeParser parser;
    EXPECT_EQ(parser.EvalExpString(Nested("(", "x", ")", 5000)), 0.0);
    EXPECT_EQ(parser.EvalExpString("((1 + 2))"), 3.0);
    EXPECT_TRUE(parser.GetFlag());
}

TEST(ExpLimits, LongTextAcrossBlocks) {
    // A text longer than one block of the stream: literals and names cross block ends.
    std::string text = Repeat("abcdefghijklmnop + ", 3000) + "1";
    Parsed p(text);
    ASSERT_NE(p.Root(), nullptr);
    EXPECT_EQ(p.parser.ExpTreeToString(p.Root(), p.Root()).size(), 3000u * 17 + 1);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
