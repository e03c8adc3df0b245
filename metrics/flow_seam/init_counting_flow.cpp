/*
 * Answers the flow queries without a graph: counts are 0, and the origin line is -1, the answer
 * for an empty node map. Init and SetMaxPathCount are the calls that change state, and Clone
 * carries both values into the copy.
 */
#include "metrics/flow_seam/init_counting_flow.h"

std::unique_ptr<FlowQueries> InitCountingFlow::Clone() const { return std::make_unique<InitCountingFlow>(*this); }

void InitCountingFlow::Init() { ++initCount; }

void InitCountingFlow::SetMaxPathCount(int limit) { maxPathCount = limit; }

int InitCountingFlow::GetAllFunPath(const char*, const char*, const char*, int, int) { return 0; }

int InitCountingFlow::GetFunNodeCount() { return 0; }

int InitCountingFlow::GetPathNodeCount(int) { return 0; }

int InitCountingFlow::GetFunFlowOriginLine(int) { return -1; }

int InitCountingFlow::GetDstNodes(int, int) { return 0; }

float InitCountingFlow::GetFunLinePathAverageDensity(int* out) {
    // Null is accepted from a caller that wants only the average.
    if (out != nullptr) *out = 0;
    return 0.0f;
}

int InitCountingFlow::GetFunAllNode(const char*, const char*, const char*, int, int) { return 0; }

std::unique_ptr<FlowQueries> MakeDefaultFlow() { return std::make_unique<InitCountingFlow>(); }
