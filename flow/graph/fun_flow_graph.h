#pragma once
// CFunFlowGraph: the analysis builder. It builds one function's block tree and control-flow
// graph from the function's slice, for the path enumerations of CControlFlow, which then
// takes a copy of its node map. One builder serves one build of one function.
//
// Calling order: SetFunctionInfo, SetNameMap, SetBaseData, BuildBlockTree, GetFunPathGraph,
// GetNodeMap. The build runs with every kind of block (build mode 3); SetBuildMode stores a
// mode that no build reads, as callers set it only after the build.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flow/file_tables.h"
#include "flow/graph/block_data.h"
#include "flow/graph/block_node.h"
#include "flow/graph/block_tree.h"
#include "flow/graph/flow_node.h"

class CBaseData;

class CFunFlowGraph {
public:
    CFunFlowGraph() = default;

    // The file's function table, shared read-only.
    void SetNameMap(std::shared_ptr<const pathwork::FunctionTable> functions);
    void SetFunctionInfo(FunctionInfo info) { functionInfo = std::move(info); }
    // The slice is borrowed: it must outlive the build.
    void SetBaseData(const CBaseData* slice) { baseData = slice; }
    void SetBuildMode(int mode) { buildMode = mode; }

    // The block tree of the function with this id (0: of every function).
    void BuildBlockTree(int id);
    // Empties the node map and builds the graph of the function with this id from the tree.
    void GetFunPathGraph(int id);
    NodeMap GetNodeMap() const { return nodeMap; }

    // The type of the son beginning at the line among the sons of the block starting at
    // ownerStart; -1 when none begins there, and for an if, while, for or do.
    int GetBlockTypeByBeginLine(int line, int ownerStart) const { return rootBlock.TypeByBeginLine(line, ownerStart); }
    // The block of this type beginning at the line; type 0 when there is none.
    BlockData GetBlockInfoByBeginLine(int line, int type) const;
    // The sons of the node starting at the line, keyed by begin line.
    std::map<int, BlockNode> GetOrderedBlockList(int line) const;
    // The first node in pre-order starting at the line, with its subtree; begin line 0 when
    // none.
    BlockNode GetBlockNodeByStartLine(int line) const;

    // What the last build skipped or stopped at.
    const std::vector<std::string>& Notes() const { return notes; }
    const pathwork::BlockTree& Tree() const { return rootBlock; }

private:
    pathwork::BlockTree rootBlock{};
    NodeMap nodeMap{};
    std::shared_ptr<const pathwork::FunctionTable> functionMap = std::make_shared<const pathwork::FunctionTable>();
    FunctionInfo functionInfo{};
    const CBaseData* baseData = nullptr;
    int buildMode = 3;
    std::vector<std::string> notes{};
};
