// CControlFlow's exported block tree and graph builder: the shared tree builder and graph
// walk, reading the object's file-wide tables with the exported builder's profile, for the
// current function record (whose returns the tree lists).
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/graph/block_tree_builder.h"
#include "flow/graph/file_lookups.h"
#include "flow/graph/graph_profile.h"
#include "flow/graph/graph_walk.h"

void CControlFlow::BuildBlockTree(int id, int mode) {
    pathwork::FlowState& s = *state;
    s.graphNotes.clear();
    s.fileBlocks.SetReturns(pathwork::ReturnRecords(s.currentFunction.returns, false));
    const pathwork::GraphProfile profile = pathwork::ExportProfile(mode);
    const pathwork::FileLookups lookups(s.tables, s.blockBegins, s.recordLines, s.currentFunction);
    pathwork::BlockTreeBuilder builder(s.fileBlocks, lookups, profile, s.currentFunction, s.graphNotes);
    (mode == 0 ? s.query.blockTree : s.query.secondBlockTree) = builder.Build(s.tables.Functions(), id);
    s.query.blockTreeMode = mode;
}

void CControlFlow::GetFunPathGraph(int id, int mode) {
    pathwork::FlowState& s = *state;
    const pathwork::GraphProfile profile = pathwork::ExportProfile(mode);
    const pathwork::FileLookups lookups(s.tables, s.blockBegins, s.recordLines, s.currentFunction);
    NodeMap& target = mode == 0 ? s.nodeMap : s.query.secondNodeMap;
    const pathwork::BlockTree& tree = mode == 0 ? s.query.blockTree : s.query.secondBlockTree;
    pathwork::GraphWalk walk(tree, lookups, profile, target, s.graphNotes);
    walk.BuildFunction(id);
}
