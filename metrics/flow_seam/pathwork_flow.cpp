/*
 * Forwards the engine's queries to the control-flow object it holds, adding two things of its own:
 * a count of Init calls and a successor map built from the in-memory list.
 */
#include "metrics/flow_seam/pathwork_flow.h"

// The copy constructor copies the held flow object and the Init count together, so the clone
// starts from the same count.
std::unique_ptr<FlowQueries> PathworkFlow::Clone() const { return std::make_unique<PathworkFlow>(*this); }

void PathworkFlow::Init() {
    ++initCount;
    flow.Init();
}

void PathworkFlow::SetMaxPathCount(int limit) { flow.SetMaxPathCount(limit); }

int PathworkFlow::GetAllFunPath(const char* root, const char* source, const char* folder, int functionId, int flag) {
    return flow.GetAllFunPath(root, source, folder, functionId, flag);
}

bool PathworkFlow::GetIfPathWalkCut() { return flow.GetIfPathWalkCut(); }

int PathworkFlow::GetFunNodeCount() { return flow.GetFunNodeCount(); }

int PathworkFlow::GetPathNodeCount(int functionId) { return flow.GetPathNodeCount(functionId); }

int PathworkFlow::GetFunFlowOriginLine(int which) { return flow.GetFunFlowOriginLine(which); }

int PathworkFlow::GetDstNodes(int nodeLine, int which) { return flow.GetDstNodes(nodeLine, which); }

// The file name stays unused because no file is involved. emplace keeps the first link code of a
// line listed twice, which matches what ReadSuccessorFile does for the file route.
std::map<int, int> PathworkFlow::GetSuccessorMap(int nodeLine, int which, const std::string& /*successorFile*/) {
    std::map<int, int> successors;
    for (const DstNode& successor : flow.GetDstNodeList(nodeLine, which)) {
        successors.emplace(successor.line, successor.linkCode);
    }
    return successors;
}

float PathworkFlow::GetFunLinePathAverageDensity(int* out) { return flow.GetFunLinePathAverageDensity(out); }

void PathworkFlow::BuildBlockTree(int functionId, int mode) { flow.BuildBlockTree(functionId, mode); }

void PathworkFlow::GetFunPathGraph(int functionId, int mode) { flow.GetFunPathGraph(functionId, mode); }

// init_counting_flow.cpp defines this same function, so one program can link only one of the two
// files.
std::unique_ptr<FlowQueries> MakeDefaultFlow() { return std::make_unique<PathworkFlow>(); }
