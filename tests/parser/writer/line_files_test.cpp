// The line files of the checker's run (.bla, .ano, .lge, .con), written through
// WriteEntityFiles from hand-made tables and compared byte for byte.
#include <gtest/gtest.h>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "writer_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using writer_testing::AuxFolderTest;
using writer_testing::Printf;

// The parameters after the row number follow the column order of .ano, so Comment(20, 25, 400, 2,
// 3) in third place is expected as 3, 20, 25, 400, 2, 3. The 99 and the text are markers: if the
// writer put either of them out, the byte comparison would fail.
AnotateData Comment(int first, int last, int kind, int blanks, int withText) {
    AnotateData a;
    a.spareInt1 = 99;  // fields 1, 2, 5, 9 and 10 are not written
    a.startLine = first;
    a.endLine = last;
    a.commentKind = kind;
    a.extraCount = blanks;
    a.contentLines = withText;
    a.text = "not written";
    return a;
}

// In the expected .con row the label comes before the text, the reverse of the parameter order
// here. The constants -1 and 2 fill the third and fourth columns, between the line and the
// expression number.
ConditionPartData Part(int number, int line, int expression, std::string text, std::string label) {
    ConditionPartData c;
    c.intCol0 = number;
    c.intCol6 = line;
    c.intCol18 = 2;
    c.intCol24 = expression;
    c.partText = std::move(text);
    c.opText = std::move(label);
    c.intCol12 = -1;
    return c;
}

// The last two integer columns of a .lge row are -1 in each expected record, taken from the two
// fields set here; the part count stands before them.
LogicExpData Expression(int first, int last, int parts, std::string formula, std::string text) {
    LogicExpData e;
    e.ordinal = 99;  // not written: the position stands in its place
    e.intCol6 = first;
    e.intCol12 = last;
    e.intCol24 = -1;
    e.intCol32 = -1;
    e.intCol18 = parts;
    e.exprText = std::move(formula);
    e.tailText = std::move(text);
    return e;
}

using LineFilesTest = AuxFolderTest;

TEST_F(LineFilesTest, BlankLinesAndComments) {
    FileTables tables;
    CAuxFileWriter writer;
    // The lines go in as 8, 3, 7 and must come out ascending. The last row of a file ends without
    // a line break.
    tables.blankLines = {8, 3, 7};
    tables.commentTable = {Comment(12, 12, 401, 0, 1), Comment(14, 16, 400, 0, 0), Comment(20, 25, 400, 2, 3)};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    EXPECT_EQ(*Read(".bla"), "     3\n     7\n     8");
    EXPECT_EQ(*Read(".ano"),
              "     1    12    12   401     0     1\n     2    14    16   400     0     0\n     3    20    25   400     2     3");
}

TEST_F(LineFilesTest, LogicalExpressionsAndTheirConditionParts) {
    // a || (b == (c && d)): the inner expression completes first and takes position 1; the
    // outer expression's first part was made before it and carries 1 as well.
    FileTables tables;
    CAuxFileWriter writer;
    tables.logicExpTable = {Expression(5, 5, 2, "(C1&C2)", "c&&d"), Expression(5, 6, 2, "(C1|C2)", "a||(b==(c&&d))")};
    tables.conditionPartTable = {Part(1, 5, 1, "a", "C1"), Part(2, 5, 1, "c", "C1"), Part(3, 5, 1, "d", "C2"),
                                  Part(4, 6, 2, "b==(c&&d)", "C2")};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    // The six numbers take 4 * 6 + 2 * 8 = 40 characters. The formula is right-aligned in 220, and
    // the text after it has no padding.
    const char* lge = "%6d%6d%6d%6d%8d%8d %220s %s";
    EXPECT_EQ(*Read(".lge"), Printf(lge, 1, 5, 5, 2, -1, -1, "(C1&C2)", "c&&d") + "\n" +
                                 Printf(lge, 2, 5, 6, 2, -1, -1, "(C1|C2)", "a||(b==(c&&d))"));
    const char* con = "%6d%6d%6d%6d%6d%10s %s";
    EXPECT_EQ(*Read(".con"), Printf(con, 1, 5, -1, 2, 1, "C1", "a") + "\n" + Printf(con, 2, 5, -1, 2, 1, "C1", "c") +
                                 "\n" + Printf(con, 3, 5, -1, 2, 1, "C2", "d") + "\n" +
                                 Printf(con, 4, 6, -1, 2, 2, "C2", "b==(c&&d)"));
}

TEST_F(LineFilesTest, AFormulaLongerThanItsColumnReadsBackWhole) {
    // The loop adds items 2 to 79 and the next line item 80, which makes 469 characters in all,
    // more than twice the column's width.
    std::string formula = "(C1&";
    for (int i = 2; i < 80; ++i) formula += "(C" + std::to_string(i) + "&";
    formula += "C80" + std::string(79, ')') + ")";
    // Without this guard a shorter formula would pass the test without ever overflowing its
    // column.
    ASSERT_GT(formula.size(), 220u);
    FileTables tables;
    CAuxFileWriter writer;
    tables.logicExpTable = {Expression(1, 3, 80, formula, "x_Q_K_y && z")};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    std::string bytes = *Read(".lge");
    model::auxformat::SplitRecord split = model::auxformat::SplitOverflowTails(bytes);
    // The body keeps its fixed layout even when the formula overflows: 40 characters of numbers, a
    // space, the 220 of the column, a space, then the escaped text. That puts the formula at
    // offset 41 and the text at 262. The text's length is taken from EscapeText because escaping
    // may change it.
    ASSERT_EQ(split.body.size(), 40u + 1 + 220 + 1 + model::auxformat::EscapeText("x_Q_K_y && z").size());
    // Position in the list of tails, handed to ReadFixedText along with them; reading starts at
    // the first tail.
    std::size_t next = 0;
    std::string readFormula;
    ASSERT_TRUE(model::auxformat::ReadFixedText(split.body.substr(41, 220), split.tails, next, readFormula));
    EXPECT_EQ(readFormula, formula);
    EXPECT_EQ(model::auxformat::UnescapeText(split.body.substr(262)), "x_Q_K_y && z");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
