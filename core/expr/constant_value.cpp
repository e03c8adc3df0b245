/*
 * Evaluates constant text as a double, then narrows it to the 32-bit int range.
 */
#include "core/expr/constant_value.h"

#include <cmath>
#include <cstdint>

#include "core/expr/exp_parser.h"

long long ConstantValueOf(CExpBinTreeParser& evaluator, const std::string& text) {
    if (text.empty()) return 0;
    const double result = evaluator.EvalExpString(text);
    // Casting a double beyond long long's range is undefined; 9.0e18 lies just below 2^63.
    if (!std::isfinite(result) || std::fabs(result) >= 9.0e18) return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<long long>(result)));
}

long long NextEnumeratorValue(long long value) {
    // 2147483647 is followed by -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value + 1));
}
