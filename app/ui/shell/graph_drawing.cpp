/*
 * Keeps nodes in creation order so that a node's number is its vector index plus 1, which makes
 * lookup by number a range check and an index.
 */
#include "app/ui/shell/graph_drawing.h"

namespace ui {

void GraphDrawing::Clear() {
    nodes.clear();
    links.clear();
}

int GraphDrawing::AddNode(int left, int top) {
    DrawnNode node;
    node.number = static_cast<int>(nodes.size()) + 1;
    node.left = left;
    node.top = top;
    nodes.push_back(node);
    return node.number;
}

DrawnNode* GraphDrawing::NodeByNumber(int number) {
    // The returned pointer goes stale when a later AddNode makes the vector grow, or on Clear.
    if (number < 1 || number > static_cast<int>(nodes.size())) return nullptr;
    return &nodes[number - 1];
}

const DrawnNode* GraphDrawing::NodeByNumber(int number) const {
    if (number < 1 || number > static_cast<int>(nodes.size())) return nullptr;
    return &nodes[number - 1];
}

DrawnLink* GraphDrawing::AddLink(int from, int to) {
    if (!NodeByNumber(from) || !NodeByNumber(to)) return nullptr;
    links.push_back(DrawnLink{from, to, 0, 0});
    return &links.back();
}

}  // namespace ui
