/*
 * Turns line-keyed nodes into a compact graph in which nodes and edges are plain indices. Every
 * line gets a dense number on first sight, and each node's successors form one unbroken range of
 * the edge list, in their given order. The start is an extra edge appended after these ranges. The
 * walks rely on this layout, and a backward search over it tells them which nodes can still lead
 * to a goal.
 */
#include "flow/paths/path_graph.h"

namespace pathwork {

std::uint32_t PathGraph::IndexOf(int line) {
    auto [it, added] = indexOfLine.try_emplace(line, static_cast<std::uint32_t>(nodes.size()));
    // A new node starts without edges, so a line that appears only as a target stays an end node.
    // The push may move the vector, so references into it do not survive this call.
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
    // Numbers the mapped lines first, in map order; targets missing from the map get the numbers
    // after them.
    for (const auto& [line, node] : nodeMap) IndexOf(line);
    for (const auto& [line, node] : nodeMap) {
        const std::size_t first = edges.size();
        for (const DstNode& dst : node.dstNodes) {
            edges.push_back(PathEdge{IndexOf(dst.line), dst.line, dst.linkCode, dst.nodeType});
        }
        AddSuccessors(line, first);
    }
    // Appended last so that it falls in no node's range and never counts as a successor.
    edges.push_back(PathEdge{IndexOf(startLine), startLine, 3, -1});
}

// Edges from one line must stand together, because a later run from the same line would replace
// its range. Edges from 10, 10 and 12 give the ranges 0 to 1 and 2 to 2.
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
}

// Looks the line up without adding it, unlike IndexOf.
std::uint32_t PathGraph::Find(int line) const {
    auto found = indexOfLine.find(line);
    return found == indexOfLine.end() ? kNoNode : found->second;
}

bool PathGraph::Leads(std::uint32_t from, std::uint32_t to) const {
    const PathGraphNode& node = nodes[from];
    for (std::uint32_t k = 0; k < node.edgeCount; ++k) {
        if (edges[node.firstEdge + k].target == to) return true;
    }
    return false;
}

// Searches backward from all goals at once, so the cost grows with nodes plus edges and not with
// the number of paths.
std::vector<char> NodesReaching(const PathGraph& graph, const std::function<bool(const PathGraphNode&)>& isGoal) {
    const std::size_t count = graph.NodeCount();
    // The predecessors of every node, as one list in node order.
    std::vector<std::uint32_t> firstPredecessor(count + 1, 0);
    // Counts go one slot too far so that the running sum turns them into start offsets. For edges
    // 0 to 1, 0 to 2 and 1 to 2 the counts 0, 0, 1, 2 become 0, 0, 1, 3, and node 2 owns slots 1
    // and 2.
    for (std::uint32_t n = 0; n < count; ++n) {
        const PathGraphNode& node = graph.Node(n);
        for (std::uint32_t k = 0; k < node.edgeCount; ++k) ++firstPredecessor[graph.Edge(node.firstEdge + k).target + 1];
    }
    for (std::size_t n = 0; n < count; ++n) firstPredecessor[n + 1] += firstPredecessor[n];
    std::vector<std::uint32_t> predecessors(firstPredecessor[count]);
    // A separate copy serves as the write positions, because the search still needs the original
    // offsets.
    std::vector<std::uint32_t> filled(firstPredecessor.begin(), firstPredecessor.end() - 1);
    for (std::uint32_t n = 0; n < count; ++n) {
        const PathGraphNode& node = graph.Node(n);
        for (std::uint32_t k = 0; k < node.edgeCount; ++k) {
            predecessors[filled[graph.Edge(node.firstEdge + k).target]++] = n;
        }
    }
    std::vector<char> reaching(count, 0);
    std::vector<std::uint32_t> pending;
    for (std::uint32_t n = 0; n < count; ++n) {
        if (isGoal(graph.Node(n))) {
            // A goal counts as reaching itself, even with no edges.
            reaching[n] = 1;
            pending.push_back(n);
        }
    }
    while (!pending.empty()) {
        const std::uint32_t n = pending.back();
        pending.pop_back();
        for (std::uint32_t k = firstPredecessor[n]; k < firstPredecessor[n + 1]; ++k) {
            const std::uint32_t before = predecessors[k];
            // Marking before pushing puts each node on the list at most once, so cycles cannot
            // keep the search going.
            if (reaching[before]) continue;
            reaching[before] = 1;
            pending.push_back(before);
        }
    }
    return reaching;
}

DstNode PathGraph::MakeDstNode(std::uint32_t edge) const {
    DstNode node;
    node.line = edges[edge].line;
    node.linkCode = edges[edge].linkCode;
    node.nodeType = edges[edge].nodeType;
    return node;
}

}  // namespace pathwork
