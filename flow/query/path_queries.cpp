// Small questions over a stored path: whether it assigns a variable, and where a line
// stands in a node list.
#include <algorithm>

#include "flow/control_flow.h"
#include "flow/flow_state.h"

namespace {

// Whether an assignment of the table on one of the lines [first, end) assigns the variable.
bool AssignsOnLines(const std::multimap<int, VarUseData>& assignments, long long first, long long end,
                    int variableId) {
    if (first >= end || first > INT32_MAX) return false;
    auto it = assignments.lower_bound(static_cast<int>(first));
    for (; it != assignments.end() && it->first < end; ++it) {
        if (it->second.varId == variableId) return true;
    }
    return false;
}

}  // namespace

bool CControlFlow::IfPathHaveSpecVarAssign(int line, int key, int, int variableId) {
    const pathwork::FlowState& s = *state;
    const std::vector<std::uint32_t> edges = s.paths.PathEdges(key);
    const pathwork::PathGraph* graph = edges.empty() ? nullptr : &s.paths.Graph();
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int current = graph->Edge(edges[i]).line;
        const pathwork::PathEdge& next = graph->Edge(edges[i + 1]);
        if (AssignsOnLines(s.assignments, current, static_cast<long long>(current) + 1, variableId)) return true;
        if (next.linkCode != 2) continue;
        const long long end = std::min<long long>(next.line, line);
        if (AssignsOnLines(s.assignments, static_cast<long long>(current) + 1, end, variableId)) return true;
    }
    return false;
}

int CControlFlow::GetNodeIndexByLine(FlowPath nodes, int line) {
    auto found = std::find_if(nodes.begin(), nodes.end(), [line](const DstNode& node) { return node.line == line; });
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}
