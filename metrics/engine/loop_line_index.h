#pragma once
// The for, while and do loops of a file arranged once per tables, so that one function's
// loops are found by binary searches instead of a pass over every loop of the file per
// function (which made a file's metrics take time growing with the square of its
// functions). The answer is the one the pass in table order gives: each table is read in
// its order until its first loop that begins past the upper bound, and among the loops
// that begin strictly between the bounds the first one read on a line wins.
#include <vector>

#include "metrics/engine/loop_map.h"

struct MetricTables;

class LoopLineIndex {
public:
    LoopLineIndex() = default;
    explicit LoopLineIndex(const MetricTables& tables);

    // The loops that begin strictly between low and high, as the pass above reads them.
    LoopMap Between(int low, int high) const;

private:
    // One table's loops in table order, with the highest begin line up to each: the pass
    // stops at the first loop whose running highest begin line passes the upper bound, and
    // no loop before the first whose running highest passes the lower bound lies inside.
    struct Table {
        int kind = 0;
        std::vector<LoopEntry> loops;
        std::vector<int> runningHighest;
        void Add(int beginLine, int endLine);
        void AddBetween(LoopMap& found, int low, int high) const;
    };
    Table fors, whiles, dos;
};
