#pragma once
// The control-flow graph of the selected function, from the successor table .flo gave it:
// the start node (the smallest line above 0) at the top centre, each expanded line's
// successors one row lower in stored order, a line drawn once and expanded once; a line
// without successors, or whose only successor is the exit, is an end node.
//
// The expansion visits the lines depth first, once per level of the graph. It runs on an
// explicit stack in the same order, so a graph of any depth fits the GUI thread's stack.
#include <map>
#include <vector>

#include "app/ui/shell/flow_draw_state.h"
#include "app/ui/shell/flow_page_inputs.h"

namespace ui {

class ControlFlowDrawer {
public:
    // A flow node drawn for a line.
    struct FlowNode {
        int x = 0;
        int node = 0;
        int line = 0;
    };

    ControlFlowDrawer(const FlowPageInputs& inputs, FlowDrawState& state, int width);

    // The graph of the selected function (inputs.selectedNode) of the selected file.
    void DrawFunctionFlow();
    // Draws the successors of node k (line l, level D, at x) and everything below them.
    void AddSuccessorNodes(int node, int line, int level, int x);

private:
    struct Expansion {
        int node = 0;
        int line = 0;
        int level = 0;
        int x = 0;
    };
    // Steps 1 to 6 of one expansion; the successors still to expand go on the stack.
    void Expand(const Expansion& expansion, std::vector<Expansion>& pending);
    void MarkEndNode(int node);

    const FlowPageInputs& inputs;
    FlowDrawState& state;
    const int width;
    SuccessorTable successors;
    std::map<int, FlowNode> drawnFlowNodes;  // line -> its node
};

}  // namespace ui
