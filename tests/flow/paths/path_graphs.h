#pragma once
// Hand-made node maps for the path tests: edge lists, chains and ladders of ifs.
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "flow/graph/flow_node.h"
#include "flow/paths/path_graph.h"
#include "model/loader/result_tables.h"

namespace path_testing {

struct Edge {
    int from = 0;
    int to = 0;
    int linkCode = 2;
    int nodeType = -1;
};

// The node map with these edges, each appended to its from line's successors in order.
inline NodeMap Graph(std::initializer_list<Edge> edges) {
    NodeMap map;
    for (const Edge& edge : edges) {
        SrcNode& node = map[edge.from];
        node.line = edge.from;
        DstNode dst;
        dst.line = edge.to;
        dst.linkCode = edge.linkCode;
        dst.nodeType = edge.nodeType;
        node.dstNodes.push_back(dst);
    }
    return map;
}

inline void AddEdge(NodeMap& map, int from, int to, int linkCode) {
    SrcNode& node = map[from];
    node.line = from;
    DstNode dst;
    dst.line = to;
    dst.linkCode = linkCode;
    dst.nodeType = -1;
    node.dstNodes.push_back(dst);
}

// Lines 1 .. count, each linked to the next; the last one has no successor.
inline std::vector<pathwork::LineEdge> ChainEdges(int count) {
    std::vector<pathwork::LineEdge> edges;
    for (int line = 1; line < count; ++line) edges.push_back({line, line + 1, 2, -1});
    return edges;
}

// `ifs` ifs without else in a row: 2^ifs paths from line 1 to the end line 10 * ifs + 1.
inline std::vector<pathwork::LineEdge> LadderEdges(int ifs) {
    std::vector<pathwork::LineEdge> edges;
    for (int i = 0; i < ifs; ++i) {
        const int condition = 10 * i + 1;
        edges.push_back({condition, condition + 1, 2, -1});
        edges.push_back({condition, condition + 10, 3, -1});
        edges.push_back({condition + 1, condition + 10, 2, -1});
    }
    return edges;
}

inline NodeMap Ladder(int ifs) {
    NodeMap map;
    for (const pathwork::LineEdge& edge : LadderEdges(ifs)) AddEdge(map, edge.from, edge.to, edge.linkCode);
    return map;
}

// A graph of `nodes` lines with forward edges, back edges and exits, reproducible from
// the seed: every kind of successor the walk rules treat differently.
inline NodeMap RandomGraph(unsigned seed, int nodes) {
    std::mt19937 random(seed);
    NodeMap map;
    for (int line = 1; line <= nodes; ++line) {
        const int successors = static_cast<int>(random() % 4);
        for (int k = 0; k < successors; ++k) {
            const unsigned pick = random() % 10;
            int to = line + 1 + static_cast<int>(random() % 3);
            if (pick < 2) to = 1 + static_cast<int>(random() % static_cast<unsigned>(line));  // back edge
            if (pick == 2) to = -line;                                                        // virtual exit
            AddEdge(map, line, to, random() % 2 ? 2 : 3);
        }
    }
    return map;
}

inline std::shared_ptr<const pathwork::PathGraph> Shared(const NodeMap& map, int start) {
    return std::make_shared<const pathwork::PathGraph>(map, start);
}

// The edges of every node that the smallest line reaches, as the loader reads them from .flo.
inline std::map<int, FlowNodeEdges> Reachable(const NodeMap& graph) {
    std::map<int, FlowNodeEdges> nodes;
    if (graph.empty()) return nodes;
    std::vector<int> pending = {graph.begin()->first};
    std::set<int> seen = {graph.begin()->first};
    while (!pending.empty()) {
        const int line = pending.back();
        pending.pop_back();
        auto found = graph.find(line);
        if (found == graph.end() || found->second.dstNodes.empty()) continue;
        FlowNodeEdges& edges = nodes[line];
        edges.fromLine = line;
        for (const DstNode& dst : found->second.dstNodes) {
            edges.toLines.push_back(dst.line);
            edges.toCodes.push_back(dst.linkCode);
            if (seen.insert(dst.line).second) pending.push_back(dst.line);
        }
    }
    return nodes;
}

}  // namespace path_testing
