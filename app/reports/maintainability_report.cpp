/*
 * Builds the maintainability rows from function metrics and file figures, and ties them to their
 * titles and result member in one descriptor. The row functions only compute from their arguments;
 * the descriptor carries them as function pointers for the shared threshold report code to use.
 */
#include "app/reports/maintainability_report.h"

#include <algorithm>

#include "app/reports/report_file.h"

namespace reports {

namespace {

// A whole-number quotient (truncated), taken as float; not applicable without functions.
float WholeQuotient(long sum, long count) {
    // The division is done in whole numbers before the cast, so 7 over 2 gives 3.0 and not 3.5.
    // The test on `count` also keeps a file without functions from dividing by zero.
    return count > 0 ? static_cast<float>(sum / count) : kNotApplicable;
}

}  // namespace

ThresholdItems MaintainabilityFileRows(const ThresholdInputs& inputs) {
    long complexity = 0, knots = 0, essentialComplexity = 0, essentialKnots = 0;
    int maxDensity = 0;
    for (const auto& [id, m] : inputs.functions) {
        complexity += m.cyclomatic;
        knots += m.knotCount;
        essentialComplexity += m.essentialComplexity;
        essentialKnots += m.essentialKnotCount;
        // The maximum starts at 0, so a file without functions reports 0 here, while its averages
        // become not applicable.
        maxDensity = std::max(maxDensity, m.densityCount);
    }
    const long n = static_cast<long>(inputs.functions.size());
    const DerivedFileFigures derived = DeriveFileFigures(inputs.functions);
    // The last figures of the ten rows add up to 1, as do the four of a function; adding or
    // dropping a row means sharing them out again.
    return {
        Row("平均圈复杂度", Ratio(static_cast<double>(complexity), static_cast<double>(n), kNotApplicable), 1, 5, false,
            0.1f),
        Row("平均结数量", Ratio(static_cast<double>(knots), static_cast<double>(n), kNotApplicable), 0, 3, false, 0.1f),
        Row("平均基本圈复杂度", WholeQuotient(essentialComplexity, n), 1, 2, false, 0.1f),
        Row("平均基本结数量", WholeQuotient(essentialKnots, n), 0, 1, false, 0.1f),
        Row("总路径数", static_cast<float>(derived.totalPaths), 0, 1000, true, 0.1f),
        Row("断路路径", kNotApplicable, 0, 10, true, 0.1f),
        Row("不可达分支数", kNotApplicable, 0, 20, true, 0.1f),
        Row("最大路径密度", static_cast<float>(maxDensity), 0, 50, true, 0.1f),
        Row("路径不可达行数", kNotApplicable, 0, 10, true, 0.1f),
        Row("函数个数", static_cast<float>(inputs.file.words[7]), 0, 40, true, 0.1f),
    };
}

ThresholdItems MaintainabilityFunctionRows(const FunMetRecord& m) {
    return {
        Row("圈复杂度", static_cast<float>(m.cyclomatic), 1, 10, true, 0.25f),
        Row("结数量", static_cast<float>(m.knotCount), 0, 5, true, 0.25f),
        Row("基本圈复杂度", static_cast<float>(m.essentialComplexity), 1, 3, true, 0.25f),
        Row("基本结数量", static_cast<float>(m.essentialKnotCount), 0, 2, true, 0.25f),
    };
}

// The fields are filled by position, so their order must follow ThresholdReportKind. The header's
// extern declaration must be seen first, since a const at namespace scope is otherwise local to
// its file.
const ThresholdReportKind kMaintainabilityReport{
    kMaintainabilityReportSuffix,
    "可维护性分析报告",
    "第一部分：文件总体可维护性分析",
    "",
    "\r\n",
    1,
    MaintainabilityFileRows,
    MaintainabilityFunctionRows,
    &RunResults::maintainabilityItems,
};

}  // namespace reports
