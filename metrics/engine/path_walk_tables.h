#pragma once
// What the graph walks of one function leave behind: the nodes they expanded and the
// edges they met, sorted into the tables the complexity and knot figures are taken from.
#include <map>
#include <set>
#include <utility>

// The flow object's two node maps: the graph the paths are enumerated on, and the
// essential graph.
inline constexpr int kFlowNodeMap = 0;
inline constexpr int kEssentialNodeMap = 1;
// The flow object's block tree mode whose graph goes into the second node map.
inline constexpr int kEssentialTreeMode = 1;
// Link codes of a successor: it continues its node's basic block, or it is a jump
// (a decision branch, a jump statement or a back edge).
inline constexpr int kBlockLinkCode = 2;
inline constexpr int kJumpLinkCode = 3;

struct PathWalkTables {
    int pathCount = 0;                   // the flow object's stored paths
    int nodeCount = 0;                   // the flow object's node count
    std::map<int, int> visited;          // each expanded node line, mapped to itself
    std::map<int, int> successorCounts;  // each expanded node line -> successors it had
    std::set<std::pair<int, int>> edges;  // (node, successor), one entry per distinct edge
    std::map<int, int> blocks;           // node -> first successor in line order with link code 2
    std::multimap<int, int> jumps;       // (node, successor) for each edge whose link code is not 2
    std::multimap<int, int> essentialJumps;  // (node, successor) of the essential graph with link code 3

    // The expanded nodes that have successors: the nodes of the graph that the walk
    // reached. A line expanded without successors is a virtual exit or the end line,
    // which the flow object's graph holds no node for.
    int ReachedGraphNodes() const;
};
