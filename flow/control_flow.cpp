// CControlFlow's construction, copying, destruction and settings.
#include "flow/control_flow.h"

#include "flow/flow_state.h"
#include "flow/slice/base_data.h"

CControlFlow::CControlFlow() : state(std::make_unique<pathwork::FlowState>()) {}

// Deep copy, so the two objects share no FlowState. No move is declared, so moving also copies and
// state never becomes null.
CControlFlow::CControlFlow(const CControlFlow& other) : state(std::make_unique<pathwork::FlowState>(*other.state)) {}

CControlFlow& CControlFlow::operator=(const CControlFlow& other) {
    if (this != &other) *state = *other.state;
    return *this;
}

// Defined here because unique_ptr needs the complete FlowState to delete it, and the header only
// forward-declares it.
CControlFlow::~CControlFlow() = default;

void CControlFlow::Init() {
    // Only the two flags are cleared; the tables stay in memory.
    state->loaded = false;
    state->lineQueryLoaded = false;
}

int CControlFlow::GetIfUseInputData() { return state->useInputData ? 1 : 0; }

void CControlFlow::SetMaxPathCount(int count) { state->pathLimit = count; }

void CControlFlow::SetFlowGraphWritten(bool written) { state->writeFlowGraph = written; }

int CControlFlow::GetFunNodeCount() { return state->nodeCount; }

bool CControlFlow::GetIfPathWalkCut() { return state->paths.Cut(); }
