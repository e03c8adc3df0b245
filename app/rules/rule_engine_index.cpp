#include "app/rules/rule_engine_index.h"

#include <algorithm>

namespace app::rules {
namespace {

template <class Record>
const std::vector<const Record*>& ListOf(const std::unordered_map<int, std::vector<const Record*>>& lists, int key) {
    static const std::vector<const Record*> none;
    const auto found = lists.find(key);
    return found == lists.end() ? none : found->second;
}

}  // namespace

RuleEngineIndex::RuleEngineIndex(const RuleEngineInputs& inputs) {
    for (const auto& [number, call] : inputs.fuiMap) callsByCaller[call.clientFunSeq].push_back(&call);
    for (const auto& [number, variable] : inputs.variantMap) variablesByFunction[variable.funSeq].push_back(&variable);
    RankCallCycles(inputs.functionMap);
}

const std::vector<const FunUseData*>& RuleEngineIndex::CallsBy(int functionId) const {
    return ListOf(callsByCaller, functionId);
}

const std::vector<const VariantData*>& RuleEngineIndex::VariablesOf(int functionId) const {
    return ListOf(variablesByFunction, functionId);
}

bool RuleEngineIndex::MayReach(int fromId, int targetId) const {
    const auto from = cycleRank.find(fromId);
    const auto target = cycleRank.find(targetId);
    // An id outside the call graph has no callees, and none leads to it.
    if (from == cycleRank.end() || target == cycleRank.end()) return false;
    return from->second >= target->second;
}

// Tarjan's strongly connected components over the callee lists, without recursion (a call
// chain may be as long as the file has functions). A component gets its rank when it is
// complete, and every component a function leads to is complete before the function's own:
// so a callee's rank is never above its caller's.
void RuleEngineIndex::RankCallCycles(const std::map<int, FunctionInfo>& functions) {
    struct Visit {
        int order = 0;  // discovery order
        int low = 0;    // the lowest order reachable through the walk and the open stack
        bool open = false;
    };
    std::unordered_map<int, Visit> visits;
    std::vector<int> openStack;
    struct Frame {
        int id;
        const std::vector<int>* callees;
        std::size_t next;
    };
    static const std::vector<int> noCallees;
    auto calleesOf = [&](int id) {
        const auto found = functions.find(id);
        return found == functions.end() ? &noCallees : &found->second.calleeIds;
    };
    int order = 0;
    int rank = 0;
    std::vector<Frame> walk;
    auto enter = [&](int id) {
        visits[id] = {order, order, true};
        ++order;
        openStack.push_back(id);
        walk.push_back({id, calleesOf(id), 0});
    };
    for (const auto& [root, function] : functions) {
        if (visits.contains(root)) continue;
        enter(root);
        while (!walk.empty()) {
            Frame& frame = walk.back();
            if (frame.next < frame.callees->size()) {
                const int callee = (*frame.callees)[frame.next++];
                const auto seen = visits.find(callee);
                if (seen == visits.end()) {
                    enter(callee);
                } else if (seen->second.open) {
                    Visit& visit = visits[frame.id];
                    visit.low = std::min(visit.low, seen->second.order);
                }
                continue;
            }
            const int id = frame.id;
            walk.pop_back();
            const Visit done = visits[id];
            if (!walk.empty()) {
                Visit& caller = visits[walk.back().id];
                caller.low = std::min(caller.low, done.low);
            }
            if (done.low != done.order) continue;
            int member = 0;
            do {
                member = openStack.back();
                openStack.pop_back();
                visits[member].open = false;
                cycleRank[member] = rank;
            } while (member != id);
            ++rank;
        }
    }
}

}  // namespace app::rules
