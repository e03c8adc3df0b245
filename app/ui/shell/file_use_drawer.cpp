/*
 * Turns inputs.fileUseTree into nodes and links in the shared draw state. DrawFileUseGraph picks
 * the top files; for each, BeginFileNode draws the node and pushes its frame, and Run empties the
 * stack before the next top file starts. Within a graph the counter given to a file equals the
 * number of nodes drawn before it, so its node number is that counter plus one.
 */
#include "app/ui/shell/file_use_drawer.h"

#include <set>
#include <string>

#include "app/ui/shell/path_below_root.h"

namespace ui {

FileUseDrawer::FileUseDrawer(const FlowPageInputs& inputs, FlowDrawState& state, int width)
    : inputs(inputs), state(state), width(width) {}

// Run raises the counter before each child and leaves it on the last node drawn, hence the extra
// step: a top file at 0 with children at 1 and 2 leaves 3 for the next.
void FileUseDrawer::DrawTopFile(int fileIndex, int x) {
    DrawFileNode(state.nodeCounter, 1, fileIndex, x, -1);
    ++state.nodeCounter;
}

void FileUseDrawer::DrawFileUseGraph() {
    state.Reset();
    stack.clear();
    std::set<int> usedByOthers;
    for (const auto& [index, entry] : inputs.fileUseTree) {
        for (int son : entry.sons) {
            // A file that uses itself still stands in the top row when no other file uses it.
            if (son != index) usedByOthers.insert(son);
        }
    }
    std::vector<int> roots;
    for (const auto& [index, entry] : inputs.fileUseTree) {
        if (!usedByOthers.contains(index)) roots.push_back(index);
    }
    // Without roots (a ring), a project with a main function puts its first file at the top.
    const int fallback =
        inputs.tables.definesMain && !inputs.fileUseTree.empty() ? inputs.fileUseTree.begin()->first : 0;
    const int r = static_cast<int>(roots.size());
    int m = 0;
    // The files no top file reached continue the top row at its pitch: the roots' pitch, or
    // the whole page's after a lone top file. TopRowX(k, n, ...) has the pitch of n top nodes.
    int unreachedRowCount = 0;
    if (r > 0) {
        // With width 800 and three roots the pitch is 16000 / 4 = 4000, if the minimum is no
        // wider: roots at 4000, 8000 and 12000, the first unreached file at 16000.
        for (int root : roots) DrawTopFile(root, TopRowX(++m, r, width));
        unreachedRowCount = r;
    } else if (fallback > 0) {
        DrawTopFile(fallback, (width * 20) / 2);
        m = 1;
    } else {
        for (const auto& [index, entry] : inputs.fileUseTree) {
            if (state.drawnEntities.contains(index)) continue;
            DrawTopFile(index, TopRowX(++m, 9, width));
        }
    }
    // The files no top file reached, to the right of the top row.
    for (const auto& [index, entry] : inputs.fileUseTree) {
        // A file without sons can wait: the file that uses it is undrawn too, has sons, and draws
        // it as a child.
        if (state.drawnEntities.contains(index) || entry.sons.empty()) continue;
        DrawTopFile(index, TopRowX(++m, unreachedRowCount, width));
    }
}

int FileUseDrawer::DrawFileNode(int counter, int level, int fileIndex, int x, int parent) {
    const int drawn = BeginFileNode(counter, level, fileIndex, x, parent);
    Run();
    return drawn;
}

int FileUseDrawer::BeginFileNode(int counter, int level, int fileIndex, int x, int parent) {
    auto found = inputs.fileUseTree.find(fileIndex);
    if (found == inputs.fileUseTree.end()) return 0;
    // Entered before the sons are run, so a ring leading back here ends in a link instead of an
    // endless descent.
    state.drawnEntities[fileIndex] = counter;
    const int k = state.drawing.AddNode(x, level * kRowHeight);
    DrawnNode& node = *state.drawing.NodeByNumber(k);
    node.description = "文件:" + GetPathBelowRoot(found->second.path, inputs.rootFolder);
    node.text = std::to_string(counter + 1);
    node.lineText = std::to_string(fileIndex);
    if (parent >= 0) state.drawing.AddLink(parent, k);
    Frame frame;
    frame.level = level;
    frame.x = x;
    frame.node = k;
    frame.used.assign(found->second.sons.begin(), found->second.sons.end());
    frame.count = static_cast<int>(frame.used.size());
    node.shape = TreeNodeShape(level, frame.count);
    stack.push_back(std::move(frame));
    return 1;
}

void FileUseDrawer::Run() {
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.used.size()) {
            stack.pop_back();
            continue;
        }
        // Copied out because BeginFileNode pushes onto the stack, which may reallocate and leave
        // top dangling.
        const int index = static_cast<int>(top.next);
        const int used = top.used[top.next++];
        const int level = top.level;
        const int x = top.x;
        const int node = top.node;
        const int count = top.count;
        auto drawn = state.drawnEntities.find(used);
        if (drawn != state.drawnEntities.end()) {
            state.drawing.AddLink(node, drawn->second + 1);
            continue;
        }
        const int childX = state.layout.GetNodeX(level + 1, x, count, index, drawing_codes::kNodeSize);
        ++state.nodeCounter;
        // A son the tree lacks gets no node, so the counter steps back to stay level with the node
        // numbers.
        if (BeginFileNode(state.nodeCounter, level + 1, used, childX, node) == 0) --state.nodeCounter;
    }
}

}  // namespace ui
