/*
 * Tests the row builders and the text layout of the threshold reports with small hand-made
 * metrics. Some tests look at the built items directly, through ActualOf or by row index. Others
 * send them through ReadTable, which formats the items and parses the text again, so that hidden
 * rows, marks and totals are checked as a reader of the report sees them. Function supplies a
 * modest baseline record, and each test changes only the fields it is about. Lookups by index
 * depend on the builders' row order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/reports/maintainability_report.h"
#include "app/reports/readability_report.h"
#include "app/reports/testability_report.h"
#include "app/reports/threshold_table.h"
#include "threshold_report_reader.h"

namespace KELVO_TEST_UNIT {

using reports::FileMetricData;
using reports::ThresholdItem;
using reports::ThresholdItems;
using reports_test::ReadThresholdTables;

// Takes the actual value before the limits, while ThresholdItem stores it after them. Keep the
// reordering in step with that struct, since all three are floats and a swap would still compile.
ThresholdItem Item(const char* name, float actual, float lower, float upper, bool integer, float weight) {
    return ThresholdItem{name, lower, upper, actual, integer, weight};
}

// The single table of a FormatThresholdTable text, read back.
reports_test::ReadTable ReadTable(const ThresholdItems& items) {
    // The formatted table has no column header, and ReadThresholdTables opens a table only at that
    // row, so the header is put in front.
    const auto tables = ReadThresholdTables(reports::ThresholdHeaderRow() + "\r\n" + reports::FormatThresholdTable(items));
    EXPECT_EQ(tables.size(), 1u);
    // ASSERT macros cannot be used in a function that returns a value, so a wrong count is
    // recorded above and an empty table keeps front() from running on an empty vector.
    return tables.empty() ? reports_test::ReadTable{} : tables.front();
}

// The pointer refers into the table passed in, so that table must be a named variable that
// outlives it. Null means the row was not shown, which the tests use to prove that a row is
// hidden.
const reports_test::ReadRow* RowNamed(const reports_test::ReadTable& table, const std::string& name) {
    for (const auto& row : table.rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

TEST(ThresholdTable, LayoutOfRowsMarksAndTotal) {
    // The first item is judged on 3.9 but printed as 3, since it is a whole-number row: it exceeds
    // the limit of 3 and gets the "#" mark although both columns show 3. The second sits exactly
    // on its lower limit and passes, which leaves 50.0 of the total.
    const ThresholdItems items{Item("名称", 3.9f, 0, 3, true, 0.5f), Item("ab", 0.2f, 0.2f, 1, false, 0.5f)};
    const std::string text = reports::FormatThresholdTable(items);
    const std::string hyphens(93, '-');
    // Names are padded to 50 display columns, with a Chinese character counting as two: "名称" takes
    // 4 columns plus 46 spaces, "ab" takes 2 plus 48.
    const std::string expected = hyphens +
                                 "\r\n  1         名称" + std::string(46, ' ') + "0         3         3         #         " +
                                 "\r\n  2         ab" + std::string(48, ' ') + "0.2       1.0       0.2       " +
                                 "\r\n" + std::string(93, '.') +
                                 "\r\n            总分" + std::string(46, ' ') + "50.0      " + "\r\n" + hyphens;
    EXPECT_EQ(text, expected);
    EXPECT_EQ(reports::ThresholdHeaderRow(),
              "            指标名称" + std::string(42, ' ') + "下限值    上限值    实际值    ");
}

TEST(ThresholdTable, HiddenRowsPassedRowsAndLimits) {
    struct Case {
        const char* what;
        ThresholdItems items;
        std::vector<std::string> shown;  // names of the rows shown, in order
        std::string total;
        std::vector<bool> marks;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Hidden rows keep their weight in the total: in the first case b and c are not shown, yet
    // four weights of 0.25 make 100.0. In the third only c passes, giving 40.0. The last shows
    // that the total is not capped at 100.
    const std::vector<Case> cases{
        {"all pass or not applicable",
         {Item("a", 1, 1, 2, false, 0.25f), Item("b", -1, 0, 1, false, 0.25f), Item("c", nan, 0, 1, false, 0.25f),
          Item("d", 2, 1, 2, true, 0.25f)},
         {"a", "d"},
         "100.0",
         {false, false}},
        {"zero is shown and a hidden row takes no number",
         {Item("a", -2, 0, 1, false, 0.5f), Item("b", 0, 0, 1, true, 0.5f)},
         {"b"},
         "100.0",
         {false}},
        {"below the lower and above the upper limit fail",
         {Item("a", 0.5f, 1, 2, false, 0.3f), Item("b", 2.5f, 1, 2, false, 0.3f), Item("c", 1, 1, 2, false, 0.4f)},
         {"a", "b", "c"},
         "40.0",
         {true, true, false}},
        {"weights beyond 1", {Item("a", 1, 0, 1, true, 0.6f), Item("b", 1, 0, 1, true, 0.55f)}, {"a", "b"}, "115.0",
         {false, false}},
    };
    for (const Case& c : cases) {
        const auto table = ReadTable(c.items);
        // Stops before the loop on a wrong row count, because the loop indexes the parsed rows by
        // the expected ones.
        ASSERT_EQ(table.rows.size(), c.shown.size()) << c.what;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(table.rows[i].number, static_cast<int>(i) + 1) << c.what;
            EXPECT_EQ(table.rows[i].name, c.shown[i]) << c.what;
            EXPECT_EQ(table.rows[i].marked, c.marks[i]) << c.what << " " << c.shown[i];
        }
        EXPECT_EQ(table.total, c.total) << c.what;
    }
    EXPECT_EQ(ReadTable({Item("z", 0, 0, 1, true, 1)}).rows.at(0).actual, "0");
    // An empty list scores 0, unlike a list of hidden rows, which scores its full weight.
    EXPECT_EQ(reports::AreaScore({}), 0.0f);
}

// The values sit within the limits these tests rely on, some exactly on them, such as one exit
// against a maximum of 1. A nesting value of 3 stands for depth 1, because the rows subtract 2.
FunMetRecord Function(int id) {
    FunMetRecord m;
    m.id = id;
    m.cyclomatic = 1;
    m.essentialComplexity = 1;
    m.exitCount = 1;
    m.execLines = 10;
    m.pathCount = 2;
    m.deepestNesting = 3;
    m.longestPath = 4;
    m.longestBlock = 3;
    return m;
}

float ActualOf(const ThresholdItems& items, const std::string& name) {
    for (const ThresholdItem& item : items) {
        if (item.name == name) return item.actual;
    }
    // Reports the unknown name as a failure of its own, so the returned 0 cannot pass for a real
    // value where a test expects 0.
    ADD_FAILURE() << "no row " << name;
    return 0;
}

TEST(ReadabilityRows, CommentRatiosAndSettledFileFigures) {
    FileMetricData file;
    file.words[3] = 5;  // executable lines
    file.words[4] = 4;  // comment lines
    file.words[5] = 99;  // metrikon's fourteenth value: not read
    std::map<int, FunMetRecord> functions{{1, Function(1)}, {2, Function(2)}};
    // One effective comment line in the whole file gives both ratios below: 1 / 4 = 0.25 over
    // comment lines and 1 / 5 = 0.2 over executable lines.
    functions[1].effectiveCommentLines = 1;
    functions[2].deepestNesting = 6;
    // The file row adds the paths of both functions, 2 + 7 = 9, while nesting takes the larger
    // one, 6 - 2 = 4.
    functions[2].pathCount = 7;
    const ThresholdItems rows = reports::ReadabilityFileRows({file, functions});
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(ActualOf(rows, "有效注释行数"), 1.0f);
    // 1 effective comment line over 5 executable lines: exactly the lower limit, so it passes.
    EXPECT_EQ(rows[4].actual, 0.2f);
    EXPECT_TRUE(reports::ItemPasses(rows[4]));
    EXPECT_EQ(ActualOf(rows, "有效注释总行数/总注释行数"), 0.25f);
    EXPECT_EQ(ActualOf(rows, "总路径数"), 9.0f);
    EXPECT_EQ(ActualOf(rows, "最大块嵌套深度"), 4.0f);  // largest code 30 - 2
    FileMetricData empty;
    const ThresholdItems none = reports::ReadabilityFileRows({empty, {}});
    // Rows 5 to 8 are averages or ratios over function data, so with no functions they have
    // nothing to divide by.
    for (int row : {5, 6, 7, 8}) EXPECT_TRUE(reports::ItemIsHidden(none[row])) << row;
    EXPECT_EQ(none[3].actual, -2.0f);
    EXPECT_EQ(none[9].actual, 0.0f);
    EXPECT_EQ(none[11].actual, 0.0f);  // no functions: depth 0
}

TEST(ReadabilityRows, FunctionWithoutExecutableLinesHidesItsRatios) {
    FunMetRecord m = Function(1);
    // Both counts are cleared because the ratios use different divisors: rows 1 and 2 the
    // executable lines, row 3 the body lines. Row 0 shows the count itself, and 0 is a visible
    // value.
    m.execLines = 0;
    m.executableBodyLines = 0;
    const ThresholdItems rows = reports::ReadabilityFunctionRows(m);
    ASSERT_EQ(rows.size(), 9u);
    for (int row : {1, 2, 3}) EXPECT_TRUE(reports::ItemIsHidden(rows[row])) << row;
    EXPECT_FALSE(reports::ItemIsHidden(rows[0]));
    EXPECT_EQ(rows[8].actual, 1.0f);  // code 30 - 2
}

TEST(MaintainabilityRows, FloatAndWholeAveragesAndTheTotal) {
    FileMetricData file;
    file.words[7] = 4;
    std::map<int, FunMetRecord> functions;
    // The sum is 7 over 4 functions, chosen so that a fractional average and a truncated one give
    // different text.
    const int complexities[] = {1, 2, 2, 2};
    for (int id = 1; id <= 4; ++id) {
        functions[id] = Function(id);
        functions[id].cyclomatic = complexities[id - 1];
        functions[id].essentialComplexity = complexities[id - 1];
    }
    const auto table = ReadTable(reports::MaintainabilityFileRows({file, functions}));
    ASSERT_NE(RowNamed(table, "平均圈复杂度"), nullptr);
    EXPECT_EQ(RowNamed(table, "平均圈复杂度")->actual, "1.8");     // 7 / 4 = 1.75
    EXPECT_EQ(RowNamed(table, "平均基本圈复杂度")->actual, "1.0");  // 7 / 4 = 1 first
    EXPECT_FALSE(RowNamed(table, "平均圈复杂度")->marked);
    // The rows without a source are not applicable.
    EXPECT_EQ(RowNamed(table, "断路路径"), nullptr);
    EXPECT_EQ(RowNamed(table, "不可达分支数"), nullptr);
    EXPECT_EQ(RowNamed(table, "路径不可达行数"), nullptr);
    EXPECT_EQ(RowNamed(table, "最大路径密度")->actual, "0");
    // The total is full although three rows are hidden, since an inapplicable row counts as
    // passed.
    EXPECT_EQ(table.total, "100.0");

    FunMetRecord complex = Function(1);
    // One above the limit of 10, so this row alone fails and takes its 0.25 from the total.
    complex.cyclomatic = 11;
    const auto function = ReadTable(reports::MaintainabilityFunctionRows(complex));
    EXPECT_TRUE(RowNamed(function, "圈复杂度")->marked);
    EXPECT_EQ(function.total, "75.0");

    const auto none = ReadTable(reports::MaintainabilityFileRows({FileMetricData{}, {}}));
    EXPECT_EQ(RowNamed(none, "平均圈复杂度"), nullptr);
    EXPECT_EQ(none.total, "100.0");
}

TEST(TestabilityRows, ExitsMaximaAndTheTotalAbove100) {
    FileMetricData file;
    std::map<int, FunMetRecord> functions{{1, Function(1)}, {2, Function(2)}};
    struct Case {
        int secondExits;
        std::string shown;
        bool marked;
        std::string total;
    };
    // The row takes the largest exit count of the two functions, so changing the second one is
    // enough. Two exits exceed the limit of 1 and cost 0.1, which lowers 115.0 to 105.0.
    for (const Case& c : {Case{1, "1", false, "115.0"}, Case{2, "2", true, "105.0"}}) {
        functions[2].exitCount = c.secondExits;
        const auto table = ReadTable(reports::TestabilityFileRows({file, functions}));
        ASSERT_NE(RowNamed(table, "最大函数出口个数"), nullptr);
        EXPECT_EQ(RowNamed(table, "最大函数出口个数")->actual, c.shown);
        EXPECT_EQ(RowNamed(table, "最大函数出口个数")->marked, c.marked);
        EXPECT_EQ(table.total, c.total);
    }
    const auto none = ReadTable(reports::TestabilityFileRows({file, {}}));
    // Without functions these maxima start at 1, whereas the maintainability table shows 0 for the
    // same path density. The averages have no divisor and are hidden.
    EXPECT_EQ(RowNamed(none, "最大路径密度")->actual, "1");
    EXPECT_EQ(RowNamed(none, "最大函数出口个数")->actual, "1");
    EXPECT_EQ(RowNamed(none, "函数平均圈复杂度"), nullptr);
    EXPECT_EQ(RowNamed(none, "平均扇出"), nullptr);
    EXPECT_EQ(none.total, "115.0");

    FunMetRecord blocks = Function(1);
    // One above the limit of 30; the row weighs 0.2, which leaves 80.0.
    blocks.basicBlockCount = 31;
    const auto function = ReadTable(reports::TestabilityFunctionRows(blocks));
    EXPECT_TRUE(RowNamed(function, "基本块数")->marked);
    EXPECT_EQ(function.total, "80.0");
}

}  // namespace KELVO_TEST_UNIT
