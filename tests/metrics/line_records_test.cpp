// The line and comment record of one function: header comment, inner comments, blank
// lines, and the metric-file figures derived from them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "metric_tables_builder.h"

namespace KELVO_TEST_UNIT {

namespace {

using metrics_test::Comment;
using metrics_test::EngineWith;
using metrics_test::Function;
using metrics_test::FunctionTable;

// One layout of functions, comments and blank lines with the comment lines expected for
// functionId. A line listed neither as a comment nor in blankLines counts as code. The name
// becomes part of the test's name, so it must be unique in the suite and made of characters a test
// name allows.
struct HeaderCase {
    std::string name;
    std::vector<FunctionInfo> functions;
    std::vector<AnotateData> comments;
    std::set<int> blankLines;
    int functionId;
    int headerLines;  // code 6
    int innerLines;   // code 7
};

class HeaderComment : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderComment, IsTheBlockSeparatedFromTheDeclarationByBlankLinesOnly) {
    const HeaderCase& c = GetParam();
    MetricTables tables;
    tables.functions = FunctionTable(c.functions);
    tables.comments = c.comments;
    tables.blankLines = c.blankLines;
    const CFunMetricEngine engine = EngineWith(tables);
    // The record holds the raw sums for the function; MakeFunLineFigures below turns it into the
    // figures of the metric file. Checking both shows that the comment total is header plus inner
    // lines.
    const FunLineRecord record = engine.GetFunLineRecord(c.functionId);
    EXPECT_EQ(record.headerCommentLines, c.headerLines);
    EXPECT_EQ(record.innerCommentLines, c.innerLines);
    const FunLineFigures figures = MakeFunLineFigures(tables.functions.at(c.functionId), record);
    EXPECT_EQ(figures.commentLines, c.headerLines + c.innerLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderComment,
    ::testing::Values(
        HeaderCase{"BlankLinesBetween", {Function(1, 10, 11, 20)}, {Comment(5, 7, 0, 3)}, {8, 9}, 1, 3, 0},
        HeaderCase{"CodeLineBetween", {Function(1, 10, 11, 20)}, {Comment(5, 7, 0, 3)}, {8}, 1, 0, 0},
        HeaderCase{"DirectlyAbove", {Function(1, 10, 11, 20)}, {Comment(7, 9, 0, 3)}, {}, 1, 3, 0},
        // Neither the header nor an inner comment.
        HeaderCase{"OnTheDeclarationLine", {Function(1, 10, 11, 20)}, {Comment(10, 10, 0, 1)}, {}, 1, 0, 0},
        // Three one-line blocks: only the last touches the declaration.
        HeaderCase{"ThreeLineComments",
                   {Function(1, 10, 11, 20)},
                   {Comment(7, 7, 0, 1), Comment(8, 8, 0, 1), Comment(9, 9, 0, 1)},
                   {},
                   1,
                   1,
                   0},
        HeaderCase{"OnThePreviousFunctionsEndLine",
                   {Function(1, 1, 2, 5), Function(2, 10, 11, 20)},
                   {Comment(5, 5, 0, 1)},
                   {6, 7, 8, 9},
                   2,
                   0,
                   0},
        HeaderCase{"BeforeThePreviousFunctionsEndLine",
                   {Function(1, 1, 2, 8), Function(2, 10, 11, 20)},
                   {Comment(3, 3, 0, 1)},
                   {9},
                   2,
                   0,
                   0},
        HeaderCase{"AfterThePreviousFunctionsEndLine",
                   {Function(1, 1, 2, 5), Function(2, 10, 11, 20)},
                   {Comment(6, 6, 0, 1)},
                   {7, 8, 9},
                   2,
                   1,
                   0},
        // Function 1 has no header bound below it: any earlier block may be its header.
        HeaderCase{"FirstFunctionFromLineOne", {Function(1, 3, 4, 9)}, {Comment(1, 2, 0, 2)}, {}, 1, 2, 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

// The expected figures are compared as a whole, so a figure that a case does not mention is
// checked too.
struct InnerCase {
    std::string name;
    std::vector<AnotateData> comments;
    std::set<int> blankLines;
    FunLineFigures expected;
};

class InnerComments : public ::testing::TestWithParam<InnerCase> {};

// One function declared on 10 with its body from 11 to 30.
TEST_P(InnerComments, GiveTheMetricFileFigures) {
    const InnerCase& c = GetParam();
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 10, 11, 30)});
    tables.comments = c.comments;
    tables.blankLines = c.blankLines;
    const CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(MakeFunLineFigures(tables.functions.at(1), engine.GetFunLineRecord(1)), c.expected);
}

FunLineFigures Figures(int executable, int blank, int inner, int effective, int empty) {
    FunLineFigures f;
    // 30 - 10 + 1 lines.
    f.totalLines = 21;
    f.executableLines = executable;
    f.blankLines = blank;
    f.commentLines = inner;
    f.innerCommentLines = inner;
    f.effectiveCommentLines = effective;
    f.emptyCommentLines = empty;
    // Equal to the effective lines only because these cases have no header comment whose text
    // would be added.
    f.innerTextLines = effective;
    f.executableBodyLines = executable - 1;
    return f;
}

// The executable lines are 21 less the comment lines and the blank lines outside comments. With a
// block on 20 to 24 and blanks on 22 and 26 that is 21 - 5 - 1 = 15, while both blanks are still
// counted as blank. A block whose last line is before its first counts as one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, InnerComments,
    ::testing::Values(
        // Codes 5 and 7 get 5, code 9 gets 1, codes 8 and 28 get 2; the blank line 22 inside
        // the block counts in code 2 and code 9 and leaves the executable lines once.
        InnerCase{"BlockWithABlankAndTwoTextLines", {Comment(20, 24, 1, 2)}, {22}, Figures(16, 1, 5, 2, 1)},
        InnerCase{"BlankInsideAndOutsideTheComment", {Comment(20, 24, 1, 2)}, {22, 26}, Figures(15, 2, 5, 2, 1)},
        InnerCase{"OneLineBlock", {Comment(20, 20, 0, 1)}, {}, Figures(20, 0, 1, 1, 0)},
        InnerCase{"BlockWhoseLastLineIsNotAfterItsFirst", {Comment(20, 18, 0, 1)}, {}, Figures(20, 0, 1, 1, 0)},
        InnerCase{"NoComments", {}, {15, 16}, Figures(19, 2, 0, 0, 0)},
        // A block that starts on the end line is not inside the function.
        InnerCase{"BlockOnTheEndLine", {Comment(30, 31, 0, 2)}, {}, Figures(21, 0, 0, 0, 0)}),
    [](const ::testing::TestParamInfo<InnerCase>& info) { return info.param.name; });

TEST(FunLineRecord, HeaderAndInnerCommentsAddUp) {
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 10, 11, 30)});
    tables.comments = {Comment(4, 8, 1, 3), Comment(20, 21, 0, 2)};
    tables.blankLines = {6, 9};
    const CFunMetricEngine engine = EngineWith(tables);
    const FunLineRecord record = engine.GetFunLineRecord(1);
    EXPECT_EQ(record.functionName, "f1");
    EXPECT_EQ(record.headerCommentLines, 5);
    EXPECT_EQ(record.headerTextLines, 3);
    EXPECT_EQ(record.innerCommentLines, 2);
    EXPECT_EQ(record.effectiveCommentLines, 5);
    EXPECT_EQ(record.emptyCommentLines, 1);
    EXPECT_EQ(record.bodyBlankLines, 0);
}

TEST(FunLineRecord, RangeAndBlankQueriesAreStrict) {
    MetricTables tables;
    tables.comments = {Comment(10, 12, 1, 1), Comment(15, 15, 0, 1), Comment(20, 22, 0, 2)};
    tables.blankLines = {10, 11, 15, 20};
    const CFunMetricEngine engine = EngineWith(tables);
    // The first line of a comment decides, and it must lie strictly between the bounds. From 10 to
    // 20 only the block on 15 qualifies; from 9 to 21 all three do, with 3 + 1 + 3 = 7 lines, and
    // the last counts in full although it ends on 22.
    EXPECT_EQ(engine.GetAnotateInfoInRange(10, 20), (CommentRangeSums{1, 0, 1}));
    EXPECT_EQ(engine.GetAnotateInfoInRange(9, 21), (CommentRangeSums{7, 1, 4}));
    EXPECT_EQ(engine.GetBlankLineCount(10, 20), 2);
    EXPECT_EQ(engine.GetBlankLineCount(20, 10), 0);
    EXPECT_EQ(engine.IfBlankLine(15), 1);
    EXPECT_EQ(engine.IfBlankLine(16), 0);
    // No function 7 exists in these tables; an end line of -1 stands for no header comment.
    EXPECT_EQ(engine.GetFunHeadComment(7).endLine, -1);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
