// The node and path queries that the metric engine and the rule engine read after an
// enumeration, and their two files.
#include <algorithm>
#include <vector>

#include "core/paths/aux_path.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/graph/block_records.h"
#include "flow/paths/record_text.h"
#include "platform/files.h"
#include "platform/paths.h"

int CControlFlow::GetFunFlowOriginLine(int which) {
    const NodeMap& map = which == 0 ? state->nodeMap : state->query.secondNodeMap;
    if (map.empty()) return -1;
    auto firstAbove = map.upper_bound(0);
    return firstAbove != map.end() ? firstAbove->first : map.rbegin()->first;
}

std::vector<DstNode> CControlFlow::GetDstNodeList(int nodeLine, int which) {
    const NodeMap& map = which == 0 ? state->nodeMap : state->query.secondNodeMap;
    const auto found = map.find(nodeLine);
    return found != map.end() ? found->second.dstNodes : std::vector<DstNode>{};
}

int CControlFlow::GetDstNodes(int nodeLine, int which) {
    const pathwork::FlowState& s = *state;
    const std::string auxBase = GetAuxFilePath(s.rootFolder, s.sourcePath, s.outputFolder);
    const std::size_t slash = auxBase.rfind('/');
    if (slash == std::string::npos || slash == 0) return 0;
    const std::string path = platform::JoinPath(auxBase.substr(0, slash), "temp_data.txt");
    const std::vector<DstNode> successors = GetDstNodeList(nodeLine, which);
    std::string text;
    for (const DstNode& dst : successors) {
        if (!text.empty()) text += '\n';
        text += pathwork::SixColumnRecord(nullptr, {dst.line, dst.linkCode});
    }
    if (!platform::ReplaceFile(path, text)) return 0;
    return static_cast<int>(successors.size());
}

int CControlFlow::GetPathNodeCount(int id) {
    const pathwork::PathStore& paths = state->paths;
    const std::string folder = platform::JoinPath(state->outputFolder, "auxfiles");
    std::string text;
    const std::vector<int>& nodeCounts = paths.NodeCounts();
    for (std::size_t k = 0; k < nodeCounts.size(); ++k) {
        if (k > 0) text += '\n';
        text += pathwork::SixColumnRecord("000", {id, static_cast<int>(k + 1), nodeCounts[k]});
    }
    if (platform::CreateFolders(folder)) platform::ReplaceFile(platform::JoinPath(folder, "fun_node.dat"), text);
    return paths.PathCount();
}

namespace {

bool IsLeavingStatement(int type) {
    return type == pathwork::kind::kReturn || type == pathwork::kind::kExit || type == pathwork::kind::kThrow;
}

// Whether the path's last edge is the way out of a block that closes on the function's last
// line ("} }"): the graph leads it to the exit node -END, where a return, an exit call or a
// throw on that line leads too. Control runs off the function there without a value, as it
// does at the end line of a function whose brace stands on a line of its own.
bool RunsOffSharedLastLine(const pathwork::FlowState& s, const std::vector<std::uint32_t>& edges) {
    const int endLine = s.currentFunction.endLine;
    const pathwork::PathGraph& graph = s.paths.Graph();
    const pathwork::PathEdge& last = graph.Edge(edges.back());
    if (endLine <= 0 || edges.size() < 2 || last.line != -endLine || IsLeavingStatement(last.nodeType)) return false;
    const auto from = s.nodeMap.find(graph.Edge(edges[edges.size() - 2]).line);
    return from != s.nodeMap.end() && !IsLeavingStatement(from->second.nodeType);
}

}  // namespace

bool CControlFlow::GetLackReturnPath(int key, int& count, int* lines) {
    const pathwork::PathStore& paths = state->paths;
    const std::vector<std::uint32_t> edges = paths.PathEdges(key);
    if (edges.empty()) return false;
    const pathwork::PathEdge& last = paths.Graph().Edge(edges.back());
    const bool offSharedLine = RunsOffSharedLastLine(*state, edges);
    if (!offSharedLine && (last.line <= 0 || last.nodeType == 3 || last.nodeType == 4 || last.nodeType == 6)) {
        return false;
    }
    const std::size_t capacity = lines ? static_cast<std::size_t>(std::max(count, 0)) : 0;
    for (std::size_t i = 0; i < std::min(capacity, edges.size()); ++i) lines[i] = paths.Graph().Edge(edges[i]).line;
    // The path ends on the function's last line, as it would with the brace on its own.
    if (offSharedLine && edges.size() <= capacity) lines[edges.size() - 1] = state->currentFunction.endLine;
    count = static_cast<int>(edges.size());
    return true;
}

float CControlFlow::GetFunLinePathAverageDensity(int* out) {
    const pathwork::DensityResult density = state->paths.Density();
    if (out) out[0] = density.maximum;
    return density.average;
}
