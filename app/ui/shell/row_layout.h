#pragma once
// The row layout shared by the flow page's graphs: where a child goes on its row, given its
// parent's x, its brothers' count and its index, and the rightmost x placed so far on each
// level. A row too wide for the page even at the narrowest pitch is recorded, not shown, so
// that the page can say so once after the drawing.
#include <map>

namespace ui {

class RowLayout {
public:
    // Empties the level table and the too-complex record.
    void Reset();
    // The x of child `index` (from 0) of `count` children of a parent at parentX on level
    // `level`: centred under the parent at a pitch of four node sizes, narrowed by one node
    // size while the row would start left of 0 (at most four times), and moved one pitch
    // right of the level's rightmost node when it would not lie right of it. A row that
    // still starts left of 0 gets the parent's x, leaves the level table as it is and is
    // recorded as too complex.
    int GetNodeX(int level, int parentX, int count, int index, int nodeSize);

    bool TooComplex() const { return tooComplex; }
    const std::map<int, int>& Levels() const { return levels; }

private:
    std::map<int, int> levels;  // level -> x of its rightmost node
    bool tooComplex = false;
};

}  // namespace ui
