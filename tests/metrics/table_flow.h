#pragma once
// TableFlow: a flow object for the metrics tests, driven by tables instead of intermediate
// files. Each function id has a graph given as an edge list (successors with link codes,
// in list order), the node count of each stored path and a density. The object answers as
// pathwork's flow object does, and writes fun_node.dat and temp_data.txt byte for byte as
// pathwork writes them, where pathwork writes them, so that the engine's walk and readers
// run on graphs chosen for each case.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/aux_path.h"
#include "metrics/flow_seam/flow_queries.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace metrics_test {

struct FakeEdge {
    int to = 0;
    int linkCode = 2;
};

// A node map: line -> successors in list order.
using FakeNodeMap = std::map<int, std::vector<FakeEdge>>;

struct FakeGraph {
    FakeNodeMap nodes;                // the node map that the path enumeration builds
    FakeNodeMap essentialNodes;       // the graph of the essential-mode block tree
    std::vector<int> pathNodeCounts;  // node count of every path the enumeration finds
    float density = 0;
    int densityCount = 0;
    bool walkCut = false;             // a bound of the enumeration's own cut it short
};

// Lines first .. first + count - 1, each linked to the next with link code 2, the last
// one to the virtual exit -1.
inline FakeGraph ChainGraph(int first, int count) {
    FakeGraph graph;
    for (int line = first; line < first + count; ++line) {
        const bool last = line == first + count - 1;
        graph.nodes[line] = {FakeEdge{last ? -1 : line + 1, 2}};
    }
    return graph;
}

// What the flow object was asked, in order.
struct FlowCall {
    std::string operation;
    int a = 0;
    int b = 0;

    bool operator==(const FlowCall&) const = default;
};

class TableFlow : public FlowQueries {
public:
    explicit TableFlow(std::map<int, FakeGraph> graphs = {}) : graphs(std::move(graphs)) {}

    std::unique_ptr<FlowQueries> Clone() const override { return std::make_unique<TableFlow>(*this); }

    void Init() override { calls.push_back({"Init"}); }
    void SetMaxPathCount(int limit) override { maxPathCount = limit; }

    int GetAllFunPath(const char* root, const char* source, const char* folder, int functionId, int) override {
        calls.push_back({"GetAllFunPath", functionId});
        rootFolder = root;
        sourcePath = source;
        outputFolder = folder;
        current = Graph(functionId);
        nodeMap = current.nodes;
        const auto stored = std::min<std::size_t>(current.pathNodeCounts.size(),
                                                  static_cast<std::size_t>(std::max(maxPathCount, 0)));
        storedPaths.assign(current.pathNodeCounts.begin(), current.pathNodeCounts.begin() + stored);
        return static_cast<int>(storedPaths.size());
    }

    bool GetIfPathWalkCut() override { return current.walkCut; }
    int GetFunNodeCount() override { return static_cast<int>(nodeMap.size()); }

    // output folder + /auxfiles/fun_node.dat, "%6s%6d%6d%6d" lines joined by "\n".
    int GetPathNodeCount(int functionId) override {
        calls.push_back({"GetPathNodeCount", functionId});
        std::string text;
        char line[64];
        for (std::size_t k = 0; k < storedPaths.size(); ++k) {
            std::snprintf(line, sizeof line, k == 0 ? "%6s%6d%6d%6d" : "\n%6s%6d%6d%6d", "000", functionId,
                          static_cast<int>(k + 1), storedPaths[k]);
            text += line;
        }
        if (funNodeText) text = *funNodeText;
        if (writeFunNode) platform::WriteFile(platform::JoinPath(outputFolder, "auxfiles/fun_node.dat"), text);
        return static_cast<int>(storedPaths.size());
    }

    int GetFunFlowOriginLine(int which) override {
        const FakeNodeMap& map = which == 0 ? nodeMap : secondNodeMap;
        if (map.empty()) return -1;
        for (const auto& [line, successors] : map) {
            if (line > 0) return line;
        }
        return map.rbegin()->first;
    }

    // temp_data.txt in the folder of the aux base path, "%6d%6d" lines joined by "\n".
    int GetDstNodes(int nodeLine, int which) override {
        calls.push_back({"GetDstNodes", nodeLine, which});
        const std::string auxBase = GetAuxFilePath(rootFolder, sourcePath, outputFolder);
        const std::size_t slash = auxBase.rfind('/');
        if (slash == std::string::npos || slash == 0) return 0;
        const std::string path = auxBase.substr(0, slash) + "/temp_data.txt";
        const FakeNodeMap& map = which == 0 ? nodeMap : secondNodeMap;
        auto found = map.find(nodeLine);
        std::string text;
        int count = 0;
        if (found != map.end()) {
            char line[64];
            for (const FakeEdge& edge : found->second) {
                std::snprintf(line, sizeof line, count == 0 ? "%6d%6d" : "\n%6d%6d", edge.to, edge.linkCode);
                text += line;
                ++count;
            }
        }
        if (auto raw = successorText.find(nodeLine); raw != successorText.end()) text = raw->second;
        if (!platform::WriteFile(path, text)) return 0;
        return count;
    }

    float GetFunLinePathAverageDensity(int* out) override {
        *out = current.densityCount;
        return current.density;
    }

    void BuildBlockTree(int functionId, int mode) override { calls.push_back({"BuildBlockTree", functionId, mode}); }

    // The second node map is emptied first, and filled only from the mode's tree.
    void GetFunPathGraph(int functionId, int mode) override {
        calls.push_back({"GetFunPathGraph", functionId, mode});
        FakeNodeMap& map = mode == 0 ? nodeMap : secondNodeMap;
        map = mode == 0 ? Graph(functionId).nodes : Graph(functionId).essentialNodes;
    }

    // ---- Knobs -------------------------------------------------------------------------
    bool writeFunNode = true;                     // false: fun_node.dat cannot be created
    std::optional<std::string> funNodeText;       // written in place of the path lines
    std::map<int, std::string> successorText;     // node -> text written in place of its lines

    // ---- What the engine asked ------------------------------------------------------------
    std::vector<FlowCall> calls;
    int maxPathCount = 3000;

    int CallCount(const std::string& operation) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const FlowCall& call) { return call.operation == operation; }));
    }

private:
    FakeGraph Graph(int functionId) const {
        auto found = graphs.find(functionId);
        return found != graphs.end() ? found->second : FakeGraph{};
    }

    std::map<int, FakeGraph> graphs;
    FakeGraph current;
    FakeNodeMap nodeMap;
    FakeNodeMap secondNodeMap;
    std::vector<int> storedPaths;
    std::string rootFolder;
    std::string sourcePath;
    std::string outputFolder;
};

}  // namespace metrics_test
