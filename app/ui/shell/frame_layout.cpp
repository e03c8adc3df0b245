/*
 * Gives the whole client height to one row, welcome or lower, and leaves the other at zero.
 */
#include "app/ui/shell/frame_layout.h"

namespace ui {
namespace {

FramePanes Rows(bool welcomeState, int height, int treeWidth) {
    FramePanes panes;
    panes.treeWidth = treeWidth;
    (welcomeState ? panes.welcomeHeight : panes.lowerHeight) = height;
    return panes;
}

}  // namespace

FramePanes InitialFramePanes(bool welcomeState, int clientHeight) {
    return Rows(welcomeState, clientHeight, kInitialTreeWidth);
}

// A client 1003 pixels wide gets a tree column of 200.
FramePanes ResizedFramePanes(bool welcomeState, int cx, int cy) { return Rows(welcomeState, cy, cx / 5); }

}  // namespace ui
