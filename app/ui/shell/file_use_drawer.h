#pragma once
// The file-use graph of a folder project: the files no other file uses spread over the top
// row, each file's used files one row lower, a file drawn once; without such a file (the
// files use each other in a ring) one file stands at the top. Files that no top file reaches
// are drawn to the right of the page width, where the scrolling scene still reaches them.
//
// A file's used files are drawn depth first, once per level of the graph. The drawing runs
// on an explicit stack in the same order, so a chain of any length fits the GUI thread's
// stack.
#include <vector>

#include "app/ui/shell/flow_draw_state.h"
#include "app/ui/shell/flow_page_inputs.h"

namespace ui {

class FileUseDrawer {
public:
    FileUseDrawer(const FlowPageInputs& inputs, FlowDrawState& state, int width);

    void DrawFileUseGraph();
    // Draws file f with counter value c at (x, level) below parent node p (-1 for none)
    // and everything below it; 0 when the file-use tree lacks f.
    int DrawFileNode(int counter, int level, int fileIndex, int x, int parent);

private:
    struct Frame {
        int level = 0;
        int x = 0;
        int node = 0;
        int count = 0;
        std::vector<int> used;
        std::size_t next = 0;
    };

    int BeginFileNode(int counter, int level, int fileIndex, int x, int parent);
    void Run();
    // Draws the top file at x and moves the counter past it.
    void DrawTopFile(int fileIndex, int x);

    const FlowPageInputs& inputs;
    FlowDrawState& state;
    const int width;
    std::vector<Frame> stack;
};

}  // namespace ui
