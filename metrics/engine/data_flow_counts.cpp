// Per-function data-flow counts: uses of global variables, fan-in and fan-out.
#include <algorithm>
#include <set>

#include "metrics/engine/fun_metric_engine.h"

namespace {

// The use kind of a variable-use record that uses a global variable of the file; the
// project abstract reads the same field the same way.
constexpr int kGlobalVariableUse = 1;

}  // namespace

int CFunMetricEngine::CountGlobalVarUse(int functionId) const {
    int uses = 0;
    auto [first, last] = tables.varUses.equal_range(functionId);
    for (auto it = first; it != last; ++it) {
        if (it->second.varKind == kGlobalVariableUse) ++uses;
    }
    return uses;
}

int CFunMetricEngine::GetFanIn(int functionId) const {
    int callers = 0;
    for (const auto& [id, function] : tables.functions) {
        const std::vector<int>& callees = function.calleeIds;
        if (std::find(callees.begin(), callees.end(), functionId) != callees.end()) ++callers;
    }
    return callers;
}

int CFunMetricEngine::GetFanOut(int functionId) const {
    std::set<int> called;
    auto [first, last] = tables.calls.equal_range(functionId);
    for (auto it = first; it != last; ++it) called.insert(it->second.serverFunSeq);
    return static_cast<int>(called.size());
}
