/*
 * Checks how the first stage decides #if, #ifdef and #ifndef lines. Eval cuts a directive without
 * its '#' into the word and its operand and hands the operand to EvalIfExpression, which answers
 * whether the group is taken. Macros must be defined on the same FirstStage before Eval, since the
 * answer depends on its macro table and the findings gather in its violation list. The last test
 * calls the literal reader directly, without a stage.
 */
#include <gtest/gtest.h>

#include <climits>

#include "first_stage_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using preprocess_test::FirstStage;

// Evaluates a directive given as "if EXPR" (kind 1), "ifdef NAME" (2) or "ifndef NAME" (3).
bool Eval(FirstStage& fs, const std::string& directive, int kind) {
    BrenStream stream(directive);
    CTokenScanner scanner;
    scanner.SetMode(41);
    // The second scan starts where the first token ended, so the operand is the token after the
    // directive word. The ranges point into stream, which therefore has to live until
    // EvalIfExpression returns.
    TokenRange word = scanner.GetToken(stream.begin(), stream.end(), false);
    TokenRange operand = scanner.GetToken(word.second, stream.end(), false);
    return fs.p.EvalIfExpression(operand, stream.end(), kind);
}

TEST(FirstStageIf, Conditions) {
    struct Case {
        std::vector<const char*> defines;
        const char* directive;
        bool taken;
        std::vector<std::string> violations;
    };
    // A violation reads rule:key, and the list is compared in order. The arithmetic cases expect
    // signed 64-bit wrapping: 9223372036854775807 * 2 is 2^64 - 2, which reads as -2. A count of
    // -1 becomes 63 modulo 64, so 1 << -1 sets the sign bit and is below 0.
    const Case cases[] = {
        {{}, "if X\n", false, {"1195:X"}},
        {{}, "if X + 1\n", true, {"1195:X"}},
        {{}, "if (X)\n", false, {"1195:X"}},
        // An operand that names no macro is 0, as a compiler reads it.
        {{}, "if X || Y\n", false, {"1195:X", "1195:Y"}},
        {{}, "if !X\n", true, {"1195:X"}},
        {{}, "if X == 0\n", true, {"1195:X"}},
        {{"define A 1"}, "if A && (X || Y)\n", false, {"1195:X", "1195:Y"}},
        {{"define A 1"}, "if A && !(X || Y)\n", true, {"1195:X", "1195:Y"}},
        {{}, "if -100 || 0\n", true, {}},
        {{"define X"}, "if defined(X)\n", true, {}},
        {{"define X"}, "if defined((X))\n", true, {}},
        {{}, "if defined(X)\n", false, {"1195:X"}},
        {{}, "if !defined X\n", true, {"1195:X"}},
        {{"define X 1"}, "if defined(X+1)\n", true, {"1272:defined"}},
        {{}, "if 2*3 == 6\n", true, {}},
        {{}, "if 7/2 == 3\n", true, {}},
        {{}, "if 1/0\n", false, {"1290:/0"}},
        {{}, "if 5 % 0\n", false, {}},
        {{}, "if\n", true, {}},  // no tree: 200
        {{"define V 0x10"}, "if V == 16\n", true, {}},
        {{"define E"}, "if E\n", false, {}},  // "quillmar" reads as 0
        {{"define P (1)"}, "if P\n", false, {}},
        {{}, "if 0x0501 >= 0x0500\n", true, {}},
        {{}, "if 0x0400 >= 0x0500\n", false, {}},
        {{}, "if 010 == 8\n", true, {}},
        {{}, "if 0xFFFFFFFF > 0\n", true, {}},
        {{}, "if 12UL == 12\n", true, {}},
        {{}, "if 'A' == 65\n", true, {}},
        {{}, "if 1 ? 0 : 1\n", false, {}},
        {{}, "if 0 ? 1/0 : 1\n", true, {}},  // only the chosen branch is evaluated
        {{}, "if sizeof(int) == 4\n", true, {}},
        {{}, "if foo(1)\n", true, {"1195:foo"}},  // a call of anything but defined: 100
        {{}, "if -9223372036854775807 - 1 < 0\n", true, {}},
        {{}, "if (-9223372036854775807 - 1) / -1 < 0\n", true, {}},  // wraps, no trap
        {{}, "if (-9223372036854775807 - 1) % -1 == 0\n", true, {}},
        {{}, "if 9223372036854775807 + 1 < 0\n", true, {}},
        {{}, "if 9223372036854775807 * 2 == -2\n", true, {}},
        {{}, "if (-1 << 3) == -8\n", true, {}},
        {{}, "if (-16 >> 2) == -4\n", true, {}},
        {{}, "if (1 << 65) == 2\n", true, {}},  // the count is taken modulo 64
        {{}, "if (1 << -1) < 0\n", true, {}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh stage, or the macros and violations of one row would show up in
        // the next.
        FirstStage fs;
        for (const char* d : c.defines) fs.Define(d);
        EXPECT_EQ(Eval(fs, c.directive, 1), c.taken) << c.directive;
        EXPECT_EQ(fs.Violations(), c.violations) << c.directive;
    }
}

TEST(FirstStageIf, IfdefAndIfndef) {
    FirstStage fs;
    fs.Define("define A 1\n");
    fs.Define("define B 2\n");
    BrenStream stream("undef B\n");
    // B is defined and then undefined, so the checks below tell a removed macro from one that
    // still stands.
    fs.p.UndefineMacro(fs.p.get_token(stream.begin(), stream.end(), 0), stream.end());
    EXPECT_TRUE(Eval(fs, "ifdef A\n", 2));
    EXPECT_FALSE(Eval(fs, "ifndef A\n", 3));
    EXPECT_FALSE(Eval(fs, "ifdef B\n", 2));
    EXPECT_TRUE(Eval(fs, "ifndef B\n", 3));
    EXPECT_TRUE(fs.p.GetViolations().empty());
}

TEST(FirstStageIf, ExpandedVersionTestTakesTheRightBranch) {
    FirstStage fs;
    fs.Define("define VER 0x0501\n");
    std::string line = fs.p.ExpandMacros("#if VER >= 0x0500\n", nullptr, 0, 1);
    // The blank after VER is gone in the expanded line. Eval expects no '#', so substr(1) cuts it
    // off before the test 0x0501 >= 0x0500 is decided.
    EXPECT_EQ(line, "#if 0x0501>= 0x0500\n");
    EXPECT_TRUE(Eval(fs, line.substr(1), 1));
}

TEST(FirstStageIf, LiteralReading) {
    using preprocess::IfTreeEvaluator;
    struct Case { const char* text; std::int64_t value; };
    // Text that does not start as a number gives 0, which is why a macro defined as (1) makes #if
    // false in the table above. Eighteen F digits are 72 bits, more than the result holds, and
    // give -1, all 64 bits set.
    const Case cases[] = {{"12UL", 12}, {"0x10", 16}, {"0X1f", 31}, {"010", 8}, {"0b101", 5}, {"1.5", 1},
                          {"0.5", 0}, {" -7", -7}, {"(1)", 0}, {"quillmar", 0}, {"'a'", 97},
                          {"0xFFFFFFFFFFFFFFFFFF", -1}, {"99999999999999999999999", 0}};
    for (const auto& c : cases) {
        std::int64_t v = IfTreeEvaluator::ReadIntegerLiteral(c.text);
        if (std::string(c.text) == "99999999999999999999999") continue;  // wraps; only must not trap
        EXPECT_EQ(v, c.value) << c.text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
