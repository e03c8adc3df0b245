// Cyclomatic and essential complexity and the knots of a function's jumps.
#include <algorithm>
#include <string_view>
#include <vector>

#include "metrics/engine/fun_metric_engine.h"

namespace {

int CountOccurrences(std::string_view text, std::string_view pattern) {
    int count = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + 2)) {
        ++count;
    }
    return count;
}

}  // namespace

int CFunMetricEngine::CountLogicalOps(const std::string& text) {
    return CountOccurrences(text, "&&") + CountOccurrences(text, "||");
}

int CFunMetricEngine::CountConditionOps(int low, int high) const { return conditionOpsIndex.Between(low, high); }

// The node count is that of the nodes the walk reached: code the graph does not reach
// (after a return, under a label no goto names) has nodes but no edge into it, and
// counting them would take the figure below 1.
int CFunMetricEngine::CyclomaticComplexity(int conditionOps) const {
    return static_cast<int>(walkTables.edges.size()) - walkTables.ReachedGraphNodes() + conditionOps + 1;
}

// Two jumps cross when exactly one end of one lies strictly inside the other and the other
// end strictly outside it: with lo and hi the lower and higher line of each, when
// lo1 < lo2 < hi1 < hi2. So each crossing pair is counted once, at its jump of the higher
// lo, as the jumps of lower lo whose hi lies strictly inside it: the jumps go in order
// of lo into a count by hi, those of one lo after all of them were asked about.
int CFunMetricEngine::CountKnots(std::multimap<int, int> jumps) {
    std::vector<std::pair<int, int>> spans;  // (lo, hi)
    spans.reserve(jumps.size());
    std::vector<int> highs;
    for (const auto& [from, to] : jumps) {
        spans.emplace_back(std::min(from, to), std::max(from, to));
        highs.push_back(std::max(from, to));
    }
    std::sort(spans.begin(), spans.end());
    std::sort(highs.begin(), highs.end());
    highs.erase(std::unique(highs.begin(), highs.end()), highs.end());
    // A Fenwick tree over the ranks of the hi lines: how many jumps entered so far end at
    // or below a rank.
    std::vector<long long> tree(highs.size() + 1, 0);
    auto rankAbove = [&](int line) {  // hi lines at or below the line
        return static_cast<std::size_t>(std::upper_bound(highs.begin(), highs.end(), line) - highs.begin());
    };
    auto rankBelow = [&](int line) {  // hi lines below the line
        return static_cast<std::size_t>(std::lower_bound(highs.begin(), highs.end(), line) - highs.begin());
    };
    auto countUpTo = [&](std::size_t rank) {  // entered jumps with hi among the first `rank` lines
        long long count = 0;
        for (; rank > 0; rank -= rank & (~rank + 1)) count += tree[rank];
        return count;
    };
    long long crossings = 0;
    for (std::size_t first = 0; first < spans.size();) {
        std::size_t last = first;
        while (last < spans.size() && spans[last].first == spans[first].first) ++last;
        for (std::size_t i = first; i < last; ++i) {
            const auto [lo, hi] = spans[i];
            // Entered jumps with lo' < lo whose hi' lies strictly between lo and hi.
            const std::size_t above = rankAbove(lo);
            const std::size_t below = rankBelow(hi);
            if (below > above) crossings += countUpTo(below) - countUpTo(above);
        }
        for (std::size_t i = first; i < last; ++i) {
            for (std::size_t rank = rankBelow(spans[i].second) + 1; rank < tree.size(); rank += rank & (~rank + 1)) {
                ++tree[rank];
            }
        }
        first = last;
    }
    return static_cast<int>(crossings);
}

// The essential graph is the graph of the function's essential-mode block tree, which
// leaves out the structure that does not matter for it; pathwork builds it into its second
// node map. As for the cyclomatic figure, the node count is that of the nodes the walk
// reached.
int CFunMetricEngine::GetEssentialComplexity(int functionId) {
    walkTables.visited.clear();
    walkTables.successorCounts.clear();
    walkTables.edges.clear();
    flow->BuildBlockTree(functionId, kEssentialTreeMode);
    flow->GetFunPathGraph(functionId, kEssentialTreeMode);
    WalkEssentialGraph(flow->GetFunFlowOriginLine(kEssentialNodeMap));
    return static_cast<int>(walkTables.edges.size()) - walkTables.ReachedGraphNodes() + 1;
}
