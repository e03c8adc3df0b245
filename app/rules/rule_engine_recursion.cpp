// Rule 1100: a function that calls itself, directly or through other functions, is
// reported at each call that starts such a cycle.
#include <vector>

#include "app/rules/rule_engine.h"

namespace app::rules {

Findings CRuleEngine::CheckRecursion(int functionId, int startLine) {
    visitedFunctions.clear();
    Findings found;
    for (const FunUseData* record : index.CallsBy(functionId)) {
        const FunUseData& call = *record;
        if (call.serverFunSeq != functionId && !ReachesFunction(functionId, call.serverFunSeq)) continue;
        const std::size_t index = static_cast<std::size_t>(functionId) - 1;
        const std::string name = functionId >= 1 && index < inputs.fnmList.size() ? inputs.fnmList[index].name : "";
        found.push_back(MakeFinding(call.callLine, ::rules::kRecursiveCall, "函数：" + name, startLine));
    }
    return found;
}

// A depth-first search in callee-list order, with an explicit stack so that a long call
// chain cannot exhaust the thread's stack. Each frame holds a function and the position
// of the next callee to look at; the visited set is kept across calls of one check. A
// function that cannot lead back to the target (the index knows from the call cycles) is
// not searched: no chain through it finds the target, so the answer stays the same, and
// a chain of calls costs no walk down the whole chain from every function.
bool CRuleEngine::ReachesFunction(int targetId, int fromId) {
    struct Frame {
        const std::vector<int>* callees;
        std::size_t next;
    };
    const auto from = inputs.functionMap.find(fromId);
    if (from == inputs.functionMap.end() || !index.MayReach(fromId, targetId)) return false;
    std::vector<Frame> stack{{&from->second.calleeIds, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.callees->size()) {
            stack.pop_back();
            continue;
        }
        const int callee = (*frame.callees)[frame.next++];
        if (callee == targetId) return true;
        if (!visitedFunctions.insert(callee).second || !index.MayReach(callee, targetId)) continue;
        const auto function = inputs.functionMap.find(callee);
        if (function != inputs.functionMap.end()) stack.push_back({&function->second.calleeIds, 0});
    }
    return false;
}

}  // namespace app::rules
