#include "app/ui/shell/row_layout.h"

namespace ui {

void RowLayout::Reset() {
    levels.clear();
    tooComplex = false;
}

int RowLayout::GetNodeX(int level, int parentX, int count, int index, int nodeSize) {
    constexpr int kNarrowings = 4;
    int pitch = 4 * nodeSize;
    auto firstX = [&] { return parentX + nodeSize / 2 - ((count - 1) * pitch + nodeSize) / 2; };
    int x0 = firstX();
    for (int narrowed = 0; x0 < 0 && narrowed < kNarrowings; ++narrowed) {
        pitch -= nodeSize;
        x0 = firstX();
    }
    if (x0 < 0) {
        tooComplex = true;
        return parentX;
    }
    int x = x0 + index * pitch;
    auto found = levels.find(level);
    if (found != levels.end() && x <= found->second) x = found->second + pitch;
    levels[level] = x;
    return x;
}

}  // namespace ui
