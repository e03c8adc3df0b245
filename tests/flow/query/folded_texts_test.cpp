// The values the ultimate-value walk keeps per constant text: each text folds as it does
// evaluated alone, on its first use, when it comes again, and after the kept values have
// been let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/query/folded_texts.h"
#include "flow/query/value_fold.h"

namespace KELVO_TEST_UNIT {

namespace {

struct Evaluated {
    bool constant = false;
    double value = -7.5;  // left as it is when the text is no constant
};

Evaluated Alone(const std::string& text) {
    Evaluated e;
    e.constant = pathwork::EvaluateConstantText(text, e.value);
    return e;
}

Evaluated Kept(pathwork::FoldedTexts& folds, const std::string& text) {
    Evaluated e;
    e.constant = folds.Evaluate(text, e.value);
    return e;
}

void ExpectSame(const Evaluated& kept, const Evaluated& alone, const std::string& text) {
    EXPECT_EQ(kept.constant, alone.constant) << text;
    EXPECT_EQ(kept.value, alone.value) << text;
}

TEST(FoldedTexts, EachTextFoldsAsItDoesAlone) {
    // Constants, operators, a division by zero, names (no constant), an empty text and one
    // that gives no expression; a constant and a name on either side of one text.
    const std::vector<std::string> texts = {"3.000000",  "(1.000000)", "2+3*4", "7/2",    "1/0",   "x",     "x+1",
                                            "",          "+",          "-5",    "1.5e3", "(2>1)&&(0<1)", "1,2",
                                            "4%0",       "1<<33",      "a[2]",  "3 ",    "!(0.000000)"};
    pathwork::FoldedTexts folds;
    for (const std::string& text : texts) ExpectSame(Kept(folds, text), Alone(text), text);
    const std::size_t kept = folds.Size();
    for (const std::string& text : texts) ExpectSame(Kept(folds, text), Alone(text), text + " again");
    EXPECT_EQ(folds.Size(), kept) << "a text that comes again is not evaluated anew";
    EXPECT_GT(kept, 0u);
}

TEST(FoldedTexts, FoldsStayRightPastTheLettingGo) {
    pathwork::FoldedTexts folds;
    for (int i = 0; i < 70000; ++i) {
        const std::string text = std::to_string(i) + "+1";
        Evaluated e = Kept(folds, text);
        ASSERT_TRUE(e.constant) << text;
        ASSERT_EQ(e.value, i + 1.0) << text;
    }
    EXPECT_LT(folds.Size(), 70000u);
    ExpectSame(Kept(folds, "0+1"), Alone("0+1"), "0+1 after the letting go");
    ExpectSame(Kept(folds, "y*2"), Alone("y*2"), "y*2 after the letting go");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
