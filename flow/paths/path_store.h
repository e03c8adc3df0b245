#pragma once
// PathStore: the paths an enumeration stored, as a prefix tree of the walk. Paths that
// share their beginning share its tree nodes; a tree node holds only the successor entry
// (an edge number of the path graph) and its parent, so each node costs 8 bytes once for
// every path through it. A path is keyed by the order in which it was stored (0, 1, ...);
// DstNodes are made whole only when a path is handed out.
#include <cstdint>
#include <memory>
#include <vector>

#include "flow/graph/flow_node.h"
#include "flow/paths/line_density.h"
#include "flow/paths/path_graph.h"

namespace pathwork {

class PathStore {
public:
    static constexpr std::uint32_t kNoParent = UINT32_MAX;

    PathStore() = default;
    // An empty store for paths over this graph.
    explicit PathStore(std::shared_ptr<const PathGraph> graph) : graph(std::move(graph)) {}

    // A tree node for the edge below `parent` (kNoParent for a path's first node).
    std::uint32_t AddNode(std::uint32_t edge, std::uint32_t parent);
    // Stores the path that ends at tree node `last` and has `nodeCount` nodes.
    void AddPath(std::uint32_t last, int nodeCount);

    int PathCount() const { return static_cast<int>(pathEnds.size()); }
    bool HasPath(int key) const { return key >= 0 && key < PathCount(); }
    const std::vector<int>& NodeCounts() const { return nodeCounts; }
    // The path's nodes from the start node on; empty for an unknown key.
    FlowPath Path(int key) const;
    // The successor entries (edge numbers) of the path in order; empty for an unknown key.
    std::vector<std::uint32_t> PathEdges(int key) const;
    const PathGraph& Graph() const { return *graph; }
    bool HasGraph() const { return graph != nullptr; }
    // Line density over every stored path.
    DensityResult Density() const;
    // Bytes held by the tree and the path lists (the graph not counted).
    std::size_t StoredBytes() const;
    std::size_t TreeNodeCount() const { return treeNodes.size(); }
    // Whether a bound of the walk (the stored paths' cap, the step budget) cut it short, so
    // that the stored paths are not all the walk would have found under its path limit.
    bool Cut() const { return cut; }
    void MarkCut() { cut = true; }

private:
    struct TreeNode {
        std::uint32_t edge;
        std::uint32_t parent;
    };

    std::shared_ptr<const PathGraph> graph;
    std::vector<TreeNode> treeNodes;
    std::vector<std::uint32_t> pathEnds;
    std::vector<int> nodeCounts;
    bool cut = false;
};

}  // namespace pathwork
