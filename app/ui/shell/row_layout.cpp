#include "app/ui/shell/row_layout.h"

namespace ui {

void RowLayout::Reset() {
    levels.clear();
    tooComplex = false;
}

int RowLayout::GetNodeX(int level, int parentX, int count, int index, int nodeSize) {
    // No pitch, not even none at all, starts such a row right of 0: the page cannot show it.
    if (parentX < 0) {
        tooComplex = true;
        return parentX;
    }
    const int narrowest = MinimumPitch(nodeSize);
    int pitch = 4 * nodeSize;
    auto firstX = [&] { return parentX + nodeSize / 2 - ((count - 1) * pitch + nodeSize) / 2; };
    int x0 = firstX();
    while (x0 < 0 && pitch - nodeSize >= narrowest) {
        pitch -= nodeSize;
        x0 = firstX();
    }
    // Narrower still would put boxes on each other: the row starts at the left edge instead.
    if (x0 < 0) x0 = 0;
    int x = x0 + index * pitch;
    auto found = levels.find(level);
    if (found != levels.end() && x < found->second + narrowest) x = found->second + pitch;
    levels[level] = x;
    return x;
}

}  // namespace ui
