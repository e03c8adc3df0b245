// The loops of a function and their deepest nesting.
#include <algorithm>
#include <vector>

#include "metrics/engine/fun_metric_engine.h"

namespace {

// Lines beyond every real source: the bounds of a whole-file loop query.
constexpr int kWholeFileHigh = 100000;

bool Encloses(const LoopEntry& outer, const LoopEntry& inner) {
    return inner.firstLine > outer.firstLine && inner.lastLine < outer.lastLine;
}

}  // namespace

LoopMap CFunMetricEngine::GetLoopMap(int functionId) const {
    if (functionId < 1) return loopIndex.Between(0, kWholeFileHigh);
    auto found = tables.functions.find(functionId);
    if (found == tables.functions.end()) return {};
    return loopIndex.Between(found->second.declStartLine, found->second.endLine);
}

int MaxLoopNesting(const LoopMap& loops) {
    // The chain of loops that enclose the current one, outermost first. Loops come in
    // ascending first line, so once a loop is left (the next one does not lie inside it)
    // no later loop lies inside it either.
    std::vector<LoopEntry> enclosing;
    int deepest = 0;
    for (const auto& [line, loop] : loops) {
        while (!enclosing.empty() && !Encloses(enclosing.back(), loop)) enclosing.pop_back();
        enclosing.push_back(loop);
        deepest = std::max(deepest, static_cast<int>(enclosing.size()));
    }
    return deepest;
}
