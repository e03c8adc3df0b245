/*
 * Keeps counts as changes at range ends, so adding a pair costs two map updates however many lines
 * it spans; Result then sweeps the changes in line order.
 */
#include "flow/paths/line_density.h"

#include <algorithm>
#include <limits>

namespace pathwork {

void LineDensity::AddPair(int curLine, int nextLine, int nextLinkCode, std::int64_t weight) {
    if (weight <= 0) return;
    std::int64_t first = curLine;
    // Computed in 64 bits, so a line at the int limit does not overflow.
    std::int64_t end = first + 1;
    if (nextLinkCode != 3) {
        if (curLine >= nextLine) return;
        end = nextLine;
    }
    changes[first] += weight;
    changes[end] -= weight;
}

DensityResult LineDensity::Result() const {
    std::int64_t count = 0;
    std::int64_t maximum = 0;
    double sum = 0;
    double lines = 0;
    // Between two change points every line has the same count.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        count += it->second;
        auto next = std::next(it);
        if (count <= 0 || next == changes.end()) continue;
        const double span = static_cast<double>(next->first - it->first);
        maximum = std::max(maximum, count);
        // Uses the maximum so far, not the count: two lines at 1, one at 3, one at 1 give 2 + 3 +
        // 3 = 8, average 2.
        sum += span * static_cast<double>(maximum);
        lines += span;
    }
    DensityResult result;
    result.maximum = static_cast<int>(std::min<std::int64_t>(maximum, std::numeric_limits<int>::max()));
    result.average = lines == 0 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(sum / lines);
    return result;
}

}  // namespace pathwork
