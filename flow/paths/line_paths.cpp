// GetAllPathToSpecLine and GetAllUltiPathToSpecLine: the paths from the start of the
// function that holds a line to that line, on the analysis builder's graph or on the
// exported builder's, and the loop tests they come with.
#include "core/paths/aux_path.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/paths/line_path_enumerator.h"

namespace {

// Turns a null argument into an empty string, because building a std::string from a null pointer
// is undefined.
std::string ArgumentText(const char* text) { return text ? text : ""; }

// Whether the line lies in (first, last], or with `withLast` false in (first, last).
bool InLoopRange(int line, int first, int last, bool withLast) {
    return first < line && (withLast ? line <= last : line < last);
}

}  // namespace

int CControlFlow::GetAllPathToSpecLine(const char* rootFolder, const char* sourceFile, const char* outputFolder,
                                       int line) {
    return FindPathsToLine(StoreLineQueryArguments(rootFolder, sourceFile, outputFolder), line, false);
}

int CControlFlow::GetAllUltiPathToSpecLine(const char* rootFolder, const char* sourceFile, const char* outputFolder,
                                           int line) {
    return FindPathsToLine(StoreLineQueryArguments(rootFolder, sourceFile, outputFolder), line, true);
}

// Keeps the three arguments in the state and returns the base path derived from them. It has to
// run before the tables are loaded, since that load reads the output folder from the state;
// GetDstNodes later rebuilds the same base path from these fields.
std::string CControlFlow::StoreLineQueryArguments(const char* rootFolder, const char* sourceFile,
                                                  const char* outputFolder) {
    pathwork::FlowState& s = *state;
    s.rootFolder = ArgumentText(rootFolder);
    s.sourcePath = ArgumentText(sourceFile);
    s.outputFolder = ArgumentText(outputFolder);
    return GetAuxFilePath(s.rootFolder, s.sourcePath, s.outputFolder);
}

// Both query forms run through here in a fixed order: load the tables, find the function, drop the
// former results, build the graph, then walk it. The walk's outcome stays in the state for the
// node and path queries that follow.
int CControlFlow::FindPathsToLine(const std::string& auxBase, int line, bool loopAware) {
    pathwork::FlowState& s = *state;
    LoadLineQueryTables(auxBase);
    s.currentFunction = GetFunInfoByLine(line);
    s.currentReturns = s.currentFunction.returns;
    // The former results are dropped before the test for a missing function, so a line outside
    // every function leaves an empty store and not the paths of the query before.
    s.paths = pathwork::PathStore();
    s.targetReached = false;
    s.nodeMap.clear();
    s.assignments.clear();
    s.parameterMap.clear();
    const int id = s.currentFunction.id;
    if (id == 0) return 0;  // a line in no function: no graph and no path
    // Both branches have to leave the graph in s.nodeMap, because both walks below read it from
    // there. The plain form assigns it here, while the loop-aware form relies on GetFunPathGraph,
    // called after the block tree is built.
    if (loopAware) {
        BuildBlockTree(id, 0);
        GetFunPathGraph(id, 0);
    } else {
        s.nodeMap = BuildAnalysisGraph(id, 0);
    }
    GetFunAssignVarSeqList(id, 0);
    s.parameterMap = GetFunParamList(id);
    // The walks read only the line of this node. PathGraph gives its own start edge the same link
    // code 3 and node type -1.
    DstNode start;
    start.line = s.currentFunction.bodyStartLine;
    start.linkCode = 3;
    start.nodeType = -1;
    if (loopAware) {
        // A target inside no loop passes -1 here, which the request takes as no loop.
        FindAllUltiPathToSpecLine(start, start.line, line, GetAnceLoopStartLineByLine(line));
    } else {
        FindAllPathToSpecLine(start, start.line, line);
    }
    return s.paths.PathCount();
}

// The unnamed second parameter is ignored; the start comes from start.line. PathGraph copies the
// lines and edges out of s.nodeMap, so the stored paths stay readable when the map changes later.
void CControlFlow::FindAllPathToSpecLine(DstNode start, int, int targetLine) {
    pathwork::FlowState& s = *state;
    pathwork::LinePathRequest request;
    request.targetLine = targetLine;
    request.pathLimit = s.pathLimit;
    auto graph = std::make_shared<const pathwork::PathGraph>(s.nodeMap, start.line);
    pathwork::LinePathResult result = pathwork::EnumeratePathsToLine(std::move(graph), start.line, request);
    s.paths = std::move(result.paths);
    s.targetReached = result.targetReached;
}

// Differs from the plain walk only in the two loop fields of the request. The path store and the
// target flag are replaced as a pair, so they describe the same walk.
void CControlFlow::FindAllUltiPathToSpecLine(DstNode start, int, int targetLine, int loopStartLine) {
    pathwork::FlowState& s = *state;
    pathwork::LinePathRequest request;
    request.targetLine = targetLine;
    request.loopStartLine = loopStartLine;
    request.loopAware = true;
    request.pathLimit = s.pathLimit;
    auto graph = std::make_shared<const pathwork::PathGraph>(s.nodeMap, start.line);
    pathwork::LinePathResult result = pathwork::EnumeratePathsToLine(std::move(graph), start.line, request);
    s.paths = std::move(result.paths);
    s.targetReached = result.targetReached;
}

bool CControlFlow::IfInLoopBlock(int line) {
    const pathwork::FileTables& t = state->tables;
    for (const WhileData& loop : t.whileList) {
        if (InLoopRange(line, loop.startLine, loop.endLine, true)) return true;
    }
    for (const DoData& loop : t.doList) {
        if (InLoopRange(line, loop.beginLine, loop.endLine, true)) return true;
    }
    for (const auto& [key, loop] : t.forMap) {
        if (InLoopRange(line, loop.startLine, loop.endLine, true)) return true;
    }
    return false;
}

bool CControlFlow::IfLoopBlockStartLine(int line) {
    const pathwork::FileTables& t = state->tables;
    for (const WhileData& loop : t.whileList) {
        if (loop.startLine == line) return true;
    }
    for (const DoData& loop : t.doList) {
        if (loop.beginLine == line) return true;
    }
    for (const auto& [key, loop] : t.forMap) {
        if (loop.startLine == line) return true;
    }
    return false;
}

int CControlFlow::GetAnceLoopStartLineByLine(int line) {
    const pathwork::FileTables& t = state->tables;
    for (const WhileData& loop : t.whileList) {
        if (InLoopRange(line, loop.startLine, loop.endLine, false)) return loop.startLine;
    }
    for (const DoData& loop : t.doList) {
        if (InLoopRange(line, loop.beginLine, loop.endLine, false)) return loop.beginLine;
    }
    for (const auto& [key, loop] : t.forMap) {
        if (InLoopRange(line, loop.startLine, loop.endLine, false)) return loop.startLine;
    }
    return -1;
}
