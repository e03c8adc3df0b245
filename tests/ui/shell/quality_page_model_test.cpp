/*
 * Checks what the quality page shows for a chosen tree node: the listing built from the violations
 * found, the text exported from ticked rows, and the dialog opened from a cell. Input() wraps one
 * violation set and the rule definitions into a request, BuildQualityListing() turns it into rows
 * and a text with CRLF breaks, and the tests compare both. The node id picks the collection: here
 * 3 reads functions[3], 20001 the file level, 40002 namespaces[2] and 50004 classes[4]. Expected
 * texts are built from exact space counts, so a shift of one column fails.
 */
#include "app/ui/shell/quality_page_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/report_text.h"

namespace KELVO_TEST_UNIT {

using ui::QualityLevel;
using ui::QualityPageInput;

// Widths are counted in display columns, where a Chinese character takes two, so the padding is
// the column width less twice the number of characters: 最严重 in 10 columns needs 4 spaces.
std::string Spaces(int count) { return std::string(count, ' '); }
// The break stands before the asterisks, so a text that ends with Row() has no line end after
// them.
std::string Row(int stars) { return "\r\n" + Spaces(34) + std::string(stars, '*'); }

// Splits at CRLF and keeps empty pieces: a leading break gives an empty first line, a trailing one
// would give an empty last line, and an empty text gives one empty line. Comparing the whole
// vector therefore also notices a missing or an extra line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        // Steps over both characters of the break. start may then equal the size of the text,
        // which find and substr both accept.
        start = end + 2;
    }
}

// Takes both line numbers because the page uses both: rows are ordered by the formatted line,
// while function and file rows show the source line, and class and namespace rows the formatted
// one.
ViolationEntry Violation(int rule, int formattedLine, int sourceLine, const std::string& message,
                         const std::string& file = "/p/a.c") {
    ViolationEntry entry;
    entry.ruleId = rule;
    entry.line = formattedLine;
    entry.sourceLine = sourceLine;
    entry.message = message;
    entry.fileName = file;
    return entry;
}

// Rules 1 to 7 with the severity of their number (6 and 7 lie outside 1 to 5); rule 99 has
// no definition.
std::shared_ptr<const ui::RuleDefinitions> Definitions() {
    ui::RuleDefinitions defs;
    for (int rule = 1; rule <= 7; ++rule) {
        app::rules::RuleDefInfo def;
        def.id = rule;
        // With the severity equal to the rule number, a test picks a severity by picking a rule:
        // Violation(4, ...) is expected to show 较低 and 规则4.
        def.severity = rule;
        def.header = "规则" + std::to_string(rule);
        def.source = "出处" + std::to_string(rule);
        def.category = "分类" + std::to_string(rule);
        defs.emplace(rule, def);
    }
    return std::make_shared<const ui::RuleDefinitions>(std::move(defs));
}

// rootFolder and projectViolations stay unset, so a test that needs a project root or the project
// node must fill them in itself. The path /p/a.c also gives the folder for relative names when
// there is no root.
QualityPageInput Input(int nodeId, ui::FileViolationSet set, const std::string& label = "f") {
    QualityPageInput input;
    input.node.nodeId = nodeId;
    input.node.filePath = "/p/a.c";
    input.node.nodeName = label;
    input.violations = std::make_shared<const ui::FileViolationSet>(std::move(set));
    input.ruleDefs = Definitions();
    return input;
}

TEST(QualityPageModel, EmptyCollectionsShowTheNoticeOrTheZeroSummaryOfTheirLevel) {
    ui::FileViolationSet set;
    // The bare operator[] creates entries without violations. These differ from absent ones:
    // function 3 gets a notice, while function 4, which has no key, gets an empty text.
    set.functions[3];
    set.classes[2];
    const std::string fileStars = Row(41);
    struct Case {
        int node;
        std::string text;
    };
    const Case cases[] = {
        // An empty function: 62 asterisks around the notice naming the label.
        {3, Row(62) + "\r\n\r\n" + "\r\n" + Spaces(42) + "本次检查未发现<f>中存在违规!" + "\r\n\r\n" + Row(62)},
        {20001, fileStars + "\r\n\r\n" + "\r\n" + Spaces(42) + "本次检查未发现<f>中存在《文件》级违规!" + "\r\n\r\n" +
                    fileStars},
        // An empty class: the count of 0 between two rows of 58.
        {50002, "\r\n" + Row(58) + "\r\n\r\n" + Spaces(50) + "没有发现《类》级违规信息" + "\r\n" + Row(58)},
        // A namespace without an entry still counts 0.
        {40009, "\r\n" + Row(58) + "\r\n\r\n" + Spaces(50) + "没有发现《命名空间》级违规信息" + "\r\n" + Row(58)},
        // A function or class without an entry: nothing at all.
        {4, ""},
        {50009, ""},
    };
    for (const Case& c : cases) {
        const auto listing = ui::BuildQualityListing(Input(c.node, set));
        // Even the cases with an empty text must return a listing; returning none at all is kept
        // for ids that stand for no page, tested further down.
        ASSERT_TRUE(listing) << c.node;
        EXPECT_TRUE(listing->rows.empty()) << c.node;
        EXPECT_EQ(listing->text, c.text) << c.node;
    }
    // A project without violations: the 41-asterisk notice.
    QualityPageInput project = Input(40000, {}, "proj");
    // The project node reads this collection and not the file's violations. Its notice names the
    // label but no level, unlike the file's, which says 《文件》.
    project.projectViolations = std::make_shared<const reports::ProjectViolations>();
    EXPECT_EQ(ui::BuildQualityListing(project)->text,
              fileStars + "\r\n\r\n\r\n" + Spaces(42) + "本次检查未发现<proj>中存在违规!\r\n\r\n" + fileStars);
    // A file the runs left without results: empty list, empty text.
    QualityPageInput unanalysed = Input(5, {});
    // Null replaces the empty set that Input() made, so the builder has to test the pointer before
    // it looks for node 5, and must still return a listing for the next line to dereference.
    unanalysed.violations = nullptr;
    EXPECT_EQ(ui::BuildQualityListing(unanalysed)->text, "");
}

TEST(QualityPageModel, SeveritiesThreeOneThreeCountOneMostSevereAndTwoOrdinary) {
    ui::FileViolationSet set;
    // Rules 3, 1 and 3 have severities 3, 1 and 3. The table goes by severity and not by first
    // appearance, so 最严重 with 1 comes before 一般 with 2; severities without a violation get no
    // line.
    set.functions[3] = {{10, Violation(3, 10, 12, "a")}, {11, Violation(1, 11, 13, "b")},
                        {12, Violation(3, 12, 14, "c")}};
    const auto listing = ui::BuildQualityListing(Input(3, set));
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->rows.size(), 3u);
    const std::vector<std::string> lines = Lines(listing->text);
    const std::string rowLine = Spaces(34) + std::string(58, '*');
    const std::string ruleLine = Spaces(34) + std::string(58, '-');
    // The first string is empty because the text starts with a break, and no empty string follows
    // the last one because the text ends at the hyphens.
    const std::vector<std::string> expected = {
        "",
        Spaces(50) + "共发现《3》条函数级违规信息",
        rowLine,
        Spaces(52) + "级别" + Spaces(14) + "数量",
        rowLine,
        // "%45s%10s%10s%6d": the severity text right-aligned in 10 display columns.
        Spaces(45) + Spaces(4) + "最严重" + Spaces(10) + "     1",
        ruleLine,
        Spaces(45) + Spaces(6) + "一般" + Spaces(10) + "     2",
        ruleLine,
    };
    EXPECT_EQ(lines, expected);
    // 45 + 10 + 10 + 6 = 71 columns. size() would not do here, as in UTF-8 the three Chinese
    // characters take nine bytes but six columns.
    EXPECT_EQ(reports::DisplayWidth(lines[5]), 71u);
}

TEST(QualityPageModel, RowsFollowTheEngineOrderWithTheirLevelsLineAndPrefix) {
    ui::FileViolationSet set;
    // Two violations on one formatted line keep the order they were produced in.
    set.functions[3] = {{20, Violation(2, 20, 40, "second-made-first")}, {20, Violation(4, 20, 41, "then")},
                        {7, Violation(5, 7, 9, "earliest line")}};
    // The record's file differs from the node's /p/a.c, which shows that the prefix takes its name
    // from the record. Messages of functions, classes and namespaces get no prefix.
    set.fileLevel = {{1, Violation(3, 1, 2, "unused", "/p/b.h")}};
    set.classes[4] = {{30, Violation(1, 30, 33, "class")}};
    set.namespaces[2] = {{31, Violation(1, 31, 35, "space")}};
    struct Case {
        int node;
        std::vector<std::vector<std::string>> rows;  // cells 0 to 6
    };
    const Case cases[] = {
        {3,
         {{"1", "9", "低", "规则5", "earliest line", "分类5", "出处5"},
          {"2", "40", "严重", "规则2", "second-made-first", "分类2", "出处2"},
          {"3", "41", "较低", "规则4", "then", "分类4", "出处4"}}},
        {20001, {{"1", "2", "一般", "规则3", "位于《/p/b.h》，unused", "分类3", "出处3"}}},
        {0, {{"1", "2", "一般", "规则3", "位于《/p/b.h》，unused", "分类3", "出处3"}}},
        // Classes and namespaces show the formatted line.
        {50004, {{"1", "30", "最严重", "规则1", "class", "分类1", "出处1"}}},
        {40002, {{"1", "31", "最严重", "规则1", "space", "分类1", "出处1"}}},
    };
    for (const Case& c : cases) {
        const auto listing = ui::BuildQualityListing(Input(c.node, set));
        ASSERT_TRUE(listing) << c.node;
        std::vector<std::vector<std::string>> rows;
        // Copying the cells into vectors lets one comparison cover the number of rows, their order
        // and all seven cells.
        for (const ui::QualityRow& row : listing->rows) rows.emplace_back(row.cells.begin(), row.cells.end());
        EXPECT_EQ(rows, c.rows) << c.node;
    }
}

// The first stage's records name their file relative to the project root (or, for a single
// file, to its folder), "../" included; the checker's in full. The file's messages show
// every one of them as the same full, normalised path.
TEST(QualityPageModel, FileLevelMessagesNameEachFileByItsFullNormalisedPath) {
    struct Case {
        std::string root;  // empty: a single-file project
        std::string recordFile;
        std::string shown;
    };
    const Case cases[] = {
        {"/p", "core/../util.v2/helpers.h", "/p/util.v2/helpers.h"},
        {"/p", "core/./flow.c", "/p/core/flow.c"},
        {"/p", "/p/core/flow.c", "/p/core/flow.c"},
        {"/p", "/p/core/../util.v2/helpers.h", "/p/util.v2/helpers.h"},
        {"/p", "", "/p/a.c"},
        {"", "../inc/b.h", "/inc/b.h"},
        {"", "b.h", "/p/b.h"},
    };
    for (const Case& c : cases) {
        ui::FileViolationSet set;
        set.fileLevel = {{1, Violation(3, 1, 2, "HELPERS_H", c.recordFile)}};
        QualityPageInput input = Input(20001, set);
        input.node.rootFolder = c.root;
        const auto listing = ui::BuildQualityListing(input);
        // The size is part of this assertion because the next line indexes the first row, which an
        // empty listing does not have.
        ASSERT_TRUE(listing && listing->rows.size() == 1) << c.recordFile;
        EXPECT_EQ(listing->rows[0].cells[4], "位于《" + c.shown + "》，HELPERS_H") << c.root << " " << c.recordFile;
    }
}

TEST(QualityPageModel, ColoursFollowTheSeverityAndOddRulesGetNoRowOrNoText) {
    ui::FileViolationSet set;
    // Seven violations give a title of 7 but six rows and six table lines, since rule 99 has no
    // definition to take a severity from.
    set.functions[3] = {{1, Violation(1, 1, 1, "")}, {2, Violation(2, 2, 2, "")}, {3, Violation(3, 3, 3, "")},
                        {4, Violation(4, 4, 4, "")}, {5, Violation(5, 5, 5, "")}, {6, Violation(7, 6, 6, "")},
                        {7, Violation(99, 7, 7, "no definition")}};
    const auto listing = ui::BuildQualityListing(Input(3, set));
    ASSERT_TRUE(listing);
    const std::vector<std::optional<ui::RowColour>> colours = {
        ui::RowColour{255, 187, 239}, ui::RowColour{255, 219, 239}, ui::RowColour{209, 238, 237},
        ui::RowColour{209, 254, 236}, std::nullopt, std::nullopt};
    ASSERT_EQ(listing->rows.size(), colours.size()) << "the rule without a definition gets no row";
    for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(listing->rows[i].colour, colours[i]) << i;
    EXPECT_EQ(listing->rows[5].cells[2], "") << "severity 7 has no text";
    const std::vector<std::string> lines = Lines(listing->text);
    EXPECT_EQ(lines[1], Spaces(50) + "共发现《7》条函数级违规信息") << "the undefined rule still counts";
    // Six table rows (severities 1 to 5 and 7), the last under an empty text.
    ASSERT_EQ(lines.size(), 5u + 2 * 6);
    // The table starts at index 5 with two lines for each severity, so the sixth is at 5 + 2 * 5 =
    // 15. Its empty text still fills 10 columns, which keeps the count aligned.
    EXPECT_EQ(lines[15], Spaces(45) + Spaces(10) + Spaces(10) + "     1");
}

TEST(QualityPageModel, NodesOutsideTheBuildersRangesKeepWhatThePageShows) {
    // These ids lie at the edges of the ranges and in the gaps between them: 20000 is refused
    // where 20001 is accepted, and 39999 where 40000 is. No listing is a different answer from the
    // empty one of node 4.
    for (int node : {20000, 50000, 30001, 39999, -1, 60000, 70001}) {
        EXPECT_FALSE(ui::BuildQualityListing(Input(node, {}))) << node;
    }
}

TEST(QualityPageModel, ExportWritesTheTickedRowsUnderTheHeaderTheRowsHold) {
    ui::QualityRow first;
    first.cells = {"1", "12", "最严重", "规则", "信息", "分类", "出处"};
    ui::QualityRow second;
    second.cells = {"2", "7", "低", "r", "m", "c", "s"};
    // Right-aligned columns of 6, 6, 10, 50, 50 and 50 make up the 172 checked below; 序号 takes 4
    // of its 6, hence 2 spaces.
    const std::string header = Spaces(2) + "序号" + Spaces(2) + "行号" + Spaces(6) + "级别" + Spaces(42) + "规则内容" +
                               Spaces(42) + "提示信息" + Spaces(42) + "所属分类";
    EXPECT_EQ(ui::BuildExportText({}), header) << "nothing ticked: the header alone, no line end";
    // The output follows the order of the pointers, so the row numbered 2 is written as 1 and the
    // row numbered 1 as 2. The seventh cell, the source, is left out.
    const std::string text = ui::BuildExportText({&second, &first});
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], header);
    // Numbered in the order written; the row's own number is not written.
    EXPECT_EQ(lines[1], Spaces(5) + "1" + Spaces(5) + "7" + Spaces(8) + "低" + Spaces(49) + "r" + Spaces(49) + "m" +
                            Spaces(49) + "c");
    // The first two columns hold just digits and spaces, so 12 bytes are 12 columns; a cut further
    // right could split a Chinese character.
    EXPECT_EQ(lines[2].substr(0, 12), Spaces(5) + "2" + Spaces(4) + "12");
    for (const std::string& line : lines) EXPECT_EQ(reports::DisplayWidth(line), 172u) << line;
    EXPECT_NE(text.back(), '\n');
}

TEST(QualityPageModel, OnlyTheLongTextColumnsOpenTheInfoDialogLabelledWithTheirHeading) {
    ui::QualityRow row;
    row.cells = {"1", "12", "一般", "规则内容文字", "提示文字", "分类文字", "出处文字"};
    const std::vector<ui::QualityRow> rows = {row};
    struct Case {
        int row;
        int column;
        const char* label;  // null: nothing opens
        const char* text;
    };
    // There is one row, so row 1 is just past the end and row -1 before the start; both must give
    // nothing instead of indexing the vector.
    const Case cases[] = {
        {0, 0, nullptr, ""},         {0, 1, nullptr, ""},        {0, 2, nullptr, ""},
        {0, 3, "规则内容", "规则内容文字"}, {0, 4, "提示信息", "提示文字"}, {0, 5, "所属分类", "分类文字"},
        {0, 6, "规则出处", "出处文字"}, {1, 4, nullptr, ""},        {-1, 4, nullptr, ""},
    };
    for (const Case& c : cases) {
        const auto info = ui::InfoForCell(rows, c.row, c.column);
        // Presence is compared both ways, so an unwanted dialog fails like a missing one. Cases
        // without a label then leave at the continue, before info is dereferenced.
        ASSERT_EQ(info.has_value(), c.label != nullptr) << c.row << "," << c.column;
        if (!info) continue;
        EXPECT_EQ(info->label, c.label);
        EXPECT_EQ(info->text, c.text);
    }
}

}  // namespace KELVO_TEST_UNIT
