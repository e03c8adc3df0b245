#pragma once
// The row layout shared by the flow page's graphs: where a child goes on its row, given its
// parent's x, its brothers' count and its index, and the rightmost x placed so far on each
// level. A row is narrowed while it would start left of the page, but never below the
// narrowest pitch: a row that still does not fit starts at the page's left edge and grows
// to the right (the view scrolls), so that no two nodes of a row ever overlap. A row whose
// parent itself lies left of the page is recorded, not shown, so that the page can say so
// once after the drawing.
#include <map>

namespace ui {

// The narrowest distance between the lefts of two nodes of a row: one node's width of space
// between them, which keeps the boxes apart and leaves each label some room.
constexpr int MinimumPitch(int nodeSize) { return 2 * nodeSize; }

class RowLayout {
public:
    // Empties the level table and the too-complex record.
    void Reset();
    // The x of child `index` (from 0) of `count` children of a parent at parentX on level
    // `level`: centred under the parent at a pitch of four node sizes, narrowed by one node
    // size while the row would start left of 0 down to the narrowest pitch, then started at
    // 0; moved one pitch right of the level's rightmost node when it would lie less than the
    // narrowest pitch right of it. A parent left of 0 gives its child the parent's x, leaves
    // the level table as it is and is recorded as too complex.
    int GetNodeX(int level, int parentX, int count, int index, int nodeSize);

    bool TooComplex() const { return tooComplex; }
    const std::map<int, int>& Levels() const { return levels; }

private:
    std::map<int, int> levels;  // level -> x of its rightmost node
    bool tooComplex = false;
};

}  // namespace ui
