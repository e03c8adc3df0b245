#include "flow/paths/path_store.h"

#include <algorithm>

namespace pathwork {

std::uint32_t PathStore::AddNode(std::uint32_t edge, std::uint32_t parent) {
    treeNodes.push_back(TreeNode{edge, parent});
    return static_cast<std::uint32_t>(treeNodes.size() - 1);
}

void PathStore::AddPath(std::uint32_t last, int nodeCount) {
    pathEnds.push_back(last);
    nodeCounts.push_back(nodeCount);
}

std::vector<std::uint32_t> PathStore::PathEdges(int key) const {
    std::vector<std::uint32_t> edges;
    if (!HasPath(key)) return edges;
    edges.reserve(static_cast<std::size_t>(nodeCounts[static_cast<std::size_t>(key)]));
    for (std::uint32_t at = pathEnds[static_cast<std::size_t>(key)]; at != kNoParent; at = treeNodes[at].parent) {
        edges.push_back(treeNodes[at].edge);
    }
    std::reverse(edges.begin(), edges.end());
    return edges;
}

FlowPath PathStore::Path(int key) const {
    FlowPath path;
    for (std::uint32_t edge : PathEdges(key)) path.push_back(graph->MakeDstNode(edge));
    return path;
}

// A tree node other than a path's first stands for the pair (parent, node) in every path
// stored below it; children are made after their parents, so one backward sweep counts
// the paths below each node.
DensityResult PathStore::Density() const {
    std::vector<std::int64_t> pathsBelow(treeNodes.size(), 0);
    for (std::uint32_t end : pathEnds) pathsBelow[end] += 1;
    LineDensity density;
    for (std::size_t i = treeNodes.size(); i-- > 0;) {
        const TreeNode& node = treeNodes[i];
        if (node.parent == kNoParent) continue;
        pathsBelow[node.parent] += pathsBelow[i];
        const PathEdge& next = graph->Edge(node.edge);
        density.AddPair(graph->Edge(treeNodes[node.parent].edge).line, next.line, next.linkCode, pathsBelow[i]);
    }
    return density.Result();
}

std::size_t PathStore::StoredBytes() const {
    return treeNodes.capacity() * sizeof(TreeNode) + pathEnds.capacity() * sizeof(std::uint32_t) +
           nodeCounts.capacity() * sizeof(int);
}

}  // namespace pathwork
