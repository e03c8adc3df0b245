// Cyclomatic and essential complexity and the knots of a function's jumps.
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

bool BeginsInside(int beginLine, int low, int high) { return beginLine > low && beginLine < high; }

// The sign of a - b as -1, 0 or 1.
int SignOfDifference(int a, int b) { return (a > b) - (a < b); }

// Whether (d, e) crosses (b, c): the product (d-b)(d-c)(e-b)(e-c) is negative. Taken from
// the signs, so that no product of line differences can overflow.
bool Crosses(int b, int c, int d, int e) {
    const int sign = SignOfDifference(d, b) * SignOfDifference(d, c) * SignOfDifference(e, b) * SignOfDifference(e, c);
    return sign < 0;
}

}  // namespace

int CFunMetricEngine::CountLogicalOps(const std::string& text) {
    return CountOccurrences(text, "&&") + CountOccurrences(text, "||");
}

int CFunMetricEngine::CountConditionOps(int low, int high) const {
    int count = 0;
    for (const IfData& record : tables.ifs) {
        if (BeginsInside(record.beginLine, low, high)) count += CountLogicalOps(record.condText);
    }
    for (const WhileData& record : tables.whiles) {
        if (BeginsInside(record.beginLine, low, high)) count += CountLogicalOps(record.condText);
    }
    for (const DoData& record : tables.dos) {
        if (BeginsInside(record.beginLine, low, high)) count += CountLogicalOps(record.condText);
    }
    for (const auto& [line, record] : tables.fors) {
        if (BeginsInside(record.beginLine, low, high)) count += CountLogicalOps(record.condText);
    }
    return count;
}

// The node count is that of the nodes the walk reached: code the graph does not reach
// (after a return, under a label no goto names) has nodes but no edge into it, and
// counting them would take the figure below 1.
int CFunMetricEngine::CyclomaticComplexity(int conditionOps) const {
    return static_cast<int>(walkTables.edges.size()) - walkTables.ReachedGraphNodes() + conditionOps + 1;
}

int CFunMetricEngine::CountKnots(std::multimap<int, int> jumps) {
    const std::vector<std::pair<int, int>> list(jumps.begin(), jumps.end());
    long long crossings = 0;
    for (const auto& [b, c] : list) {
        for (const auto& [d, e] : list) {
            if (Crosses(b, c, d, e)) ++crossings;
        }
    }
    // Every crossing pair is met in both orders.
    return static_cast<int>(crossings / 2);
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
