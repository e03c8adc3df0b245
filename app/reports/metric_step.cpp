/*
 * Collects size, Halstead, namespace, class and function figures through one CAnlySta object,
 * stores them in the run's results and formats them as the metric summary. WriteMetricReport
 * drives the work: it sets the file kind, hands over loaded data, appends the sections in order,
 * writes the text if the mode asks for it, and finally loads the flow map. Later reports read the
 * stored results and not the text, so the sections matter even when no report file is written.
 */
#include "app/reports/metric_step.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include "app/reports/report_file.h"
#include "app/reports/report_text.h"
#include "model/records/fun_met_record.h"
#include "platform/files.h"

namespace reports {

namespace {

const std::string kLineEnd = "\r\n";
const std::string kHyphens108(108, '-');
const std::string kDots108(108, '.');

std::string Dotted(int dots, const std::string& title) {
    return std::string(dots, '.') + title + std::string(dots, '.');
}

std::string Num(int value) { return std::to_string(value); }

// Every part added to the end of `text` in turn.
template <typename... Parts>
void AppendAll(std::string& text, const Parts&... parts) {
    (text.append(std::string_view(parts)), ...);
}

}  // namespace

float ExpansionFactor(int sourceLines, int formattedLines) {
    // One operand is widened to double so that the division keeps its fraction: 150 formatted over
    // 100 source lines gives 1.5, not 1.
    return sourceLines == 0 ? 0.0f : static_cast<float>(static_cast<double>(formattedLines) / sourceLines);
}

std::string MetricCell(const std::string& label, const std::string& value, bool lineEnd) {
    std::string text;
    AppendMetricCell(text, label, value, lineEnd);
    return text;
}

// The cell is appended straight to `text`, and `start` marks where it begins so that only its own
// width is measured. Width is counted in display columns because the labels hold Chinese
// characters, whose byte count differs from their width. A cell 12 columns wide gets 28 spaces.
void AppendMetricCell(std::string& text, std::string_view label, std::string_view value, bool lineEnd) {
    const std::size_t start = text.size();
    AppendAll(text, label, value);
    if (lineEnd) text += kLineEnd;
    const std::size_t shown = DisplayWidth(std::string_view(text).substr(start));
    // The test also guards the unsigned subtraction, which would wrap to a huge count for a cell
    // wider than 40.
    if (shown < 40) text.append(40 - shown, ' ');
}

std::string FormatOneDecimal(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// If the time of _fun.met cannot be read, the metrics count as stale. If only the .qk time cannot
// be read, there is nothing to compare with and the metrics are kept. Equal times count as fresh,
// since only a strictly older _fun.met is stale.
bool FunctionMetricsAreStale(const std::string& auxBase) {
    std::error_code error;
    const auto metrics = std::filesystem::last_write_time(auxBase + "_fun.met", error);
    if (error) return true;
    const auto parse = std::filesystem::last_write_time(auxBase + ".qk", error);
    return !error && metrics < parse;
}

std::string MetricReportStep::ReportPath() const { return ReportFilePath(run, kMetricReportSuffix); }

bool MetricReportStep::HasNamespaceAndClassParts() const {
    return run.FileKind() == CFlowDataLoader::kFileKindCpp || run.FileKind() == CFlowDataLoader::kFileKindJava;
}

// With `force` false and a report already there, no section runs, so the metric results stay as
// they were and only the flow map is loaded. A failed write changes the return value but does not
// stop that load.
int MetricReportStep::WriteMetricReport(bool force) {
    const std::string auxBase = GetAuxBasePath(run.Folders(), run.SourceFile());
    // Has to come before the sections: HandOverDataSet and HasNamespaceAndClassParts both choose
    // by the run's file kind.
    run.ChangeFileKind(GetFileKind(run.SourceFile()));
    const std::string path = ReportPath();
    int result = 1;
    if (force || !platform::IsRegularFile(path)) {
        // Comes before the first section because the sections query `anlySta`, which should
        // already hold the data by then.
        HandOverDataSet();
        std::string text;
        AppendFileMetricSection(text);
        if (HasNamespaceAndClassParts()) {
            AppendNamespaceMetricSection(text);
            AppendClassMetricSection(text);
        }
        AppendFunctionMetricSection(text);
        // A report that cannot be written fails the step.
        if (run.Mode() == AnalysisRun::kReportFileMode && !WriteReportFile(path, text)) result = 0;
    }
    // Loaded last because the function section may clear the .flo and have it computed again; an
    // earlier load would keep the graphs from before.
    CFlowDataLoader flows;
    flows.LoadFloFile(auxBase);
    run.MutableResults().floMap = std::move(flows.ReleaseResultTables().floMap);
    return result;
}

// metrikon would otherwise read the same intermediate files again. A Java data set is left
// out: it reads the class records by the Java layout, metrikon's own load by the C one.
void MetricReportStep::HandOverDataSet() {
    const CFlowDataLoader* dataSet = run.CurrentDataSet();
    if (!dataSet || run.FileKind() == CFlowDataLoader::kFileKindJava) return;
    const RunFolders& folders = run.Folders();
    anlySta.UseDataSet(*dataSet, folders.projectFolder.c_str(), run.SourceFile().c_str(), folders.outputFolder.c_str());
}

// Asks for all file figures in one call, then copies them into the run's FileMetricData, whose
// word order differs from that of `r`. Other reports read those words by index, so a change of
// position here must be followed there.
void MetricReportStep::AppendFileMetricSection(std::string& text) {
    const RunFolders& folders = run.Folders();
    int r[CAnlySta::kFileMetricCount] = {};
    anlySta.GetFileBaseMet(folders.projectFolder.c_str(), run.SourceFile().c_str(), folders.outputFolder.c_str(),
                           CAnlySta::kFileMetricCount, r);
    FileMetricData& data = run.MutableResults().fileMetrics;
    data.words[0] = r[0];
    data.words[1] = r[1];
    const float expansion = ExpansionFactor(r[0], r[1]);
    data.SetExpansionFactor(expansion);
    // Executable lines are what is left of the formatted lines: 120 lines with 20 blank and 30
    // comment lines give 70.
    data.words[3] = r[1] - r[4] - r[3];
    data.words[4] = r[3];
    data.words[5] = r[13];
    data.words[6] = r[4];
    // The remaining figures move up by two places: r[5], the function count, lands in word 7,
    // r[9], the distinct operands, in word 11, and r[12] in word 14.
    for (int i = 7; i <= 14; ++i) data.words[i] = r[i - 2];

    const std::string starLine = kLineEnd + std::string(11, ' ') + std::string(72, '*') + "\n";
    text += "\n" + starLine;
    text += kLineEnd + std::string(24, ' ') + "《" + ValidUtf8Text(run.SourceFile()) + "》度量指标汇总\n";
    text += starLine + kLineEnd + kLineEnd + "第一部分：文件总体度量指标" + kLineEnd + kHyphens108;
    text += kLineEnd + "\t" + MetricCell("源文件代码总行数:", Num(r[0])) + MetricCell("格式化后代码行数:", Num(r[1])) +
            MetricCell("膨胀因子:", FormatOneDecimal(expansion), true);
    text += kLineEnd + "\t" + MetricCell("可执行代码行数:", Num(data.words[3])) + MetricCell("注释行数:", Num(r[3])) +
            MetricCell("空行数:", Num(r[4]), true);
    text += kLineEnd + "\t" + MetricCell("函数个数:", Num(r[5]), true);
    text += kLineEnd + Dotted(48, "Halstead指标") + kLineEnd;
    text += kLineEnd + "\t" + MetricCell("总操作符数:", Num(r[6])) + MetricCell("总操作变量数:", Num(r[7])) +
            MetricCell("不同的操作符数:", Num(r[8]), true);
    text += kLineEnd + "\t" + MetricCell("不同的操作变量数:", Num(r[9])) + MetricCell("不同的操作词汇数:", Num(r[10])) +
            MetricCell("总操作词汇数:", Num(r[11]), true);
    text += kLineEnd + "\t" + MetricCell("总操作因子数:", Num(r[12])) + "\n";
    text += kLineEnd + std::string(108, '-') + "\n" + kLineEnd + kLineEnd;
}

// One section per namespace id, for the first record of that id in key order: the bodies
// of a reopened namespace share the id and the metrics.
void MetricReportStep::AppendNamespaceMetricSection(std::string& text) {
    text += "第二部分：类总体度量指标" + kLineEnd + kHyphens108;
    const CFlowDataLoader* dataSet = run.CurrentDataSet();
    // Without a loaded data set the part consists of its heading alone, and no namespace metrics
    // are stored.
    if (!dataSet) return;
    const RunFolders& folders = run.Folders();
    auto& metrics = run.MutableResults().namespaceMetrics;
    std::set<int> shown;
    int number = 1;
    for (const auto& [key, space] : dataSet->InspectTables().namespaceMap) {
        // A repeated id is passed over before `number` is raised, so the printed numbers run
        // without gaps.
        if (!shown.insert(space.namespaceId).second) continue;
        int s[5] = {};
        anlySta.GetNamespaceBaseMet(folders.projectFolder.c_str(), run.SourceFile().c_str(),
                                    folders.outputFolder.c_str(), space.namespaceId, 5, s);
        const std::string name = ValidUtf8Text(space.name);
        const std::string fullName = ValidUtf8Text(space.wholeName);
        text += kLineEnd + "序  号：" + Num(number) + kLineEnd + "名  称：" + name + kLineEnd + kDots108 + "\n";
        text += kLineEnd + "\t名称:" + name + "\t\t完整名称:" + fullName + "\t\t子命名空间数:" + Num(s[0]) +
                "\t\t最大后代深度:" + Num(s[1]) + kLineEnd;
        text += kLineEnd + "\t定义子类数:" + Num(s[2]) + "\t\t全局变量数:" + Num(s[3]) + "\t\t\t函数定义个数:" + Num(s[4]) +
                kLineEnd;
        text += kLineEnd + kHyphens108 + kLineEnd + kLineEnd;
        // The stored record keeps the names as they were read; only the report text uses the form
        // passed through ValidUtf8Text.
        NamespaceMetricRecord record{space.name, space.wholeName, {s[0], s[1], s[2], s[3], s[4]}};
        metrics.emplace(space.namespaceId, std::move(record));
        ++number;
    }
}

// Goes through the run's class table, not the data set, and numbers the classes in key order. Each
// class is queried by its id, and its seven figures go both to the text and to classMetrics under
// that id.
void MetricReportStep::AppendClassMetricSection(std::string& text) {
    text += "第二部分：类总体度量指标" + kLineEnd + kHyphens108;
    const RunFolders& folders = run.Folders();
    auto& metrics = run.MutableResults().classMetrics;
    int number = 1;
    for (const auto& [key, info] : run.ClassTable()) {
        const std::string name = ValidUtf8Text(info.className);
        text += kLineEnd + "类序号：" + Num(number) + kLineEnd + "名  称：" + name + kLineEnd + kDots108 + "\n";
        int c[7] = {};
        anlySta.GetClassBaseMet(folders.projectFolder.c_str(), run.SourceFile().c_str(), folders.outputFolder.c_str(),
                                info.classId, 7, c);
        text += kLineEnd + "\t名称:" + name + "\t\t属性数（当前定义）:" + Num(c[0]) + "\t\t方法数（当前定义）:" + Num(c[1]) +
                kLineEnd;
        text += kLineEnd + "\t父类数:" + Num(c[2]) + "\t\t子类数:" + Num(c[3]) + "\t\t\t最大继承深度:" + Num(c[4]) + kLineEnd;
        text += kLineEnd + "\t总属性数（累加继承）:" + Num(c[5]) + "\t总方法数（累加继承）:" + Num(c[6]) + kLineEnd;
        text += kLineEnd + kHyphens108 + kLineEnd + kLineEnd;
        ClassMetricRecord record{info.className, {c[0], c[1], c[2], c[3], c[4], c[5], c[6]}};
        metrics.emplace(info.classId, std::move(record));
        ++number;
    }
}

// The figures are read from the stored metrics in both cases; when those are stale, the
// computation runs first and the loader then picks up its result. This gives a fresh and a reused
// set the same path into the report.
std::map<int, FunMetRecord> MetricReportStep::ReadFunctionMetrics() {
    const RunFolders& folders = run.Folders();
    const std::string auxBase = GetAuxBasePath(folders, run.SourceFile());
    if (FunctionMetricsAreStale(auxBase)) {
        CFlowDataLoader().ClearFloFile(auxBase);  // the computation appends the graphs anew
        // The path limit must be set before GetAllFunMetric starts, as that call does the
        // counting.
        anlySta.SetMaxPathCount(run.MaxPathCount());
        anlySta.GetAllFunMetric(folders.projectFolder.c_str(), run.SourceFile().c_str(), folders.outputFolder.c_str());
    }
    CFlowDataLoader loader;
    loader.LoadFunMetFile(auxBase);
    return std::move(loader.ReleaseResultTables().funMetMap);
}

// Stores a function's metrics only if its block is also printed, so results and text cover the
// same functions. The evaluation report later goes through this same map.
void MetricReportStep::AppendFunctionMetricSection(std::string& text) {
    auto& functionMetrics = run.MutableResults().functionMetrics;
    // Emptied first because emplace leaves an existing entry alone, so figures from an earlier
    // pass would survive.
    functionMetrics.clear();
    // The part number follows the class table, not the file kind: with no classes this is the
    // second part, otherwise the third.
    text += run.ClassTable().empty() ? "\r\n第二部分：逐个函数指标汇总" : "\r\n第三部分：逐个函数指标汇总";
    text += kLineEnd;
    text.append(123, '-');
    const std::map<int, FunMetRecord> computed = ReadFunctionMetrics();
    for (const auto& [key, function] : run.FunctionTableCopy()) {
        // Ids from kFirstHeaderFunctionId upward are left out of both the report and the results.
        if (function.id >= kFirstHeaderFunctionId) continue;
        const auto record = computed.find(function.id);
        // A function for which no metrics were computed gets no block, rather than one filled with
        // zeros.
        if (record == computed.end()) continue;
        AppendFunctionBlock(text, function.id, function.name, record->second);
        functionMetrics.emplace(function.id, record->second);
    }
}

// Built in place, cell by cell: a large file has thousands of these blocks.
void MetricReportStep::AppendFunctionBlock(std::string& text, int id, const std::string& name,
                                           const FunMetRecord& m) const {
    const fun_met::MetricLabels& label = fun_met::kMetricLabels;
    // Opens a row with a line end of its own, so the cells before it need not close theirs.
    const auto row = [&text] { AppendAll(text, kLineEnd, "\t\t"); };
    // Writes a group title between two equal runs of dots. Callers pass 57 or 58 dots, the smaller
    // count going with the longer titles so that the lines come out about equally wide.
    const auto dotted = [&text](int dots, std::string_view title) {
        AppendAll(text, kLineEnd, kLineEnd);
        text.append(dots, '.');
        text += title;
        text.append(dots, '.');
        text += kLineEnd;
    };
    AppendAll(text, kLineEnd, "函数编号：", Num(id), kLineEnd, "函数名称：");
    AppendValidUtf8Text(text, name);
    text += kLineEnd;
    text.append(53, '.');
    text += "代码指标(格式化后)";
    text.append(53, '.');
    text += kLineEnd;
    row();
    AppendMetricCell(text, label.totalLines, Num(m.totalLines));
    AppendMetricCell(text, label.execLines, Num(m.execLines));
    // The flag puts the line end before the padding, so the spaces of this last cell fall on the
    // following line.
    AppendMetricCell(text, label.blankLines, Num(m.blankLines), true);
    row();
    AppendMetricCell(text, label.entryCount, Num(m.entryCount));
    AppendMetricCell(text, label.exitCount, Num(m.exitCount));
    dotted(58, "注释信息");
    row();
    AppendMetricCell(text, label.commentLines, Num(m.commentLines));
    AppendMetricCell(text, label.headerCommentLines, Num(m.headerCommentLines));
    AppendMetricCell(text, label.innerCommentLines, Num(m.innerCommentLines));
    // As row() starts with a line end, this extra one leaves an empty line between two rows of the
    // same group.
    text += kLineEnd;
    row();
    AppendMetricCell(text, label.effectiveCommentLines, Num(m.effectiveCommentLines));
    AppendMetricCell(text, label.emptyCommentLines, Num(m.emptyCommentLines));
    dotted(58, "路径信息");
    row();
    AppendMetricCell(text, label.pathCount, Num(m.pathCount));
    AppendMetricCell(text, label.avgPathSpan, FormatOneDecimal(m.avgPathSpan));
    AppendMetricCell(text, label.avgPathDensity, FormatOneDecimal(m.avgPathDensity));
    text += kLineEnd;
    row();
    AppendMetricCell(text, label.nodeCount, Num(m.nodeCount));
    AppendMetricCell(text, label.basicBlockCount, Num(m.basicBlockCount));
    AppendMetricCell(text, label.avgBlockLength, FormatOneDecimal(m.avgBlockLength));
    dotted(57, "数据流指标");
    row();
    AppendMetricCell(text, label.globalVarUses, Num(m.globalVarUses));
    AppendMetricCell(text, label.fanIn, Num(m.fanIn));
    AppendMetricCell(text, label.fanOut, Num(m.fanOut));
    dotted(57, "复杂度信息");
    row();
    AppendMetricCell(text, label.cyclomatic, Num(m.cyclomatic));
    AppendMetricCell(text, label.knotCount, Num(m.knotCount));
    AppendMetricCell(text, label.essentialComplexity, Num(m.essentialComplexity));
    text += kLineEnd;
    row();
    AppendMetricCell(text, label.essentialKnotCount, Num(m.essentialKnotCount));
    dotted(58, "循环信息");
    row();
    AppendMetricCell(text, label.loopCount, Num(m.loopCount));
    AppendMetricCell(text, label.maxLoopNesting, Num(m.maxLoopNesting));
    text += kLineEnd;
    AppendAll(text, kLineEnd);
    text.append(124, '-');
    text += kLineEnd;
}

AnalysisRun::Step MakeMetricStep() {
    // The shared pointer lets copies of the step use the same MetricReportStep; a unique_ptr
    // captured directly would make the lambda impossible to copy.
    auto step = std::make_shared<std::unique_ptr<MetricReportStep>>();
    return [step](AnalysisRun& run) {
        // Built on the first call and bound by reference to that call's run. A step therefore
        // serves one run only, and that run must outlive its use.
        if (!*step) *step = std::make_unique<MetricReportStep>(run);
        return (*step)->WriteMetricReport(true);
    };
}

}  // namespace reports
