#include "parser/reform/line_origin_index.h"

#include <algorithm>
#include <climits>

namespace {

// Calls visit(inputLine, origin) for every input line of every span, in the include
// table's order; a span whose last line comes before its first has none.
template <class Visit>
void ForEachOrigin(const std::map<int, IncludeStateData>& files, Visit&& visit) {
    for (const auto& [seq, file] : files) {
        if (seq < 1) continue;
        for (const auto& [sourceLine, span] : file.lineSpans) {
            for (int input = span.start; input <= span.end; ++input) {
                visit(input, LineOrigin{sourceLine, input, seq});
                if (input == span.end) break;  // no overflow at the int limit
            }
        }
    }
}

}  // namespace

LineOriginIndex LineOriginIndex::Build(const std::map<int, IncludeStateData>& files) {
    LineOriginIndex index;
    // The tables are walked once; the passes below go over this list.
    std::vector<LineOrigin> all;
    int low = INT_MAX;
    int high = INT_MIN;
    ForEachOrigin(files, [&](int input, const LineOrigin& origin) {
        low = std::min(low, input);
        high = std::max(high, input);
        all.push_back(origin);
    });
    if (all.empty()) return index;

    // Count the entries of each line, turn the counts into first positions, then place
    // every entry at its line's next free position: the order within a line is kept.
    index.firstLine = low;
    const auto slot = [low](int input) { return static_cast<std::size_t>(static_cast<long long>(input) - low); };
    const std::size_t lines = slot(high) + 1;
    index.starts.assign(lines + 1, 0);
    for (const LineOrigin& origin : all) ++index.starts[slot(origin.inputLine) + 1];
    for (std::size_t i = 1; i <= lines; ++i) index.starts[i] += index.starts[i - 1];
    std::vector<int> next(index.starts.begin(), index.starts.end() - 1);
    index.origins.resize(all.size());
    for (const LineOrigin& origin : all) {
        index.origins[static_cast<std::size_t>(next[slot(origin.inputLine)]++)] = origin;
    }
    return index;
}

std::span<const LineOrigin> LineOriginIndex::At(int inputLine) const {
    if (origins.empty() || inputLine < firstLine) return {};
    const auto line = static_cast<std::size_t>(static_cast<long long>(inputLine) - firstLine);
    if (line + 1 >= starts.size()) return {};
    const auto from = static_cast<std::size_t>(starts[line]);
    const auto to = static_cast<std::size_t>(starts[line + 1]);
    return std::span<const LineOrigin>(origins).subspan(from, to - from);
}
