/*
 * Turns a function's slice into a block tree, then into a graph of line nodes. Both steps read the
 * slice through lookups made for that call and follow the analysis profile. The graph walk reads
 * the tree stored by the first step, so that step must run first.
 */
#include "flow/graph/fun_flow_graph.h"

#include <utility>

#include "flow/graph/block_records.h"
#include "flow/graph/block_tree_builder.h"
#include "flow/graph/graph_profile.h"
#include "flow/graph/graph_walk.h"
#include "flow/graph/slice_lookups.h"
#include "flow/slice/base_data.h"

void CFunFlowGraph::SetNameMap(std::shared_ptr<const pathwork::FunctionTable> functions) {
    // A null table becomes an empty one, because BuildBlockTree dereferences the pointer.
    functionMap = functions ? std::move(functions) : std::make_shared<const pathwork::FunctionTable>();
}

void CFunFlowGraph::BuildBlockTree(int id) {
    notes.clear();
    if (!baseData) {
        rootBlock = pathwork::BlockTree();
        return;
    }
    const pathwork::GraphProfile profile = pathwork::AnalysisProfile();
    const pathwork::SliceLookups lookups(*baseData);
    const pathwork::BlockRecordIndex records = pathwork::IndexSliceRecords(*baseData);
    pathwork::BlockTreeBuilder builder(records, lookups, profile, functionInfo, notes);
    rootBlock = builder.Build(*functionMap, id);
}

void CFunFlowGraph::GetFunPathGraph(int id) {
    // Emptied before the slice check, so a call without a slice leaves no graph from an earlier
    // build.
    nodeMap.clear();
    if (!baseData) return;
    const pathwork::GraphProfile profile = pathwork::AnalysisProfile();
    const pathwork::SliceLookups lookups(*baseData);
    // The notes are not emptied here, so the walk's messages follow those of the tree build.
    pathwork::GraphWalk walk(rootBlock, lookups, profile, nodeMap, notes);
    walk.BuildFunction(id);
}

BlockData CFunFlowGraph::GetBlockInfoByBeginLine(int line, int type) const {
    if (!baseData) return BlockData{};
    return pathwork::SliceLookups(*baseData).BlockInfoByBeginLine(line, type, false);
}

std::map<int, BlockNode> CFunFlowGraph::GetOrderedBlockList(int line) const {
    std::map<int, BlockNode> ordered;
    for (const auto& [begin, node] : rootBlock.OrderedSons(line)) ordered.emplace(begin, rootBlock.ToBlockNode(node));
    return ordered;
}

BlockNode CFunFlowGraph::GetBlockNodeByStartLine(int line) const {
    const int node = rootBlock.FindByStartLine(line);
    // A negative index means no node starts at the line.
    return node < 0 ? BlockNode{} : rootBlock.ToBlockNode(node);
}
