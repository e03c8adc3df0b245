/*
 * Computes the rows of the testability report, for a whole file and for a single function, and
 * ties them to the report's titles, suffix and result list. The file rows combine one pass over
 * the function records with stored file words and figures from DeriveFileFigures. The function
 * rows need nothing but their own record. kTestabilityReport carries both row functions as
 * pointers, so their signatures must stay as that type expects.
 */
#include "app/reports/testability_report.h"

#include <algorithm>

#include "app/reports/report_file.h"

namespace reports {

ThresholdItems TestabilityFileRows(const ThresholdInputs& inputs) {
    long complexity = 0, knots = 0, fanIn = 0, fanOut = 0;
    int maxDensity = 1, maxExits = 1;  // both at least 1, even without functions
    for (const auto& [id, m] : inputs.functions) {
        complexity += m.cyclomatic;
        knots += m.knotCount;
        fanIn += m.fanIn;
        fanOut += m.fanOut;
        maxDensity = std::max(maxDensity, m.densityCount);
        // Starting from 1, exit counts 0, 1 and 3 give 3, and counts of 0 alone still give 1.
        maxExits = std::max(maxExits, m.exitCount);
    }
    const double n = static_cast<double>(inputs.functions.size());
    const DerivedFileFigures derived = DeriveFileFigures(inputs.functions);
    // n is 0 for a file without functions, hence Ratio with kNotApplicable in place of a plain
    // division.
    const auto average = [n](long sum) { return Ratio(static_cast<double>(sum), n, kNotApplicable); };
    // The flag is false for the four averages and true for the other rows. Rows given
    // kNotApplicable have no figure computed here but keep their place in the table. The function
    // count comes from the file words, not from n.
    return {
        Row("函数平均圈复杂度", average(complexity), 1, 10, false, 0.1f),
        Row("函数平均结数量", average(knots), 0, 3, false, 0.1f),
        Row("可执行代码行数", static_cast<float>(inputs.file.words[3]), 0, 4000, true, 0.1f),
        Row("总变量数", static_cast<float>(inputs.file.words[11]), 0, 1500, true, 0.1f),
        Row("总路径数", static_cast<float>(derived.totalPaths), 0, 1000, true, 0.1f),
        Row("断路路径数", kNotApplicable, 0, 10, true, 0.1f),
        Row("不可达分支数", kNotApplicable, 0, 20, true, 0.1f),
        Row("最大路径密度", static_cast<float>(maxDensity), 0, 50, true, 0.1f),
        Row("路径不可达行数", kNotApplicable, 0, 10, true, 0.1f),
        Row("最大函数出口个数", static_cast<float>(maxExits), 0, 1, true, 0.1f),
        Row("函数个数", static_cast<float>(inputs.file.words[7]), 0, 40, true, 0.05f),
        Row("平均扇入", average(fanIn), 0, 3, false, 0.05f),
        Row("平均扇出", average(fanOut), 0, 3, false, 0.05f),
    };
}

// Knots, fan-in and fan-out pass 5 here, where the file's averages pass 3.
ThresholdItems TestabilityFunctionRows(const FunMetRecord& m) {
    return {
        Row("圈复杂度", static_cast<float>(m.cyclomatic), 1, 10, true, 0.2f),
        Row("结数量", static_cast<float>(m.knotCount), 0, 5, true, 0.2f),
        Row("基本块数", static_cast<float>(m.basicBlockCount), 0, 30, true, 0.2f),
        Row("循环个数", static_cast<float>(m.loopCount), 0, 4, true, 0.1f),
        Row("出口数", static_cast<float>(m.exitCount), 0, 1, true, 0.1f),
        Row("扇入", static_cast<float>(m.fanIn), 0, 5, true, 0.1f),
        Row("扇出", static_cast<float>(m.fanOut), 0, 5, true, 0.1f),
    };
}

// The last entry is a pointer to member, so it names the list to use in whichever RunResults it is
// applied to.
const ThresholdReportKind kTestabilityReport{
    kTestabilityReportSuffix,
    "可测试性分析报告",
    "第一部分：文件总体可测试性分析",
    "",
    "\r\n",
    1,
    TestabilityFileRows,
    TestabilityFunctionRows,
    &RunResults::testabilityItems,
};

}  // namespace reports
