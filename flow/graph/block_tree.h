#pragma once
// BlockTree: a function's blocks and line statements arranged by the blocks that hold them.
// Every node with a given start line has the same sons (they are the records whose owner
// line is that start line), so each start line's son list is built once and shared: the
// tree is stored as nodes and son lists, and a node's subtree costs nothing to hand out.
// Node 0 is the root (start line 0); its sons are the function nodes.
//
// The lookups the graph walk uses come from an index of the nodes by start line (the first
// node in pre-order wins), not from subtree searches.
#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "flow/graph/block_node.h"

namespace pathwork {

struct TreeNode {
    int ownerLine = 0;
    int startLine = 0;
    int beginLine = 0;
    int endLine = 0;
    int type = 0;
    int sons = 0;  // son list id; 0 is the empty list
};

class BlockTree {
public:
    BlockTree();

    const TreeNode& Node(int node) const { return nodes[static_cast<std::size_t>(node)]; }
    const std::vector<int>& Sons(int node) const { return sonLists[static_cast<std::size_t>(Node(node).sons)]; }
    std::size_t NodeCount() const { return nodes.size(); }

    // The first node in pre-order whose start line is the line; -1 when none.
    int FindByStartLine(int line) const;
    // The sons of that node keyed by begin line (the first of equal begin lines stays);
    // empty when no node starts at the line.
    const std::map<int, int>& OrderedSons(int startLine) const;
    // The type of the son beginning at the line among the sons of the node starting at
    // ownerStart; -1 when none begins there, and -1 for an if, while, for or do.
    int TypeByBeginLine(int line, int ownerStart) const;
    // The node as a value with its whole subtree; at most `budget` nodes are copied (the
    // rest of the subtree is left out), so a tree whose shared son lists would unfold into
    // far more nodes than it stores stays bounded.
    BlockNode ToBlockNode(int node, std::size_t budget = 1000000) const;

    // ---- Building ----------------------------------------------------------------------
    int AddNode(const TreeNode& node);
    int AddSonList(std::vector<int> sons);
    bool EmptyList(int list) const { return sonLists[static_cast<std::size_t>(list)].empty(); }
    void SetRootSons(int list) { nodes[0].sons = list; }
    // Indexes the start lines once the tree is complete.
    void IndexStartLines();

private:
    std::vector<TreeNode> nodes;
    std::vector<std::vector<int>> sonLists;
    std::unordered_map<int, int> firstByStartLine;
    mutable std::unordered_map<int, std::map<int, int>> orderedSons;
};

}  // namespace pathwork
