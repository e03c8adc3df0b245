// The path and graph figures of one function, and the graph walks that collect its edges.
// The flow object builds the graph and enumerates the paths; the engine reads the path
// node counts back through the scratch file fun_node.dat and asks the flow object for the
// successors of each node it expands.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/paths/aux_path.h"
#include "metrics/engine/fun_metric_engine.h"
#include "metrics/engine/scratch_files.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"

int PathWalkTables::ReachedGraphNodes() const {
    return static_cast<int>(std::count_if(successorCounts.begin(), successorCounts.end(),
                                          [](const auto& entry) { return entry.second > 0; }));
}

std::string CFunMetricEngine::AuxBasePath() const { return GetAuxFilePath(rootFolder, sourcePath, outputFolder); }

CFunMetricEngine::Successors CFunMetricEngine::ExpandNode(int node, int which) {
    walkTables.visited.emplace(node, node);
    Successors successors = flow->GetSuccessorMap(node, which, successorFile);
    walkTables.successorCounts[node] = static_cast<int>(successors.size());
    return successors;
}

// Depth first with an explicit stack: a node's successors are taken in ascending line
// order, and each one is expanded before the next is looked at, so the flow object is
// asked in the order a recursive walk would ask it; the depth of the graph is no limit.
void CFunMetricEngine::WalkGraph(int origin, int which, EdgeVisitor onEdge) {
    // A frame holds its node's successors by value and the position of the next one, so
    // that a frame stays valid when the stack grows.
    struct Frame {
        int node;
        std::vector<std::pair<int, int>> successors;  // (line, link code), ascending lines
        std::size_t next = 0;
    };
    auto expand = [this, which](int node) {
        const Successors successors = ExpandNode(node, which);
        return Frame{node, {successors.begin(), successors.end()}, 0};
    };
    if (walkTables.visited.count(origin) != 0) return;
    std::vector<Frame> stack;
    stack.push_back(expand(origin));
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.successors.size()) {
            stack.pop_back();
            continue;
        }
        const auto [successor, linkCode] = top.successors[top.next++];
        const int node = top.node;
        // Looked up as a pair: a switch's node has an edge per case.
        const bool isNew = walkTables.edges.emplace(node, successor).second;
        (this->*onEdge)(node, successor, linkCode, isNew);
        if (walkTables.visited.count(successor) == 0) stack.push_back(expand(successor));
    }
}

void CFunMetricEngine::RecordFlowEdge(int node, int successor, int linkCode, bool isNew) {
    if (linkCode == kBlockLinkCode) {
        walkTables.blocks.emplace(node, successor);
    } else if (isNew) {
        walkTables.jumps.emplace(node, successor);
    }
}

int CFunMetricEngine::WalkFlowGraph(int nodeLine) {
    successorFile = SuccessorFilePath(AuxBasePath());
    WalkGraph(nodeLine, kFlowNodeMap, &CFunMetricEngine::RecordFlowEdge);
    return 1;
}

void CFunMetricEngine::ReadBlockFigures(FunPathInfo& info) const {
    int blocks = static_cast<int>(walkTables.blocks.size());
    long long lengthSum = 0;
    for (const auto& [node, successor] : walkTables.blocks) {
        // A block that runs into a virtual exit is no basic block.
        if (successor < 1) {
            --blocks;
            continue;
        }
        const int length = successor - node + 1;
        lengthSum += length;
        info.longestBlock = std::max(info.longestBlock, length);
    }
    info.basicBlockCount = blocks;
    if (blocks != 0) info.averageBlockLength = static_cast<float>(static_cast<double>(lengthSum) / blocks);
}

void CFunMetricEngine::ReadPathFigures(const std::map<int, int>& pathNodes, FunPathInfo& info) {
    long long nodeSum = 0;
    int looked = 0;
    int longest = 0;
    for (int k = 1; k <= walkTables.pathCount; ++k) {
        auto found = pathNodes.find(k);
        if (found != pathNodes.end()) {
            if (found->second == -1) break;
            nodeSum += found->second;
            longest = std::max(longest, found->second);
        }
        ++looked;
    }
    info.pathCount = walkTables.pathCount;
    if (looked != 0) info.averagePathSpan = static_cast<float>(static_cast<double>(nodeSum) / looked);
    info.longestPath = longest;
    int densityCount = 0;
    const float density = flow->GetFunLinePathAverageDensity(&densityCount);
    // Without a path of two nodes the density is 0 / 0; the file holds numbers only.
    info.averagePathDensity = std::isfinite(density) ? density : 0.0f;
    info.densityCount = densityCount;
}

FunPathInfo CFunMetricEngine::GetPathInfo(int functionId) {
    FunPathInfo info;
    walkTables = PathWalkTables{};
    // A folder project keeps its intermediate files below the root's own folder, so the
    // output folder's auxfiles may not exist yet; and a stale fun_node.dat must never be
    // read as this function's paths.
    platform::CreateFolders(FunNodeFolder(outputFolder));
    flow->SetMaxPathCount(pathLimit);
    walkTables.pathCount = flow->GetAllFunPath(rootFolder.c_str(), sourcePath.c_str(), outputFolder.c_str(),
                                               functionId, 0);
    walkTables.nodeCount = flow->GetFunNodeCount();
    const std::string funNodeBase = FunNodeFileBase(outputFolder);
    RemoveFunNodeFile(outputFolder);
    flow->GetPathNodeCount(functionId);
    CFlowDataLoader loader;
    loader.LoadFunNodeFile(funNodeBase);
    const std::map<int, int> pathNodes = loader.GetFunNodeMap();
    if (walkTables.nodeCount <= 0) return info;

    WalkFlowGraph(flow->GetFunFlowOriginLine(kFlowNodeMap));
    ReadBlockFigures(info);
    // A path count the enumeration's own bounds cut is no more complete than one the path
    // limit cut: both leave the path figures 0.
    if (walkTables.pathCount < pathLimit && !flow->GetIfPathWalkCut()) ReadPathFigures(pathNodes, info);
    info.nodeCount = walkTables.nodeCount;
    return info;
}

void CFunMetricEngine::RecordEssentialEdge(int node, int successor, int linkCode, bool /*isNew*/) {
    if (linkCode == kJumpLinkCode) walkTables.essentialJumps.emplace(node, successor);
}

int CFunMetricEngine::WalkEssentialGraph(int nodeLine) {
    successorFile = SuccessorFilePath(AuxBasePath());
    WalkGraph(nodeLine, kEssentialNodeMap, &CFunMetricEngine::RecordEssentialEdge);
    return 1;
}
