/*
 * Keeps each loop table in its own order beside a running maximum of begin lines, which never
 * falls and so can be binary searched even where the begin lines themselves are unsorted.
 */
#include "metrics/engine/loop_line_index.h"

#include <algorithm>
#include <cstddef>

#include "metrics/engine/metric_tables.h"

LoopLineIndex::LoopLineIndex(const MetricTables& tables) {
    fors.kind = kLoopKindFor;
    whiles.kind = kLoopKindWhile;
    dos.kind = kLoopKindDo;
    for (const auto& [line, loop] : tables.fors) fors.Add(loop.beginLine, loop.endLine);
    for (const WhileData& loop : tables.whiles) whiles.Add(loop.beginLine, loop.endLine);
    for (const DoData& loop : tables.dos) dos.Add(loop.beginLine, loop.endLine);
}

void LoopLineIndex::Table::Add(int beginLine, int endLine) {
    loops.push_back(LoopEntry{beginLine, endLine, kind});
    runningHighest.push_back(runningHighest.empty() ? beginLine : std::max(runningHighest.back(), beginLine));
}

void LoopLineIndex::Table::AddBetween(LoopMap& found, int low, int high) const {
    const auto first = std::upper_bound(runningHighest.begin(), runningHighest.end(), low);
    const auto stop = std::upper_bound(first, runningHighest.end(), high);
    const auto from = static_cast<std::size_t>(first - runningHighest.begin());
    const auto to = static_cast<std::size_t>(stop - runningHighest.begin());
    for (std::size_t i = from; i < to; ++i) {
        const LoopEntry& loop = loops[i];
        if (loop.firstLine > low && loop.firstLine < high) found.emplace(loop.firstLine, loop);
    }
}

LoopMap LoopLineIndex::Between(int low, int high) const {
    LoopMap found;
    // emplace keeps the first entry, so on a shared line a for loop wins over a while, and a while
    // over a do.
    fors.AddBetween(found, low, high);
    whiles.AddBetween(found, low, high);
    dos.AddBetween(found, low, high);
    return found;
}
