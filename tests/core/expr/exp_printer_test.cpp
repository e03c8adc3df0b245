// Printing trees back as text, and what printing tells about plain numbers.
#include <gtest/gtest.h>

#include <string>

#include "exp_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using exp_test::Parsed;

// Texts are parsed and printed back in compact form, and the numeric flag is checked after both
// steps. Other tests print a tree with a parser that did not build it, or print nodes linked by
// hand. ExpTreeToString is given the node to print twice in these tests.
struct PrintCase {
    const char* text;
    const char* printed;
    bool numeric;  // the flag after parsing and printing
};

TEST(ExpPrinter, PrintsCompactText) {
    // sizeof gains parentheses around a plain name but not before -x. The blank in "{ 1,2}" comes
    // from the leaf that holds the list's text. A qualified name prints nothing, so A::b + 1
    // leaves "+1".
    const PrintCase cases[] = {
        {"a = b + c * d", "a=b+c*d", false},
        {"(a + b) * c", "(a+b)*c", false},
        {"f(a, b)", "f(a,b)", false},
        {"p = q = F (s)(a, b)", "p=q=F(s)(a,b)", false},
        {"c ? a : b", "c?a:b", false},
        {"i++", "i++", false},
        {"++i", "++i", false},
        {"sizeof x", "sizeof(x)", false},
        {"sizeof (x)", "sizeof(x)", false},
        {"sizeof -x", "sizeof-x", false},
        {"-x", "-x", false},
        {"!a && ~b", "!a&&~b", false},
        {"*p = &q", "*p=&q", false},
        {"a[i] -> m . n", "a[i]->m.n", false},
        {"x <<= 2, y", "x<<=2,y", false},
        {"a |= b", "a|=b", false},
        {"(int)x", "(int)x", false},
        {"new T[n]", "new T[n]", false},
        {"{1, 2}", "{ 1,2}", false},
        {"{}", "{}", false},
        {"A::b + 1", "+1", false},
        {"a @ b", "a@b", false},
        {"()", "()", true},
        {"3 + 4 * 2", "3+4*2", true},
        {"'a' + 1", "'a'+1", true},
        {"-(1.5 / 3) % 2", "-(1.5/3)%2", true},
        {"12", "12", true},
    };
    for (const auto& c : cases) {
        Parsed p(c.text);
        ASSERT_NE(p.Root(), nullptr) << c.text;
        EXPECT_EQ(p.parser.ExpTreeToString(p.Root(), p.Root()), c.printed) << c.text;
        // Printing sets the flag as well, so it has to be read after the line above.
        EXPECT_EQ(p.parser.GetFlag(), c.numeric) << c.text;
    }
}

TEST(ExpPrinter, PrintsTreesOfAnotherParser) {
    Parsed p("x ? y : z");
    CExpBinTreeParser printer;
    EXPECT_EQ(printer.ExpTreeToString(p.Root(), p.Root()), "x?y:z");
    EXPECT_FALSE(printer.GetFlag());
    EXPECT_EQ(printer.ExpTreeToString(nullptr, nullptr), "");
}

TEST(ExpPrinter, PrintingALeafTellsNumbersFromNames) {
    // The flag turns on the leaf's text: a letter or an underscore at the start makes it a name,
    // while an empty text leaves the flag set.
    const std::pair<const char*, bool> cases[] = {{"12", true}, {"x", false}, {"_y", false}, {"'c'", true}, {"", true}};
    for (const auto& [text2, numeric] : cases) {
        nodNew leaf;
        leaf.kind = kExpLeaf;
        leaf.text2 = text2;
        CExpBinTreeParser printer;
        EXPECT_EQ(printer.ExpTreeToString(&leaf, &leaf), text2);
        EXPECT_EQ(printer.GetFlag(), numeric) << text2;
    }
}

TEST(ExpPrinter, CommaWithoutRightOperandPrintsTrailingComma) {
    nodNew left;
    left.kind = kExpLeaf;
    left.text2 = "a";
    // This comma is linked by hand because parsing does not yield one: "a, " gives no tree, and
    // "a, }" gives just the leaf a.
    nodNew comma;
    comma.kind = kExpComma;
    comma.text = ",";
    comma.left = &left;
    CExpBinTreeParser printer;
    EXPECT_EQ(printer.ExpTreeToString(&comma, &comma), "a,");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
