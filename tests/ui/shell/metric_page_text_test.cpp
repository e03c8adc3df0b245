/*
 * Checks the texts that MetricPageText builds for a selected tree node, byte for byte where the
 * layout matters. Sample records go in through SetFileMetrics and SetProjectMetrics, Select names
 * the file, the node and the indices, and Refresh must then run before Text gives the new page.
 * The node id decides which layout is used, while a function or class record is picked by an index
 * of its own. The expected texts are spelled out by hand, so a changed column width fails here.
 */
#include "app/ui/shell/metric_page_text.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "app/project/project_check_tables.h"

namespace KELVO_TEST_UNIT {

using ui::FileMetricSet;
using ui::MetricPageText;

// The metrics are stored under this path, so a selection with any other path finds no record.
const std::string kFile = "/src/m.c";

// n spaces; the counts below are worked out by hand from the display widths (a CJK
// character two columns, an ASCII one one, "\r" and "\n" one each).
std::string S(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// n hyphens for the rules. On the function page a heading fills the same 120 columns as a plain
// rule, for example 53 + 14 + 53.
std::string H(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

// These values reappear in kFunctionText, the floats with one decimal, so a change here needs the
// same change there.
FunMetRecord SampleFunction() {
    FunMetRecord m;
    m.totalLines = 12;
    m.execLines = 8;
    m.blankLines = 2;
    m.entryCount = 1;
    m.exitCount = 2;
    m.commentLines = 3;
    m.headerCommentLines = 1;
    m.innerCommentLines = 2;
    m.effectiveCommentLines = 3;
    m.emptyCommentLines = 0;
    m.pathCount = 7;
    m.avgPathSpan = 2.0f;
    m.avgPathDensity = 1.5f;
    m.nodeCount = 9;
    m.basicBlockCount = 5;
    m.avgBlockLength = 1.6f;
    m.globalVarUses = 4;
    m.fanIn = 1;
    m.fanOut = 3;
    m.cyclomatic = 4;
    m.knotCount = 0;
    m.essentialComplexity = 1;
    m.loopCount = 1;
    m.maxLoopNesting = 1;
    // Codes the page does not show.
    m.essentialKnotCount = 77;
    m.longestPath = 88;
    return m;
}

// The map keys are what the selections must hit: function 3 is the default of Page, class 2 goes
// with classIndex 2, and namespace 1 with node 40001.
FileMetricSet SampleFile() {
    FileMetricSet set;
    set.functions[3] = SampleFunction();
    // The order of the words matters. The first two, 100 and 150, give the expansion factor 150 /
    // 100 = 1.5 on the page; the third and the sixth, 0 and 5, are not shown.
    set.file.words = {100, 150, 0, 120, 20, 5, 10, 3, 40, 30, 12, 9, 21, 70, 99};
    // The values stand in the order in which the class page prints them, from its own attributes
    // (1) to all methods with the inherited ones (5).
    set.classes[2] = {"Square", {1, 2, 1, 0, 2, 3, 5}};
    set.namespaces[1] = {"geometry", "outer::geometry", {1, 2, 3, 4, 5}};
    return set;
}

// Selects a node but does not refresh, so a caller can still add project metrics and must call
// Refresh before it reads the text.
MetricPageText Page(int node, int functionId = 3, int classIndex = 0) {
    MetricPageText page;
    page.SetFileMetrics({{kFile, SampleFile()}});
    page.Select(kFile, node, functionId, classIndex);
    return page;
}

// Each field is padded to 40 columns: "代码总行数:12" takes 10 + 1 + 2 = 13, so 27 spaces follow. Where
// a field carries its own line end, the two characters count as well: "空行数:2\r\n" takes 10 and
// gets 30 spaces, which therefore open the next line.
const std::string kFunctionText =
    H(49) + "《代码指标(格式化后)》" + H(49) + "\r\n" +
    "\r\n\t\t代码总行数:12" + S(27) + "可执行代码行数:8" + S(24) + "空行数:2\r\n" + S(30) + "\r\n" +
    "\r\n\t\t入口数:1" + S(32) + "出口数:2" + S(32) +
    "\r\n" + H(120) + "\r\n" +
    "\r\n" + H(53) + "-《注释信息》-" + H(53) + "\r\n" +
    "\r\n\t\t注释总行数:3" + S(28) + "函数头注释行数:1" + S(24) + "函数内注释行数:2" + S(24) + "\r\n" +
    "\r\n\t\t有效注释行数:3" + S(26) + "空注释行数:0" + S(28) +
    "\r\n" + H(120) + "\r\n" +
    "\r\n\t\t路径数:7" + S(32) + "平均路径跨度:2.0" + S(24) + "平均路径密度:1.5" + S(24) + "\r\n" +
    "\r\n\t\t节点数:9" + S(32) + "基本块数量:5" + S(28) + "平均基本块长度:1.6" + S(22) +
    "\r\n" + H(120) + "\r\n" +
    "\r\n" + H(53) + "《数据流指标》" + H(53) + "\r\n" +
    "\r\n\t\t使用全局变量次数:4" + S(22) + "扇入:1" + S(34) + "扇出:3" + S(34) +
    "\r\n" + H(120) + "\r\n" +
    "\r\n" + H(53) + "《复杂度信息》" + H(53) + "\r\n" +
    "\r\n\t\t圈复杂度:4" + S(30) + "结数量:0" + S(32) + "基本圈复杂度:1" + S(26) + "\r\n" +
    "\r\n" + H(120) + "\r\n" +
    "\r\n" + H(53) + "-《循环信息》-" + H(53) + "\r\n" +
    "\r\n\t\t循环数:1" + S(32) + "最大循环嵌套深度:1" + S(22) + "\r\n" +
    "\r\n" + H(120);

// The fields are again 40 columns wide, but the headings are not centred and their widths differ:
// 47 + 12 + 53 = 112 for the first, 46 + 16 + 51 = 113 for the second.
const std::string kFileText =
    "\r\n\r\n\r\n\r\n" + H(47) + "《代码指标》" + H(53) + "\r\n" +
    "\r\n\t源文件代码总行数:100" + S(20) + "格式化后代码行数:150" + S(20) + "膨胀因子:1.5\r\n" + S(26) + "\r\n" +
    "\r\n\t可执行代码行数(格式化后):120" + S(12) + "注释行数(格式化后):20" + S(19) + "空行数(格式化后):10\r\n" +
    S(19) + "\r\n" +
    "\r\n\t函数个数:3\r\n" + S(28) + "\r\n" +
    "\r\n" + H(46) + "《Halstead指标》" + H(51) + "\r\n" +
    "\r\n\t总操作符数:40" + S(27) + "总操作变量数:30" + S(25) + "不同的操作符数:12\r\n" + S(21) + "\r\n" +
    "\r\n\t不同的操作变量数:9" + S(22) + "不同的操作词汇数:21" + S(21) + "总操作词汇数:70\r\n" + S(23) + "\r\n" +
    "\r\n\t总操作因子数:99" + S(25) + "\r\n" +
    "\r\n\r\n" +
    "\r\n\t重要提示：函数相关更详细指标请点击左侧导航树中对应的函数节点。";

// In the last row the line end comes after the padding, while in the rows above it lies inside the
// third field. "包含文件中的空行数:7" takes 20 columns and so gets 20 spaces, not 18.
const std::string kProjectText =
    "\r\n\r\n\r\n\r\n" + H(47) + "《工程总体指标》" + H(53) + "\r\n" +
    "\r\n\t源文件个数:2" + S(28) + "源文件中代码总行数:300" + S(18) + "空行总行数:40\r\n" + S(25) + "\r\n" +
    "\r\n\t自定义函数总个数:12" + S(21) + "定义的静态函数总个数:4" + S(18) + "定义的外部函数总个数:8\r\n" + S(16) + "\r\n" +
    "\r\n\t全局变量总个数:6" + S(24) + "static全局变量总个数:3" + S(18) + "外部全局变量总个数:2\r\n" + S(18) + "\r\n" +
    "\r\n\t自定义结构体总个数:9" + S(20) + "自定义共用体总个数:1" + S(20) + "自定义枚举总个数:11\r\n" + S(19) + "\r\n" +
    "\r\n\t包含文件个数:5" + S(26) + "包含文件中的总行数:80" + S(19) + "包含文件中的空行数:7" + S(20) + "\r\n" +
    "\r\n\r\n" +
    "\r\n\t重要提示：函数相关更详细指标请点击左侧导航树中对应的函数节点。";

// Here labels are aligned to the right in 22 columns and values to the left in 30: 17 spaces and
// "名称:" make 22, "Square" and 24 spaces make 30.
const std::string kClassText =
    "\r\n\r\n\t" + H(49) + "类指标" + H(55) + "\r\n" +
    "\r\n\r\n" + S(17) + "名称:Square" + S(24) + S(3) + "属性数（当前定义）:1" + S(29) + S(3) + "方法数（当前定义）:2" + S(29) +
    "\r\n\r\n" + S(15) + "父类数:1" + S(29) + S(15) + "子类数:0" + S(29) + S(9) + "最大继承深度:2" + S(29) +
    "\r\n\r\n" + S(1) + "总属性数（累加继承）:3" + S(29) + S(1) + "总方法数（累加继承）:5" + S(29) +
    "\r\n\r\n\r\n\t重要提示：更详细指标请点击左侧导航树中对应的函数节点。";

// Labels end at 30 columns on the left side and at 22 on the right, and values fill 50: "geometry"
// takes 8 and gets 42 spaces. The class count, third in the record, is printed last.
const std::string kNamespaceText =
    "\r\n\r\n\t" + H(41) + "命名空间指标" + H(47) + "\r\n" +
    "\r\n" + S(25) + "名称:geometry" + S(42) + S(13) + "完整名称:outer::geometry" + S(35) +
    "\r\n\r\n" + S(17) + "子命名空间数:1" + S(49) + S(1) + "最大后代命名空间深度:2" + S(49) +
    "\r\n\r\n" + S(19) + "全局变量数:4" + S(49) + S(9) + "定义函数个数:5" + S(49) +
    "\r\n\r\n" + S(17) + "定义的类个数:3" + S(49) +
    "\r\n\r\n";

// Counts are stored at the position of their ProjectMetric. The values 61, 62 and 13 are missing
// from kProjectText, so the exact comparison also proves that the page leaves these three metrics
// out.
std::array<int, MetricPageText::kProjectCountCount> SampleProject() {
    using project::ProjectMetric;
    std::array<int, MetricPageText::kProjectCountCount> counts{};
    auto set = [&counts](ProjectMetric metric, int value) { counts[static_cast<std::size_t>(metric)] = value; };
    set(ProjectMetric::SrcFileCount, 2);
    set(ProjectMetric::SrcLineWholeCount, 300);
    set(ProjectMetric::SrcBlankLineWholeCount, 40);
    set(ProjectMetric::Unsaved1, 61);
    set(ProjectMetric::Unsaved2, 62);
    set(ProjectMetric::InclFileCount, 5);
    set(ProjectMetric::WholeLineCountInInclFile, 80);
    set(ProjectMetric::BlankLineInInclFile, 7);
    set(ProjectMetric::FunDefWholeCount, 12);
    set(ProjectMetric::StaticFunDefCount, 4);
    set(ProjectMetric::ExternFunDefCount, 8);
    set(ProjectMetric::GVarWholeCount, 6);
    set(ProjectMetric::ExternGVarWholeCount, 2);
    set(ProjectMetric::StaticGVarWholeCount, 3);
    set(ProjectMetric::WholeStructDefCount, 9);
    set(ProjectMetric::WholeUnionDefCount, 1);
    set(ProjectMetric::WholeEnumDefCount, 11);
    set(ProjectMetric::WholeTypedefDefCount, 13);
    return counts;
}

// Each of the five texts byte for byte, as written by hand from the layout.
TEST(MetricPageText, EachTextByteForByte) {
    struct Case {
        int node;
        int classIndex;
        const std::string& expected;
    };
    // Node 0 shows the file page just as a file node does. Nodes 5 and 20003 match no key of the
    // sample: the function comes from the function id 3 and the file from its path.
    const Case cases[] = {
        {5, 0, kFunctionText},  {20003, 0, kFileText},   {0, 0, kFileText},
        {40000, 0, kProjectText}, {50002, 2, kClassText}, {40001, 0, kNamespaceText},
    };
    for (const Case& c : cases) {
        MetricPageText page = Page(c.node, 3, c.classIndex);
        // The project counts arrive after the selection, which is fine as long as Refresh has not
        // run yet.
        page.SetProjectMetrics(SampleProject());
        EXPECT_TRUE(page.Refresh()) << c.node;
        EXPECT_EQ(page.Text(), c.expected) << c.node;
    }
}

// The notices, the number forms and the expansion factor, each on the value that draws it.
TEST(MetricPageText, NoticesNumberFormsAndExpansionFactor) {
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* name;
        void (*change)(FileMetricSet&);
        int node;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string pathNotice = "\t\t(路径数量过大，没能正确计算出路径相关指标!)\t\t";
    const std::string complexityNotice = "(\t\t路径数量过大，没能正确计算出复杂度相关指标!\t\t)";
    // A path count of 0 and a complexity of -1 each bring their own notice and not the other one.
    // With no source lines the factor is 0.0 instead of the result of a division by zero. The "-1"
    // is one column wider than "4", so 29 spaces follow it instead of 30.
    const Case cases[] = {
        {"no paths", [](FileMetricSet& s) { s.functions[3].pathCount = 0; }, 1,
         // The notice directly below the path row; the complexity row keeps no notice.
         {"路径数:0" + S(32) + "平均路径跨度:2.0" + S(24) + "平均路径密度:1.5" + S(24) + "\r\n" + pathNotice + "\r\n\t\t节点数:"},
         {complexityNotice}},
        {"complexity -1", [](FileMetricSet& s) { s.functions[3].cyclomatic = -1; }, 1,
         {"圈复杂度:-1" + S(29) + "结数量:0" + S(32) + "基本圈复杂度:1" + S(26) + "\r\n\r\n" + complexityNotice + "\r\n" +
          H(120)},
         {pathNotice}},
        {"span 2 and 7 paths", [](FileMetricSet&) {}, 1, {"路径数:7" + S(32), "平均路径跨度:2.0" + S(24)}, {pathNotice, complexityNotice, "7.0"}},
        {"100 and 150 lines", [](FileMetricSet&) {}, 20001, {"膨胀因子:1.5\r\n"}, {}},
        {"empty source", [](FileMetricSet& s) { s.file.words[0] = 0; }, 20001, {"膨胀因子:0.0\r\n"}, {"inf", "nan"}},
        {"inherited differ", [](FileMetricSet& s) { s.classes[2].values = {1, 2, 0, 0, 1, 6, 9}; }, 50002,
         {"总属性数（累加继承）:6" + S(29), "总方法数（累加继承）:9" + S(29)}, {"累加继承）:1", "累加继承）:2"}},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case keeps one change from reaching the next.
        FileMetricSet set = SampleFile();
        c.change(set);
        MetricPageText page;
        page.SetFileMetrics({{kFile, set}});
        // Only the class case needs this index: 50002 - 50000 = 2. For the other nodes it is
        // negative and their pages do not use it.
        page.Select(kFile, c.node, 3, c.node - 50000);
        ASSERT_TRUE(page.Refresh()) << c.name;
        for (const std::string& part : c.present) EXPECT_NE(page.Text().find(part), std::string::npos) << c.name << ": " << part;
        for (const std::string& part : c.absent) EXPECT_EQ(page.Text().find(part), std::string::npos) << c.name << ": " << part;
    }
}

// Which text each node id selects; an id outside the table leaves the text as it was, a
// node without a record shows an empty text.
TEST(MetricPageText, NodeIdsSelectTheirTextsAndMissingRecordsShowNothing) {
    struct Case {
        int node;
        int functionId;
        int classIndex;
        std::string file;
        bool changes;
        const std::string* expected;  // null: empty
    };
    const std::string before = "before";
    // The edges of the ranges: 19999 is still a function, 20001 to 30000 are files, 40000 is the
    // project and 59999 is still a class, while 20000, 30001, 50000 and 60000 select nothing. A
    // namespace is found from the node id itself, so 40001 is namespace 1 and 40002 has no record.
    const Case cases[] = {
        {19999, 3, 0, kFile, true, &kFunctionText},
        {7, 4, 0, kFile, true, nullptr},           // no such function
        {7, 3, 0, "/src/other.c", true, nullptr},  // no such file
        {30000, 3, 0, kFile, true, &kFileText},  // the file of the largest index
        {20002, 3, 0, "/src/other.c", true, nullptr},
        {40001, 3, 0, kFile, true, &kNamespaceText},
        {40002, 3, 0, kFile, true, nullptr},
        {59999, 3, 2, kFile, true, &kClassText},
        {50003, 3, 3, kFile, true, nullptr},
        {20000, 3, 0, kFile, false, &before},
        {30001, 3, 0, kFile, false, &before},
        {50000, 3, 2, kFile, false, &before},
        {60000, 3, 0, kFile, false, &before},
        {-1, 3, 0, kFile, false, &before},
    };
    // The file's metrics handed in a map of their own, or shared with the selection.
    for (const bool shared : {false, true}) {
        for (const Case& c : cases) {
            MetricPageText page;
            if (shared) {
                page.SetFileMetrics(kFile, std::make_shared<const ui::FileMetricSet>(SampleFile()));
            } else {
                page.SetFileMetrics({{kFile, SampleFile()}});
            }
            // A text shown before, from an unknown file's project node.
            page.Select("none", 40000, 0, 0);
            ASSERT_TRUE(page.Refresh());
            // This copy is what the page must still show after a node id that selects nothing.
            const std::string projectText = page.Text();
            page.Select(c.file, c.node, c.functionId, c.classIndex);
            EXPECT_EQ(page.Refresh(), c.changes) << c.node << (shared ? " shared" : "");
            // The address of "before" is only a marker for the unchanged text; its content is
            // never compared. A null pointer stands for the empty text.
            const std::string expected = !c.expected ? "" : c.expected == &before ? projectText : *c.expected;
            EXPECT_EQ(page.Text(), expected) << c.node << (shared ? " shared" : "");
        }
    }
    // No metrics shared: the file's nodes show nothing.
    MetricPageText page;
    page.SetFileMetrics(kFile, nullptr);
    page.Select(kFile, 3, 3, 0);
    // A missing record still counts as a refresh: the result is true and the text is emptied,
    // unlike an unknown node id, which gives false.
    EXPECT_TRUE(page.Refresh());
    EXPECT_EQ(page.Text(), "");
}

}  // namespace KELVO_TEST_UNIT
