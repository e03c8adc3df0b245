/*
 * Derives the three sums in long long, so that a total past the int range reaches Clamped intact
 * instead of overflowing.
 */
#include "parser/writer/count_summary.h"

#include <algorithm>
#include <climits>

namespace auxwriter {

namespace {

int Clamped(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::array<int, 7> MakeCountSummary(int totalOperators, int totalOperands, int distinctOperators,
                                    int distinctOperands) {
    // With 2000000000 operators and 5 operands the last sum is 4000000005, which a 32-bit int
    // holds as 2147483647.
    long long operators = totalOperators;
    long long operands = totalOperands;
    return {totalOperators,
            totalOperands,
            distinctOperators,
            distinctOperands,
            Clamped(static_cast<long long>(distinctOperators) + distinctOperands),
            Clamped(operators + operands),
            Clamped(operands + 2 * operators)};
}

}  // namespace auxwriter
