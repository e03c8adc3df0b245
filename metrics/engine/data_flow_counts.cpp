// Per-function data-flow counts: uses of global variables, fan-in and fan-out.
#include <algorithm>
#include <set>
#include <unordered_set>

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
    const auto found = callerCounts.find(functionId);
    return found == callerCounts.end() ? 0 : found->second;
}

std::unordered_map<int, int> CFunMetricEngine::CountCallers(const std::map<int, FunctionInfo>& functions) {
    std::unordered_map<int, int> counts;
    std::unordered_set<int> named;
    for (const auto& [id, function] : functions) {
        named.clear();
        for (const int callee : function.calleeIds) {
            if (named.insert(callee).second) ++counts[callee];
        }
    }
    return counts;
}

int CFunMetricEngine::GetFanOut(int functionId) const {
    std::set<int> called;
    auto [first, last] = tables.calls.equal_range(functionId);
    for (auto it = first; it != last; ++it) called.insert(it->second.serverFunSeq);
    return static_cast<int>(called.size());
}
