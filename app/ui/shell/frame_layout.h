#pragma once
// The main frame's panes: the welcome view above, the navigation tree beside the result
// sheet below. In the welcome state the welcome view covers the client area (and cannot be
// dragged smaller); in the project state it has no height. The tree column is 200 pixels
// wide until the client is first resized, then one fifth of the client width after every
// resize.
namespace ui {

struct FramePanes {
    int welcomeHeight = 0;  // the welcome row
    int lowerHeight = 0;    // the row of the tree and the result sheet
    int treeWidth = 0;      // the tree column; the result sheet takes the rest

    bool operator==(const FramePanes&) const = default;
};

inline constexpr int kInitialTreeWidth = 200;

// The panes when the client is created, before any resize.
FramePanes InitialFramePanes(bool welcomeState, int clientHeight);
// The panes after a resize to a client of cx by cy pixels (one fifth by integer division).
FramePanes ResizedFramePanes(bool welcomeState, int cx, int cy);

}  // namespace ui
