#pragma once
// PathGraph: a node map in the form the path enumeration walks. Every line that the node
// map holds or that a successor names gets a dense index, so the walk keeps its on-path
// counts in a vector and a stored path needs only edge numbers. Built once per
// enumeration; stored paths keep it, so they outlive a later change of the node map, and
// readers of a stored path find the nodes by line (Find).
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "flow/graph/flow_node.h"

namespace pathwork {

// One successor entry as a path carries it: the target's index and the entry's fields.
struct PathEdge {
    std::uint32_t target = 0;
    int line = 0;
    int linkCode = 0;
    int nodeType = 0;
};

struct PathGraphNode {
    int line = 0;
    std::uint32_t firstEdge = 0;
    std::uint32_t edgeCount = 0;  // 0: an end node (no entry, or no successors)
};

// One edge of a hand-made graph.
struct LineEdge {
    int from = 0;
    int to = 0;
    int linkCode = 0;
    int nodeType = 0;
};

class PathGraph {
public:
    // The start node is a DstNode on `startLine` with link code 3 and node type -1; it has
    // the last edge number, which no successor list uses.
    PathGraph(const NodeMap& nodeMap, int startLine);
    // The same from an edge list in which the edges of one from line stand together, in
    // successor order (a graph too large to be held as a node map).
    PathGraph(const std::vector<LineEdge>& edges, int startLine);

    std::uint32_t StartEdge() const { return static_cast<std::uint32_t>(edges.size() - 1); }
    const PathEdge& Edge(std::uint32_t index) const { return edges[index]; }
    const PathGraphNode& Node(std::uint32_t index) const { return nodes[index]; }
    std::size_t NodeCount() const { return nodes.size(); }

    // The successor entry as a DstNode (texts and containers empty).
    DstNode MakeDstNode(std::uint32_t edge) const;

    static constexpr std::uint32_t kNoNode = UINT32_MAX;
    // The index of the line's node; kNoNode when the graph has none.
    std::uint32_t Find(int line) const;
    // Whether a successor entry of `from` leads to `to`.
    bool Leads(std::uint32_t from, std::uint32_t to) const;

private:
    std::uint32_t IndexOf(int line);
    void AddSuccessors(int from, std::size_t firstEdge);

    std::vector<PathGraphNode> nodes;
    std::unordered_map<int, std::uint32_t> indexOfLine;
    std::vector<PathEdge> edges;
};

// Marks every node from which a node that `isGoal` accepts can be reached, the node itself
// included: one backward pass over the edges. A walk that stores paths only on goal nodes
// loses nothing when it never enters an unmarked node, and saves the walk through every
// prefix that can end nowhere.
std::vector<char> NodesReaching(const PathGraph& graph, const std::function<bool(const PathGraphNode&)>& isGoal);

}  // namespace pathwork
