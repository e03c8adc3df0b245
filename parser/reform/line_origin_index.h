#pragma once
// LineOriginIndex: for every line of the preprocessed text (_full.pre), the source lines it
// came from, as the include table's line spans say. The reformatter asks it for every token
// it reads, so it is built once per run as two flat arrays (each input line's first entry,
// then the entries themselves) instead of a tree with one node per line.
//
// The origins of one input line keep the order in which the spans were added: file number,
// then source line, as the include table holds them.
#include <map>
#include <span>
#include <vector>

#include "model/records/includes.h"

class LineOriginIndex {
public:
    // Every span of every file numbered 1 or above; files below 1 give no origins.
    static LineOriginIndex Build(const std::map<int, IncludeStateData>& files);

    // The origins of the input line, in the order they were added; empty for none.
    std::span<const LineOrigin> At(int inputLine) const;
    bool empty() const { return origins.empty(); }

private:
    int firstLine = 0;          // the input line of starts[0]
    std::vector<int> starts;    // per input line from firstLine: its first entry; one more at the end
    std::vector<LineOrigin> origins;
};
