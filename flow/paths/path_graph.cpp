#include "flow/paths/path_graph.h"

namespace pathwork {

std::uint32_t PathGraph::IndexOf(int line) {
    auto [it, added] = indexOfLine.try_emplace(line, static_cast<std::uint32_t>(nodes.size()));
    if (added) nodes.push_back(PathGraphNode{line, 0, 0});
    return it->second;
}

// The edges from firstEdge on are the successors of `from`.
void PathGraph::AddSuccessors(int from, std::size_t firstEdge) {
    PathGraphNode& node = nodes[IndexOf(from)];
    node.firstEdge = static_cast<std::uint32_t>(firstEdge);
    node.edgeCount = static_cast<std::uint32_t>(edges.size() - firstEdge);
}

PathGraph::PathGraph(const NodeMap& nodeMap, int startLine) {
    indexOfLine.reserve(nodeMap.size() * 2 + 1);
    for (const auto& [line, node] : nodeMap) IndexOf(line);
    for (const auto& [line, node] : nodeMap) {
        const std::size_t first = edges.size();
        for (const DstNode& dst : node.dstNodes) {
            edges.push_back(PathEdge{IndexOf(dst.line), dst.line, dst.linkCode, dst.nodeType});
        }
        AddSuccessors(line, first);
    }
    edges.push_back(PathEdge{IndexOf(startLine), startLine, 3, -1});
    indexOfLine = {};
}

PathGraph::PathGraph(const std::vector<LineEdge>& lineEdges, int startLine) {
    std::size_t at = 0;
    while (at < lineEdges.size()) {
        const int from = lineEdges[at].from;
        IndexOf(from);
        const std::size_t first = edges.size();
        for (; at < lineEdges.size() && lineEdges[at].from == from; ++at) {
            const LineEdge& edge = lineEdges[at];
            edges.push_back(PathEdge{IndexOf(edge.to), edge.to, edge.linkCode, edge.nodeType});
        }
        AddSuccessors(from, first);
    }
    edges.push_back(PathEdge{IndexOf(startLine), startLine, 3, -1});
    indexOfLine = {};
}

DstNode PathGraph::MakeDstNode(std::uint32_t edge) const {
    DstNode node;
    node.line = edges[edge].line;
    node.linkCode = edges[edge].linkCode;
    node.nodeType = edges[edge].nodeType;
    return node;
}

}  // namespace pathwork
