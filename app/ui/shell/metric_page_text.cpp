/*
 * Builds the page text from stored metric sets. Select records the chosen node and leaves the text
 * alone; Refresh then picks a builder by node id and replaces the text with its result. The file,
 * function, class and namespace builders find their record through CurrentFile, so the selected
 * path must equal a key of the stored sets; the project builder reads the project counts instead.
 * Each builder appends padded cells and rules to one string.
 */
#include "app/ui/shell/metric_page_text.h"

#include "app/project/project_check_tables.h"
#include "app/reports/metric_step.h"
#include "app/reports/report_text.h"
#include "app/ui/shell/node_ids.h"

namespace ui {
namespace {

using project::ProjectMetric;

const std::string kLineEnd = "\r\n";
const std::string kRule120(120, '-');
const std::string kFileNotice = "\t重要提示：函数相关更详细指标请点击左侧导航树中对应的函数节点。";
const std::string kClassNotice = "\t重要提示：更详细指标请点击左侧导航树中对应的函数节点。";

std::string Hyphens(int count) { return std::string(static_cast<std::size_t>(count), '-'); }
std::string Num(int value) { return std::to_string(value); }

// A "%-40s" cell of label and value; with `lineEnd` the cell's text ends in "\r\n".
void Cell(std::string& text, std::string_view label, const std::string& value, bool lineEnd = false) {
    reports::AppendMetricCell(text, label, value, lineEnd);
}

// "%Ns": spaces before the text up to `width` display columns.
void AppendRightAligned(std::string& text, std::string_view value, std::size_t width) {
    // Widths count display columns, not bytes: "名称:" takes 5 columns, so a width of 22 puts 17
    // spaces before it. A text wider than the field is appended whole, and the comparison keeps
    // the unsigned subtraction from wrapping.
    const std::size_t shown = reports::DisplayWidth(value);
    if (shown < width) text.append(width - shown, ' ');
    text += value;
}

// A label with "%{labelWidth}s" followed by its value with "%-{valueWidth}s" (or "d").
void Pair(std::string& text, std::string_view label, std::size_t labelWidth, const std::string& value,
          std::size_t valueWidth) {
    // Right-aligned labels and left-aligned values meet at the same column on each line that uses
    // the same label width.
    AppendRightAligned(text, label, labelWidth);
    reports::AppendPaddedToDisplayWidth(text, value, valueWidth);
}

// A row of hyphens around a title.
std::string Titled(int before, std::string_view title, int after) {
    return Hyphens(before) + std::string(title) + Hyphens(after) + kLineEnd;
}

int ProjectCount(const std::array<int, MetricPageText::kProjectCountCount>& counts, ProjectMetric metric) {
    // The enumerator's value is the array index and is not checked, so each metric passed here
    // must lie below kProjectCountCount, and the counts must be stored in the enumeration's order.
    return counts[static_cast<std::size_t>(metric)];
}

}  // namespace

void MetricPageText::Select(std::string filePath, int treeNodeId, int functionId, int classIndex) {
    currentFile = std::move(filePath);
    // The parameters hide the members of the same names, so this-> is needed for the assignments
    // to reach the object.
    this->treeNodeId = treeNodeId;
    this->functionId = functionId;
    this->classIndex = classIndex;
}

// The id ranges tested here do not overlap, so each id reaches one builder at most. For example,
// 12 is a function, 20005 a file, 40000 the project, 40003 a namespace and 50002 a class. A
// sub-folder id such as 30001 matches none and returns false. A matching id whose record is
// missing still returns true, with an empty text.
bool MetricPageText::Refresh() {
    const int id = treeNodeId;
    if (node_ids::IsResultPageFunctionNode(id)) {
        text = ShowFunctionMetrics();
    } else if (node_ids::IsFileNode(id)) {
        text = ShowFileMetrics();
    } else if (id == node_ids::kFolderRoot) {
        text = ShowProjectMetrics();
    } else if (node_ids::IsNamespaceNode(id)) {
        // The namespace's key is derived from the node id, 40003 giving 3, while functions and
        // classes use the ids that Select stored.
        text = ShowNamespaceMetrics(id - node_ids::kNamespaceBase);
    } else if (node_ids::IsClassNode(id)) {
        text = ShowClassMetrics();
    } else {
        return false;
    }
    return true;
}

void MetricPageText::SetFileMetrics(std::map<std::string, FileMetricSet> metrics) {
    fileMetrics.clear();
    // The sets are moved out of the by-value map, so their contents are not copied; the paths are
    // copied because map keys are const.
    for (auto& [path, set] : metrics) fileMetrics.emplace(path, std::make_shared<const FileMetricSet>(std::move(set)));
}

void MetricPageText::SetFileMetrics(const std::string& filePath, std::shared_ptr<const FileMetricSet> metrics) {
    fileMetrics.clear();
    // A null pointer is not stored, which leaves the map empty and the file-based builders with an
    // empty text. CurrentFile can therefore take a null result to mean that the file has no entry.
    if (metrics) fileMetrics.emplace(filePath, std::move(metrics));
}

// The pointer is borrowed from the shared set in the map; the next SetFileMetrics call drops that
// entry, so it must not be kept beyond the builder's run.
const FileMetricSet* MetricPageText::CurrentFile() const {
    const auto found = fileMetrics.find(currentFile);
    return found == fileMetrics.end() ? nullptr : found->second.get();
}

std::string MetricPageText::ShowFunctionMetrics() const {
    const FileMetricSet* file = CurrentFile();
    if (!file) return "";
    // The lookup uses functionId and not treeNodeId, so the caller of Select must keep the two in
    // step.
    const auto found = file->functions.find(functionId);
    if (found == file->functions.end()) return "";
    const FunMetRecord& m = found->second;
    const auto F = reports::FormatOneDecimal;
    // The same labels as the metric report's.
    const fun_met::MetricLabels& L = fun_met::kMetricLabels;

    std::string t = Titled(49, "《代码指标(格式化后)》", 49);
    t += kLineEnd + "\t\t";
    Cell(t, L.totalLines, Num(m.totalLines));
    Cell(t, L.execLines, Num(m.execLines));
    // The last cell of this row carries its own line break inside the padding, and the kLineEnd
    // that follows is added to it, which affects the blank space between the rows.
    Cell(t, L.blankLines, Num(m.blankLines), true);
    t += kLineEnd + kLineEnd + "\t\t";
    Cell(t, L.entryCount, Num(m.entryCount));
    Cell(t, L.exitCount, Num(m.exitCount));
    t += kLineEnd + kRule120 + kLineEnd;

    t += kLineEnd + Titled(53, "-《注释信息》-", 53);
    t += kLineEnd + "\t\t";
    Cell(t, L.commentLines, Num(m.commentLines));
    Cell(t, L.headerCommentLines, Num(m.headerCommentLines));
    Cell(t, L.innerCommentLines, Num(m.innerCommentLines));
    t += kLineEnd + kLineEnd + "\t\t";
    Cell(t, L.effectiveCommentLines, Num(m.effectiveCommentLines));
    Cell(t, L.emptyCommentLines, Num(m.emptyCommentLines));
    t += kLineEnd + kRule120 + kLineEnd;

    t += kLineEnd + "\t\t";
    Cell(t, L.pathCount, Num(m.pathCount));
    Cell(t, L.avgPathSpan, F(m.avgPathSpan));
    Cell(t, L.avgPathDensity, F(m.avgPathDensity));
    t += kLineEnd;
    // A path count of 0 or less is taken as a failed path calculation. The notice goes on the line
    // below the cells, which still show the values as stored.
    if (m.pathCount < 1) t += "\t\t(路径数量过大，没能正确计算出路径相关指标!)\t\t";
    t += kLineEnd + "\t\t";
    Cell(t, L.nodeCount, Num(m.nodeCount));
    Cell(t, L.basicBlockCount, Num(m.basicBlockCount));
    Cell(t, L.avgBlockLength, F(m.avgBlockLength));
    t += kLineEnd + kRule120 + kLineEnd;

    t += kLineEnd + Titled(53, "《数据流指标》", 53);
    t += kLineEnd + "\t\t";
    Cell(t, L.globalVarUses, Num(m.globalVarUses));
    Cell(t, L.fanIn, Num(m.fanIn));
    Cell(t, L.fanOut, Num(m.fanOut));
    t += kLineEnd + kRule120 + kLineEnd;

    t += kLineEnd + Titled(53, "《复杂度信息》", 53);
    t += kLineEnd + "\t\t";
    Cell(t, L.cyclomatic, Num(m.cyclomatic));
    Cell(t, L.knotCount, Num(m.knotCount));
    Cell(t, L.essentialComplexity, Num(m.essentialComplexity));
    t += kLineEnd;
    // Only a negative value brings up this notice; a cyclomatic value of 0 is shown without it,
    // unlike the path count above.
    if (m.cyclomatic < 0) t += kLineEnd + "(\t\t路径数量过大，没能正确计算出复杂度相关指标!\t\t)";
    t += kLineEnd + kRule120 + kLineEnd;

    t += kLineEnd + Titled(53, "-《循环信息》-", 53);
    t += kLineEnd + "\t\t";
    Cell(t, L.loopCount, Num(m.loopCount));
    Cell(t, L.maxLoopNesting, Num(m.maxLoopNesting));
    t += kLineEnd;
    t += kLineEnd + kRule120;
    return t;
}

std::string MetricPageText::ShowFileMetrics() const {
    const FileMetricSet* file = CurrentFile();
    if (!file) return "";
    // The words are read by fixed position, so their order must match the code that fills them.
    // Positions 2 and 5 are not shown on this page.
    const auto& w = file->file.words;
    // A file without source lines has the factor 0 (shown 0.0), not a division by zero.
    const float expansion = reports::ExpansionFactor(w[0], w[1]);

    std::string t = kLineEnd + kLineEnd + kLineEnd + kLineEnd;
    t += Titled(47, "《代码指标》", 53);
    t += kLineEnd + "\t";
    Cell(t, "源文件代码总行数:", Num(w[0]));
    Cell(t, "格式化后代码行数:", Num(w[1]));
    Cell(t, "膨胀因子:", reports::FormatOneDecimal(expansion), true);
    t += kLineEnd + kLineEnd + "\t";
    Cell(t, "可执行代码行数(格式化后):", Num(w[3]));
    Cell(t, "注释行数(格式化后):", Num(w[4]));
    Cell(t, "空行数(格式化后):", Num(w[6]), true);
    t += kLineEnd + kLineEnd + "\t";
    Cell(t, "函数个数:", Num(w[7]), true);
    t += kLineEnd + kLineEnd;
    t += Titled(46, "《Halstead指标》", 51);
    t += kLineEnd + "\t";
    Cell(t, "总操作符数:", Num(w[8]));
    Cell(t, "总操作变量数:", Num(w[9]));
    Cell(t, "不同的操作符数:", Num(w[10]), true);
    t += kLineEnd + kLineEnd + "\t";
    Cell(t, "不同的操作变量数:", Num(w[11]));
    Cell(t, "不同的操作词汇数:", Num(w[12]));
    Cell(t, "总操作词汇数:", Num(w[13]), true);
    t += kLineEnd + kLineEnd + "\t";
    Cell(t, "总操作因子数:", Num(w[14]));
    t += kLineEnd + kLineEnd + kLineEnd;
    t += kLineEnd + kFileNotice;
    return t;
}

std::string MetricPageText::ShowProjectMetrics() const {
    const auto& c = projectMetrics;
    // Appends one line of three cells to the text; lastLineEnd decides whether the third cell
    // holds a line break of its own before the row's closing one.
    auto row = [&c](std::string& t, std::array<std::pair<const char*, ProjectMetric>, 3> cells, bool lastLineEnd) {
        t += kLineEnd + "\t";
        Cell(t, cells[0].first, Num(ProjectCount(c, cells[0].second)));
        Cell(t, cells[1].first, Num(ProjectCount(c, cells[1].second)));
        Cell(t, cells[2].first, Num(ProjectCount(c, cells[2].second)), lastLineEnd);
        t += kLineEnd;
    };
    std::string t = kLineEnd + kLineEnd + kLineEnd + kLineEnd;
    t += Titled(47, "《工程总体指标》", 53);
    row(t,
        {{{"源文件个数:", ProjectMetric::SrcFileCount},
          {"源文件中代码总行数:", ProjectMetric::SrcLineWholeCount},
          {"空行总行数:", ProjectMetric::SrcBlankLineWholeCount}}},
        true);
    row(t,
        {{{"自定义函数总个数:", ProjectMetric::FunDefWholeCount},
          {"定义的静态函数总个数:", ProjectMetric::StaticFunDefCount},
          {"定义的外部函数总个数:", ProjectMetric::ExternFunDefCount}}},
        true);
    row(t,
        {{{"全局变量总个数:", ProjectMetric::GVarWholeCount},
          {"static全局变量总个数:", ProjectMetric::StaticGVarWholeCount},
          {"外部全局变量总个数:", ProjectMetric::ExternGVarWholeCount}}},
        true);
    row(t,
        {{{"自定义结构体总个数:", ProjectMetric::WholeStructDefCount},
          {"自定义共用体总个数:", ProjectMetric::WholeUnionDefCount},
          {"自定义枚举总个数:", ProjectMetric::WholeEnumDefCount}}},
        true);
    // The last row is the one without a line break in its third cell; the spacing before the
    // notice comes from the separate line ends below.
    row(t,
        {{{"包含文件个数:", ProjectMetric::InclFileCount},
          {"包含文件中的总行数:", ProjectMetric::WholeLineCountInInclFile},
          {"包含文件中的空行数:", ProjectMetric::BlankLineInInclFile}}},
        false);
    t += kLineEnd + kLineEnd;
    t += kLineEnd + kFileNotice;
    return t;
}

std::string MetricPageText::ShowClassMetrics() const {
    const FileMetricSet* file = CurrentFile();
    if (!file) return "";
    // classIndex comes from Select, and 0 is passed for nodes that are not classes, so this lookup
    // relies on Refresh having checked the node id or on the caller having selected a class.
    const auto found = file->classes.find(classIndex);
    if (found == file->classes.end()) return "";
    const reports::ClassMetricRecord& c = found->second;
    // Each pair fills 52 columns, 22 for the label and 30 for the value, so on a line of several
    // pairs the next label field starts at a multiple of 52, unless a long name overruns its
    // field.
    auto pair = [](std::string& t, std::string_view label, const std::string& value) { Pair(t, label, 22, value, 30); };

    std::string t = kLineEnd + kLineEnd;
    t += "\t" + Titled(49, "类指标", 55);
    t += kLineEnd + kLineEnd;
    pair(t, "名称:", c.name);
    pair(t, "属性数（当前定义）:", Num(c.values[0]));
    pair(t, "方法数（当前定义）:", Num(c.values[1]));
    t += kLineEnd + kLineEnd;
    pair(t, "父类数:", Num(c.values[2]));
    pair(t, "子类数:", Num(c.values[3]));
    pair(t, "最大继承深度:", Num(c.values[4]));
    t += kLineEnd + kLineEnd;
    pair(t, "总属性数（累加继承）:", Num(c.values[5]));
    pair(t, "总方法数（累加继承）:", Num(c.values[6]));
    t += kLineEnd + kLineEnd;
    t += kLineEnd + kClassNotice;
    return t;
}

std::string MetricPageText::ShowNamespaceMetrics(int namespaceIndex) const {
    const FileMetricSet* file = CurrentFile();
    if (!file) return "";
    const auto found = file->namespaces.find(namespaceIndex);
    if (found == file->namespaces.end()) return "";
    const reports::NamespaceMetricRecord& n = found->second;
    // Two pairs share a line: the first spans 80 columns (30 + 50), so the second one's label
    // field starts at column 80 and its value at column 102. The second label field is narrower
    // because the first also serves as the left margin.
    auto first = [](std::string& t, std::string_view label, const std::string& value) { Pair(t, label, 30, value, 50); };
    auto second = [](std::string& t, std::string_view label, const std::string& value) { Pair(t, label, 22, value, 50); };

    std::string t = kLineEnd + kLineEnd;
    t += "\t" + Titled(41, "命名空间指标", 47);
    t += kLineEnd;
    first(t, "名称:", n.name);
    second(t, "完整名称:", n.fullName);
    t += kLineEnd + kLineEnd;
    first(t, "子命名空间数:", Num(n.values[0]));
    second(t, "最大后代命名空间深度:", Num(n.values[1]));
    t += kLineEnd + kLineEnd;
    first(t, "全局变量数:", Num(n.values[3]));
    second(t, "定义函数个数:", Num(n.values[4]));
    t += kLineEnd + kLineEnd;
    // The values are not shown in stored order: the class count at position 2 comes after
    // positions 3 and 4, and stands alone on its line.
    first(t, "定义的类个数:", Num(n.values[2]));
    t += kLineEnd + kLineEnd;
    return t;
}

}  // namespace ui
