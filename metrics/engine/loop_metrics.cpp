// The loops of a function and their deepest nesting.
#include <algorithm>
#include <vector>

#include "metrics/engine/fun_metric_engine.h"

namespace {

// Lines beyond every real source: the bounds of a whole-file loop query.
constexpr int kWholeFileHigh = 100000;

struct LoopBounds {
    int low = 0;
    int high = kWholeFileHigh;
};

// Adds the loop when it begins strictly inside the bounds and its line has no entry yet.
// False once the loop begins after the bounds: the tables are in ascending line order.
bool AddLoop(LoopMap& loops, const LoopBounds& bounds, int beginLine, int endLine, int kind) {
    if (beginLine > bounds.high) return false;
    if (beginLine > bounds.low && beginLine < bounds.high) {
        loops.emplace(beginLine, LoopEntry{beginLine, endLine, kind});
    }
    return true;
}

bool Encloses(const LoopEntry& outer, const LoopEntry& inner) {
    return inner.firstLine > outer.firstLine && inner.lastLine < outer.lastLine;
}

}  // namespace

LoopMap CFunMetricEngine::GetLoopMap(int functionId) const {
    LoopBounds bounds;
    if (functionId >= 1) {
        auto found = tables.functions.find(functionId);
        if (found == tables.functions.end()) return {};
        bounds = {found->second.declStartLine, found->second.endLine};
    }
    LoopMap loops;
    for (const auto& [line, loop] : tables.fors) {
        if (!AddLoop(loops, bounds, loop.beginLine, loop.endLine, kLoopKindFor)) break;
    }
    for (const WhileData& loop : tables.whiles) {
        if (!AddLoop(loops, bounds, loop.beginLine, loop.endLine, kLoopKindWhile)) break;
    }
    for (const DoData& loop : tables.dos) {
        if (!AddLoop(loops, bounds, loop.beginLine, loop.endLine, kLoopKindDo)) break;
    }
    return loops;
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
