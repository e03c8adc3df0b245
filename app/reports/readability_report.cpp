/*
 * Derives readability rows from comment, path, block and size figures, once over a whole file and
 * once for a single function. The file rows combine sums over the functions with words the metric
 * step stored, so that step has to run first. The descriptor at the end passes both row functions
 * to the shared threshold report code.
 */
#include "app/reports/readability_report.h"

#include "app/reports/report_file.h"

namespace reports {

ThresholdItems ReadabilityFileRows(const ThresholdInputs& inputs) {
    const FileMetricData& file = inputs.file;
    const DerivedFileFigures derived = DeriveFileFigures(inputs.functions);
    long headerComments = 0, bodyComments = 0, executable = 0;
    float pathSpans = 0, blockLengths = 0;  // summed in single precision, as stored
    // Sums are gathered first and divided once below, so a large function weighs more in the body
    // comment ratio than a small one, while path and block lengths become plain averages over
    // functions.
    for (const auto& [id, m] : inputs.functions) {
        headerComments += m.headerTextLines;
        bodyComments += m.innerTextLines;
        executable += m.execLines;
        pathSpans += m.avgPathSpan;
        blockLengths += m.avgBlockLength;
    }
    const double n = static_cast<double>(inputs.functions.size());
    // These positions are set by the metric step: word 3 holds formatted lines less blank and
    // comment lines, word 4 the comment lines.
    const int executableLines = file.words[3];
    const int commentLines = file.words[4];
    const int effective = derived.effectiveCommentLines;
    // Ratios mix the sources: 12 header comment lines over 4 functions give 3. The last figures of
    // the rows add up to 1, seven at 0.1 and six at 0.05, which a changed row has to preserve.
    return {
        Row("可执行代码行数", static_cast<float>(executableLines), 1, 4000, false, 0.1f),
        Row("总注释行数", static_cast<float>(commentLines), 1, 2000, false, 0.05f),
        Row("有效注释行数", static_cast<float>(effective), 1, 2000, false, 0.05f),
        Row("有效注释总行数/总注释行数", Ratio(effective, commentLines, -2), 0.5f, 1, false, 0.1f),
        Row("有效注释总行数/可执行代码行数", Ratio(effective, executableLines, -2), 0.2f, 1, false, 0.1f),
        Row("函数头部有效注释总行数/函数个数", Ratio(static_cast<double>(headerComments), n, kNotApplicable), 3, 40,
            false, 0.1f),
        Row("函数体内有效注释总行数/函数体内可执行代码总行数",
            Ratio(static_cast<double>(bodyComments), static_cast<double>(executable), kNotApplicable), 0.2f, 1, false,
            0.1f),
        Row("平均路径长度", Ratio(pathSpans, n, kNotApplicable), 2.1f, 20, false, 0.1f),
        Row("平均基本块长度", Ratio(blockLengths, n, kNotApplicable), 1, 6, false, 0.1f),
        Row("总路径数", static_cast<float>(derived.totalPaths), 0, 1000, true, 0.05f),
        Row("不同变量数", static_cast<float>(file.words[11]), 0, 300, true, 0.05f),
        Row("最大块嵌套深度", static_cast<float>(derived.maxBlockNesting), 0, 3, true, 0.05f),
        Row("膨胀率", file.ExpansionFactor(), 0.05f, 2, false, 0.05f),
    };
}

// Uses one function's record alone, with no file figures. 30 effective comment lines over 200
// executable lines give 0.15. The nesting row takes 2 off the stored depth, so a stored 5 is shown
// as 3. Here too the last figures add up to 1.
ThresholdItems ReadabilityFunctionRows(const FunMetRecord& m) {
    return {
        Row("可执行代码行数", static_cast<float>(m.execLines), 0, 200, true, 0.2f),
        Row("有效注释总行数/可执行代码行数", Ratio(m.effectiveCommentLines, m.execLines, kNotApplicable), 0.2f, 1,
            false, 0.1f),
        Row("函数头部有效注释总行数/可执行代码行数", Ratio(m.headerTextLines, m.execLines, kNotApplicable), 0.06f, 1, false,
            0.1f),
        Row("函数体内有效注释总行数/函数体内可执行代码总行数", Ratio(m.innerTextLines, m.executableBodyLines, kNotApplicable), 0.2f, 1,
            false, 0.1f),
        Row("总路径数", static_cast<float>(m.pathCount), 1, 20, true, 0.1f),
        Row("最大路径长度", static_cast<float>(m.longestPath), 1, 20, true, 0.1f),
        Row("最大基本块长度", static_cast<float>(m.longestBlock), 0, 10, true, 0.1f),
        Row("变量个数", static_cast<float>(m.variableCount), 0, 15, true, 0.1f),
        Row("最大块嵌套深度", static_cast<float>(m.deepestNesting - 2), 0, 3, true, 0.1f),
    };
}

// Filled by position. The last entry points to the RunResults member from which the evaluation
// report later takes its readability score.
const ThresholdReportKind kReadabilityReport{
    kReadabilityReportSuffix,
    "可读性分析报告",
    "第一部分：文件总体可读性分析",
    "\r\n\r\n\r\n第二部分：逐函数可读性分析",
    "",
    0,
    ReadabilityFileRows,
    ReadabilityFunctionRows,
    &RunResults::readabilityItems,
};

}  // namespace reports
