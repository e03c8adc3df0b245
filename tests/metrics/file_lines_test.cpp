// The effective line count of a file: body lines that are neither blank, comment nor
// local declaration.
#include "metrics/file_lines.h"

#include <gtest/gtest.h>

#include "metric_tables_builder.h"

namespace KELVO_TEST_UNIT {

namespace {

using metrics_test::Comment;
using metrics_test::Function;
using metrics_test::FunctionTable;

struct EffectiveCase {
    std::string name;
    std::vector<FunctionInfo> functions;
    std::vector<AnotateData> comments;
    std::set<int> blankLines;
    std::multimap<int, int> localDeclarations;  // function id -> line
    int expected;
};

class EffectiveLines : public ::testing::TestWithParam<EffectiveCase> {};

TEST_P(EffectiveLines, SumOverTheFunctionBodies) {
    const EffectiveCase& c = GetParam();
    EXPECT_EQ(CountEffectiveLines(FunctionTable(c.functions), c.comments, c.blankLines, c.localDeclarations),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveLines,
    ::testing::Values(
        // Body 10 to 20: 9 inner lines, less blank 15, the comment 12-13 and the declaration 11.
        EffectiveCase{"BlankCommentAndDeclaration",
                      {Function(1, 9, 10, 20)},
                      {Comment(12, 13)},
                      {15},
                      {{1, 11}},
                      9 - 1 - 2 - 1},
        // On the opening line a comment is not subtracted and a declaration is.
        EffectiveCase{"OnTheOpeningLine", {Function(1, 9, 10, 20)}, {Comment(10, 10)}, {}, {{1, 10}}, 8},
        // So is a declaration on the closing line; one outside the body, or of another
        // function, is not.
        EffectiveCase{"DeclarationBounds", {Function(1, 9, 10, 20)}, {}, {}, {{1, 20}, {1, 21}, {2, 12}}, 8},
        // A duplicated declaration line counts twice; a comment reaching past the end counts whole.
        EffectiveCase{"DuplicatesAndLongComment",
                      {Function(1, 9, 10, 20)},
                      {Comment(18, 25)},
                      {},
                      {{1, 12}, {1, 12}},
                      9 - 8 - 2},
        EffectiveCase{"TwoFunctions",
                      {Function(1, 1, 2, 6), Function(70001, 10, 11, 14)},
                      {},
                      {12},
                      {},
                      3 + (2 - 1)},
        EffectiveCase{"NoFunctions", {}, {Comment(1, 4)}, {2}, {{1, 3}}, 0}),
    [](const ::testing::TestParamInfo<EffectiveCase>& info) { return info.param.name; });

}  // namespace

}  // namespace KELVO_TEST_UNIT
