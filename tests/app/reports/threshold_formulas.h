/*
 * Builds the expected rows of three threshold reports from plain numbers. ReadFunctionCodes and
 * FileFiguresOf turn the raw input into maps and figures, and a file builder and a function
 * builder per report turn those into ExpectedRows. A value that cannot be computed travels as a
 * negative number; RowHidden recognises it, RowPasses lets it through, and PassedWeights therefore
 * still counts its weight. AllReportFormulas pairs the builders by report kind so that a caller
 * can loop over them.
 */
#pragma once
// The rows of the readability, maintainability and testability tables, computed again for
// the real-code read-back: from the function metrics by their code, as _fun.met holds them,
// and from metrikon's file figures, by the tables' own definitions and apart from the
// writers' code. Also the pass test and the area score, written again.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"

namespace reports_test {

// Metric code -> value of one function; function id -> its codes.
using MetricCodes = std::map<int, double>;
using FunctionCodes = std::map<int, MetricCodes>;

// _fun.met: "%6s%6d%6d%6d %d" (or "%.1f"): "000", function id, sequence number, code, value.
inline FunctionCodes ReadFunctionCodes(const std::string& path) {
    FunctionCodes functions;
    for (const std::string& line : platform::ReadLines(path)) {
        // The four fixed columns take 24 characters, and a space and one digit make 26, so a
        // shorter line cannot hold a value. This check also keeps both substr calls within the
        // line.
        if (line.size() < 26) continue;
        const int id = std::atoi(line.substr(6, 6).c_str());
        const int code = std::atoi(line.substr(18, 6).c_str());
        // The value runs from column 24 to the end of the line, and strtod skips the leading
        // space. "   000     7     3    13 4" stores 4 under function 7, code 13. If the same
        // function and code occur again, the later line wins.
        functions[id][code] = std::strtod(line.c_str() + 24, nullptr);
    }
    return functions;
}

// A whole-number code as the metric record keeps it (truncated), or a float code as float.
inline int Whole(const MetricCodes& m, int code) {
    // An absent code reads as 0, not as an error. A stored 3.9 gives 3, since the cast drops the
    // fraction.
    const auto found = m.find(code);
    return found == m.end() ? 0 : static_cast<int>(found->second);
}
inline float Single(const MetricCodes& m, int code) {
    const auto found = m.find(code);
    return found == m.end() ? 0.0f : static_cast<float>(found->second);
}

// The file figures the tables read, from metrikon's file values (GetFileBaseMet order).
struct FileFigures {
    int executableLines = 0;   // formatted lines - blank lines - comment lines
    int commentLines = 0;
    int functionCount = 0;
    int distinctOperands = 0;
    float expansion = 0;       // formatted lines / source lines; 0 without source lines
};

// The array must hold at least ten values, as index 9 is read. With 120 formatted, 10 blank and 30
// comment lines, the executable count is 80.
inline FileFigures FileFiguresOf(const int* r) {
    FileFigures f;
    f.executableLines = r[1] - r[4] - r[3];
    f.commentLines = r[3];
    f.functionCount = r[5];
    f.distinctOperands = r[9];
    // The division is done in double and narrowed once, so the result is rounded to float only at
    // the end. The zero check keeps an empty source from dividing by zero.
    f.expansion = r[0] == 0 ? 0.0f : static_cast<float>(static_cast<double>(r[1]) / r[0]);
    return f;
}

struct ExpectedRow {
    std::string name;
    float lower = 0;
    float upper = 0;
    float actual = 0;
    bool integer = false;
    float weight = 0;
};
using ExpectedRows = std::vector<ExpectedRow>;

// Both negative markers, -1 and -2, count as hidden, and so does NaN. Zero is a real value and
// stays visible.
inline bool RowHidden(const ExpectedRow& row) { return std::isnan(row.actual) || row.actual < 0; }
inline bool RowPasses(const ExpectedRow& row) {
    // Both limits are inclusive. The hidden test must come first, because a comparison with NaN is
    // false and would turn an inapplicable row into a failure.
    return RowHidden(row) || (row.lower <= row.actual && row.actual <= row.upper);
}
// The passed and hidden weights, summed in single precision in row order.
inline float PassedWeights(const ExpectedRows& rows) {
    // Float addition rounds at each step, so adding in another order or in double could change the
    // last digits of the sum.
    float sum = 0;
    for (const ExpectedRow& row : rows) {
        if (RowPasses(row)) sum += row.weight;
    }
    return sum;
}

// A divisor of zero or less returns the fallback, which callers set negative to hide the row.
// Narrowing after the division matters at the limits: 1 / 5 becomes exactly 0.2f and so passes a
// lower limit of 0.2f.
inline float Quotient(double a, double b, float otherwise) { return b > 0 ? static_cast<float>(a / b) : otherwise; }

// Sums and extremes over the functions of the metric map.
struct CodeSums {
    // Only a reference is held, so the map must outlive this object.
    const FunctionCodes& functions;

    long Sum(int code) const {
        long sum = 0;
        // Each value is truncated before it is added: 1.9 and 1.9 sum to 2, not 3. Use FloatSum
        // for codes whose fractions count.
        for (const auto& [id, m] : functions) sum += Whole(m, code);
        return sum;
    }
    float FloatSum(int code) const {
        float sum = 0;
        // Adds in single precision in ascending function id, the map's order, which fixes the
        // rounding.
        for (const auto& [id, m] : functions) sum += Single(m, code);
        return sum;
    }
    // The start value is a floor as well as the result without functions. MaintainabilityFile
    // passes 0 for code 34 and TestabilityFile passes 1, so the same metric can differ between the
    // two reports.
    int Largest(int code, int start) const {
        int largest = start;
        for (const auto& [id, m] : functions) largest = std::max(largest, Whole(m, code));
        return largest;
    }
    double Count() const { return static_cast<double>(functions.size()); }
    float Average(int code) const { return Quotient(static_cast<double>(Sum(code)), Count(), -1); }
    // The deepest block nesting, code 30 - 2; 0 without functions.
    int DeepestNesting() const {
        if (functions.empty()) return 0;
        // Starting from the first function instead of 0 lets the result go negative. If code 30 is
        // 0 or absent in all functions, the depth is -2 and the row is hidden.
        int deepest = Whole(functions.begin()->second, 30) - 2;
        for (const auto& [id, m] : functions) deepest = std::max(deepest, Whole(m, 30) - 2);
        return deepest;
    }
};

// Rows that no source fills (broken paths, unreachable branches, unreached lines) are not
// applicable.
constexpr float kNoSource = -1.0f;

inline ExpectedRows ReadabilityFile(const FileFigures& f, const FunctionCodes& functions) {
    const CodeSums s{functions};
    const long effective = s.Sum(8);
    const double n = s.Count();
    // The two ratios over file figures fall back to -2 and the ones over function data to -1; both
    // hide the row. The total path count and the nesting depth have no divisor, so without
    // functions they show 0.
    return {
        {"可执行代码行数", 1, 4000, static_cast<float>(f.executableLines), false, 0.1f},
        {"总注释行数", 1, 2000, static_cast<float>(f.commentLines), false, 0.05f},
        {"有效注释行数", 1, 2000, static_cast<float>(effective), false, 0.05f},
        {"有效注释总行数/总注释行数", 0.5f, 1, Quotient(effective, f.commentLines, -2), false, 0.1f},
        {"有效注释总行数/可执行代码行数", 0.2f, 1, Quotient(effective, f.executableLines, -2), false, 0.1f},
        {"函数头部有效注释总行数/函数个数", 3, 40, Quotient(s.Sum(27), n, -1), false, 0.1f},
        {"函数体内有效注释总行数/函数体内可执行代码总行数", 0.2f, 1, Quotient(s.Sum(28), s.Sum(1), -1), false, 0.1f},
        {"平均路径长度", 2.1f, 20, Quotient(s.FloatSum(22), n, -1), false, 0.1f},
        {"平均基本块长度", 1, 6, Quotient(s.FloatSum(26), n, -1), false, 0.1f},
        {"总路径数", 0, 1000, static_cast<float>(s.Sum(21)), true, 0.05f},
        {"不同变量数", 0, 300, static_cast<float>(f.distinctOperands), true, 0.05f},
        {"最大块嵌套深度", 0, 3, static_cast<float>(s.DeepestNesting()), true, 0.05f},
        {"膨胀率", 0.05f, 2, f.expansion, false, 0.05f},
    };
}

inline ExpectedRows ReadabilityFunction(const MetricCodes& m) {
    // Code 1 divides the first two ratios, but the body ratio divides by code 29. A function can
    // therefore hide one kind of ratio and show the other. ReadabilityFile differs here: its body
    // ratio divides by the sum of code 1.
    const int executable = Whole(m, 1);
    return {
        {"可执行代码行数", 0, 200, static_cast<float>(executable), true, 0.2f},
        {"有效注释总行数/可执行代码行数", 0.2f, 1, Quotient(Whole(m, 8), executable, -1), false, 0.1f},
        {"函数头部有效注释总行数/可执行代码行数", 0.06f, 1, Quotient(Whole(m, 27), executable, -1), false, 0.1f},
        {"函数体内有效注释总行数/函数体内可执行代码总行数", 0.2f, 1, Quotient(Whole(m, 28), Whole(m, 29), -1), false,
         0.1f},
        {"总路径数", 1, 20, static_cast<float>(Whole(m, 21)), true, 0.1f},
        {"最大路径长度", 1, 20, static_cast<float>(Whole(m, 32)), true, 0.1f},
        {"最大基本块长度", 0, 10, static_cast<float>(Whole(m, 33)), true, 0.1f},
        {"变量个数", 0, 15, static_cast<float>(Whole(m, 35)), true, 0.1f},
        {"最大块嵌套深度", 0, 3, static_cast<float>(Whole(m, 30) - 2), true, 0.1f},
    };
}

inline ExpectedRows MaintainabilityFile(const FileFigures& f, const FunctionCodes& functions) {
    const CodeSums s{functions};
    const long n = static_cast<long>(functions.size());
    // The division is done on whole numbers before the conversion, which can decide a pass. A sum
    // of 11 over 4 functions gives 2 and meets an upper limit of 2, where 2.75 would fail. Without
    // functions the result is -1 and the row is hidden.
    const auto truncated = [n](long sum) { return n > 0 ? static_cast<float>(sum / n) : -1.0f; };
    // The three kNoSource rows are hidden and so count as passed, which gives every file 0.3 of
    // the weight whatever its metrics are.
    return {
        {"平均圈复杂度", 1, 5, s.Average(13), false, 0.1f},
        {"平均结数量", 0, 3, s.Average(18), false, 0.1f},
        {"平均基本圈复杂度", 1, 2, truncated(s.Sum(19)), false, 0.1f},
        {"平均基本结数量", 0, 1, truncated(s.Sum(20)), false, 0.1f},
        {"总路径数", 0, 1000, static_cast<float>(s.Sum(21)), true, 0.1f},
        {"断路路径", 0, 10, kNoSource, true, 0.1f},
        {"不可达分支数", 0, 20, kNoSource, true, 0.1f},
        {"最大路径密度", 0, 50, static_cast<float>(s.Largest(34, 0)), true, 0.1f},
        {"路径不可达行数", 0, 10, kNoSource, true, 0.1f},
        {"函数个数", 0, 40, static_cast<float>(f.functionCount), true, 0.1f},
    };
}

inline ExpectedRows MaintainabilityFunction(const MetricCodes& m) {
    return {
        {"圈复杂度", 1, 10, static_cast<float>(Whole(m, 13)), true, 0.25f},
        {"结数量", 0, 5, static_cast<float>(Whole(m, 18)), true, 0.25f},
        {"基本圈复杂度", 1, 3, static_cast<float>(Whole(m, 19)), true, 0.25f},
        {"基本结数量", 0, 2, static_cast<float>(Whole(m, 20)), true, 0.25f},
    };
}

inline ExpectedRows TestabilityFile(const FileFigures& f, const FunctionCodes& functions) {
    const CodeSums s{functions};
    // The weights add up to 1.15, ten rows of 0.1 and three of 0.05, so a file that passes
    // everything scores above 1.
    return {
        {"函数平均圈复杂度", 1, 10, s.Average(13), false, 0.1f},
        {"函数平均结数量", 0, 3, s.Average(18), false, 0.1f},
        {"可执行代码行数", 0, 4000, static_cast<float>(f.executableLines), true, 0.1f},
        {"总变量数", 0, 1500, static_cast<float>(f.distinctOperands), true, 0.1f},
        {"总路径数", 0, 1000, static_cast<float>(s.Sum(21)), true, 0.1f},
        {"断路路径数", 0, 10, kNoSource, true, 0.1f},
        {"不可达分支数", 0, 20, kNoSource, true, 0.1f},
        {"最大路径密度", 0, 50, static_cast<float>(s.Largest(34, 1)), true, 0.1f},
        {"路径不可达行数", 0, 10, kNoSource, true, 0.1f},
        {"最大函数出口个数", 0, 1, static_cast<float>(s.Largest(4, 1)), true, 0.1f},
        {"函数个数", 0, 40, static_cast<float>(f.functionCount), true, 0.05f},
        {"平均扇入", 0, 3, s.Average(11), false, 0.05f},
        {"平均扇出", 0, 3, s.Average(12), false, 0.05f},
    };
}

inline ExpectedRows TestabilityFunction(const MetricCodes& m) {
    return {
        {"圈复杂度", 1, 10, static_cast<float>(Whole(m, 13)), true, 0.2f},
        {"结数量", 0, 5, static_cast<float>(Whole(m, 18)), true, 0.2f},
        {"基本块数", 0, 30, static_cast<float>(Whole(m, 25)), true, 0.2f},
        {"循环个数", 0, 4, static_cast<float>(Whole(m, 14)), true, 0.1f},
        {"出口数", 0, 1, static_cast<float>(Whole(m, 4)), true, 0.1f},
        {"扇入", 0, 5, static_cast<float>(Whole(m, 11)), true, 0.1f},
        {"扇出", 0, 5, static_cast<float>(Whole(m, 12)), true, 0.1f},
    };
}

// One report's formulas: its file rows and the rows of each function.
struct ReportFormulas {
    const char* kind;
    // The two signatures are shared by all builders, so a new report has to take its data in the
    // same form to fit the table.
    ExpectedRows (*fileRows)(const FileFigures&, const FunctionCodes&);
    ExpectedRows (*functionRows)(const MetricCodes&);
};

inline const std::vector<ReportFormulas>& AllReportFormulas() {
    // Built once on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<ReportFormulas> formulas{{"clarity", ReadabilityFile, ReadabilityFunction},
                                                      {"maint", MaintainabilityFile, MaintainabilityFunction},
                                                      {"testa", TestabilityFile, TestabilityFunction}};
    return formulas;
}

}  // namespace reports_test
