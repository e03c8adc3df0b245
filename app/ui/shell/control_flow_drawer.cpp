/*
 * Lays out a function's successor table as nodes and links in the shared draw state.
 * DrawFunctionFlow resets that state, copies the table and places the start node;
 * AddSuccessorNodes then works through a stack of expansions. drawnFlowNodes keeps a line from
 * being drawn twice, and state.drawnEntities keeps it from being expanded twice, which also ends
 * loops in the graph.
 */
#include "app/ui/shell/control_flow_drawer.h"

#include <string>
#include <vector>

namespace ui {

namespace {
constexpr int kSequentialKind = 2;  // the successor kind of the next statement in sequence
}  // namespace

ControlFlowDrawer::ControlFlowDrawer(const FlowPageInputs& inputs, FlowDrawState& state, int width)
    : inputs(inputs), state(state), width(width) {}

// Resetting before the lookups means an unknown file or function leaves an empty drawing, not the
// previous graph.
void ControlFlowDrawer::DrawFunctionFlow() {
    state.Reset();
    drawnFlowNodes.clear();
    successors.clear();
    auto file = inputs.floMaps.find(inputs.selectedFile);
    if (file == inputs.floMaps.end()) return;
    auto function = file->second.find(inputs.selectedNode);
    if (function == file->second.end()) return;
    successors = function->second;
    // Finds the first key above 0: with keys -1, 12 and 15 the graph starts at 12.
    auto start = successors.upper_bound(0);
    if (start == successors.end()) return;
    const int line = start->first;
    const int x = (width * 20) / 2;
    const int k = state.drawing.AddNode(x, 0);
    DrawnNode& node = *state.drawing.NodeByNumber(k);
    node.text = "1";
    node.description = "起始节点";
    node.shape = drawing_codes::kShapeTop;
    node.lineText = std::to_string(line);
    // Recorded before expanding, so a jump back to the first line links to this node.
    drawnFlowNodes[line] = FlowNode{x, k, line};
    AddSuccessorNodes(k, line, 1, x);
}

void ControlFlowDrawer::AddSuccessorNodes(int node, int line, int level, int x) {
    // Every effect of an expansion comes before the expansions of its successors, so a
    // stack of expansions still to do, the next on top, keeps the recursive order.
    std::vector<Expansion> pending{Expansion{node, line, level, x}};
    while (!pending.empty()) {
        const Expansion next = pending.back();
        pending.pop_back();
        Expand(next, pending);
    }
}

void ControlFlowDrawer::MarkEndNode(int node) {
    DrawnNode* drawn = state.drawing.NodeByNumber(node);
    if (!drawn) return;
    drawn->shape = drawing_codes::kShapeLeaf;
    drawn->description = "终止节点";
}

void ControlFlowDrawer::Expand(const Expansion& expansion, std::vector<Expansion>& pending) {
    // A line can be on the stack more than once when several lines lead to it; only the first one
    // popped is expanded.
    if (state.drawnEntities.contains(expansion.line)) return;
    auto found = successors.find(expansion.line);
    if (found == successors.end()) {
        MarkEndNode(expansion.node);
        return;
    }
    state.drawnEntities[expansion.line] = expansion.node;
    const FlowNodeEdges& edges = found->second;
    const int n = static_cast<int>(edges.toLines.size());
    std::vector<FlowNode> placed;
    for (int i = 0; i < n; ++i) {
        const int to = edges.toLines[i];
        // The codes may be fewer than the lines; a missing one counts as 0 and gets the jump
        // style.
        const int kind = i < static_cast<int>(edges.toCodes.size()) ? edges.toCodes[i] : 0;
        // A sole negative successor is the exit: it gets no node or link, and the current node
        // becomes the end.
        if (n == 1 && to < 0) {
            MarkEndNode(expansion.node);
            continue;
        }
        auto drawn = drawnFlowNodes.find(to);
        if (drawn == drawnFlowNodes.end()) {
            const int x = state.layout.GetNodeX(expansion.level + 1, expansion.x, n, i, drawing_codes::kNodeSize);
            // The start node is at height 0 and expands at level 1, so its successors land at one
            // row height.
            const int k = state.drawing.AddNode(x, expansion.level * kRowHeight);
            DrawnNode& node = *state.drawing.NodeByNumber(k);
            node.text = std::to_string(k);
            node.description = "中间节点";
            node.shape = drawing_codes::kShapeInner;
            node.lineText = std::to_string(to);
            drawn = drawnFlowNodes.emplace(to, FlowNode{x, k, to}).first;
        }
        placed.push_back(drawn->second);
        if (DrawnLink* link = state.drawing.AddLink(expansion.node, drawn->second.node)) {
            link->style = kind == kSequentialKind ? drawing_codes::kStyleSequential : drawing_codes::kStyleJump;
        }
    }
    if (n == 0) MarkEndNode(expansion.node);
    // A sole successor is followed only if its line is above 0.
    if (n > 1 || (n == 1 && edges.toLines[0] > 0)) {
        // Pushed in reverse so the first successor is popped first: for 12 and 15, everything
        // below 12 is expanded before 15.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            pending.push_back(Expansion{it->node, it->line, expansion.level + 1, it->x});
        }
    }
}

}  // namespace ui
