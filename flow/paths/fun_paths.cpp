// GetAllFunPath: load, graph, .flo, assignments, parameters, enumeration. One loader and
// one slice per request, released by its end.
#include "core/paths/aux_path.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/graph/fun_flow_graph.h"
#include "flow/pathwork_loader.h"
#include "flow/paths/path_enumerator.h"
#include "flow/slice/base_data.h"

namespace {

// Constructing a std::string from a null pointer is undefined, so null becomes empty text.
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

// The graph gets a raw pointer to the slice, which this function owns, so the slice has to stay
// alive through the tree and graph steps. The node map is returned by value and outlasts both.
NodeMap CControlFlow::BuildAnalysisGraph(int id, int flag) {
    pathwork::FlowState& s = *state;
    CFunFlowGraph graph;
    const std::unique_ptr<CBaseData> slice = AddOneDataObject(id);
    graph.SetFunctionInfo(s.currentFunction);
    graph.SetNameMap(s.tables.functions);
    graph.SetBaseData(slice.get());
    graph.BuildBlockTree(id);
    graph.GetFunPathGraph(id);
    graph.SetBuildMode(flag != 0 ? 2 : 1);
    return graph.GetNodeMap();
}

// Expects the statement tables of auxBase to be loaded already. The graph comes first, because the
// node count, the optional graph file and the returned PathGraph are all taken from s.nodeMap.
std::shared_ptr<const pathwork::PathGraph> CControlFlow::PrepareFunPaths(const std::string& auxBase, int id, int flag) {
    pathwork::FlowState& s = *state;
    s.nodeMap = BuildAnalysisGraph(id, flag);
    s.nodeCount = static_cast<int>(s.nodeMap.size());
    if (s.writeFlowGraph) {
        CPathworkLoader writer;
        writer.SetFlowGraph(s.nodeMap);
        writer.WriteFlowGraphFile(auxBase, id, flag);
    }
    GetFunAssignVarSeqList(id, 0);
    s.parameterMap = GetFunParamList(id);
    // Must come before the next line and the PathGraph, which take the returns and the body start
    // line from this record.
    s.currentFunction = GetFunInfoBySeq(id);
    s.currentReturns = s.currentFunction.returns;
    // Drops the paths of an earlier request before the new enumeration begins.
    s.paths = pathwork::PathStore();
    return std::make_shared<const pathwork::PathGraph>(s.nodeMap, s.currentFunction.bodyStartLine);
}

// The result is the number of paths in the store, and the enumeration is given pathLimit.
int CControlFlow::FindFunPaths(const std::string& auxBase, int id, int flag) {
    std::shared_ptr<const pathwork::PathGraph> graph = PrepareFunPaths(auxBase, id, flag);
    state->paths = pathwork::EnumerateAndStore(std::move(graph), state->pathLimit);
    return state->paths.PathCount();
}

int CControlFlow::GetAllFunPath(const char* rootFolder, const char* sourceFile, const char* outputFolder, int id,
                                int flag) {
    pathwork::FlowState& s = *state;
    s.rootFolder = Text(rootFolder);
    s.sourcePath = Text(sourceFile);
    s.outputFolder = Text(outputFolder);
    // The source file goes first here, unlike in this method's own parameters; all three are plain
    // char pointers, so the compiler would not catch a swap.
    const std::string auxBase = LoadSourceTables(sourceFile, rootFolder, outputFolder);
    return FindFunPaths(auxBase, id, flag);
}

// Stops after the graph: no paths are enumerated and no graph file is written. The result is left
// in state->nodeMap, and the return value is 0 whatever the map holds.
int CControlFlow::GetFunAllNode(const char* rootFolder, const char* sourceFile, const char* outputFolder, int id,
                                int flag) {
    LoadSourceTables(sourceFile, rootFolder, outputFolder);
    state->nodeMap = BuildAnalysisGraph(id, flag);
    return 0;
}

std::map<std::string, int> CControlFlow::GetFunParamList(int id) {
    std::map<std::string, int> parameters;
    auto [first, last] = state->parameters.equal_range(id);
    // emplace keeps the first entry of a name: x with id 3 followed by x with id 7 leaves 3.
    for (auto it = first; it != last; ++it) parameters.emplace(it->second.name, it->second.id);
    return parameters;
}
