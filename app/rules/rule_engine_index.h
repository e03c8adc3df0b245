#pragma once
// RuleEngineIndex: what the per-function rules look up, built once from the engine's inputs
// so that a rule asks about one function without walking the file's whole tables: each
// function's call records and variables, in the tables' key order (the order the rules
// report in), and for the recursion rule which functions cannot lead back to a function.
//
// It points into the inputs' maps: it is valid as long as they are neither changed nor
// destroyed (a moved map keeps its records where they are).
#include <unordered_map>
#include <vector>

#include "app/rules/rule_engine_inputs.h"

namespace app::rules {

class RuleEngineIndex {
public:
    RuleEngineIndex() = default;
    explicit RuleEngineIndex(const RuleEngineInputs& inputs);

    // The call records whose caller is the function, in call-table key order.
    const std::vector<const FunUseData*>& CallsBy(int functionId) const;
    // The variable records of the function, in variable-table key order.
    const std::vector<const VariantData*>& VariablesOf(int functionId) const;
    // False when no chain of callee lists can lead from `fromId` to `targetId`; true when
    // one may. The functions are ranked by their call cycles (a cycle's functions share
    // a rank, a callee's rank is never above its caller's): a chain only leads to ranks
    // at or below its start.
    bool MayReach(int fromId, int targetId) const;

private:
    void RankCallCycles(const std::map<int, FunctionInfo>& functions);

    std::unordered_map<int, std::vector<const FunUseData*>> callsByCaller;
    std::unordered_map<int, std::vector<const VariantData*>> variablesByFunction;
    std::unordered_map<int, int> cycleRank;  // function or callee id -> rank of its cycle
};

}  // namespace app::rules
