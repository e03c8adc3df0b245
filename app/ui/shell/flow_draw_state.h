#pragma once
// What every graph of the flow page builds on while it draws: the drawing, the row layout,
// the drawn-entity map (entity key -> node number, or for the file-use graph the node
// counter value of a file) and the node counter.
#include <map>

#include "app/ui/shell/graph_drawing.h"
#include "app/ui/shell/row_layout.h"

namespace ui {

struct FlowDrawState {
    GraphDrawing drawing;
    RowLayout layout;
    std::map<int, int> drawnEntities;
    int nodeCounter = 0;

    // The start of every drawing.
    void Reset() {
        drawing.Clear();
        layout.Reset();
        drawnEntities.clear();
        nodeCounter = 0;
    }
};

// The distance between two rows of a graph.
inline constexpr int kRowHeight = 1000;

// The top-row x of the k-th of n top nodes (k from 1) on a page `width` pixels wide: spread
// evenly over the page, or at the narrowest pitch when they do not fit it, so that the row
// grows to the right instead of putting nodes on each other.
inline int TopRowX(int k, int n, int width) {
    if ((width * 20) / (n + 1) < MinimumPitch(drawing_codes::kNodeSize)) {
        return k * MinimumPitch(drawing_codes::kNodeSize);
    }
    return k * (width * 20) / (n + 1);
}

// The shape of a call-graph or file-use node: a top node on level 1, else a leaf when it
// has no children and an inner node when it has.
inline int TreeNodeShape(int level, int childCount) {
    if (level == 1) return drawing_codes::kShapeTop;
    return childCount == 0 ? drawing_codes::kShapeLeaf : drawing_codes::kShapeInner;
}

}  // namespace ui
