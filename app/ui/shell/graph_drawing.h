#pragma once
// The drawing the flow page shows: nodes numbered by creation from 1, each with its left and
// top in the page's units (20 per pixel of the page width), a fixed size, three texts, a
// colour, a shape code and an external mark; directed links with a style and a shape code.
// It holds exactly what the page's graphs set, so that the layout can be checked without a
// window and the Qt view only paints it.
#include <string>
#include <vector>

namespace ui {

namespace drawing_codes {
constexpr int kNodeSize = 400;        // width and height of every node
constexpr int kYellow = 0xFFFF;       // the fill of every node: red 255, green 255, blue 0
constexpr int kShapeInner = 0;
constexpr int kShapeLeaf = 1;         // a leaf, or the end node of a control-flow graph
constexpr int kShapeTop = 3;          // a top node, or the start node
constexpr int kStyleSequential = 0;   // a flow link of successor kind 2, and call links
constexpr int kStyleInheritance = 2;
constexpr int kStyleJump = 3;         // every other flow link
constexpr int kLinkShapeInheritance = 4;
}  // namespace drawing_codes

struct DrawnNode {
    int number = 0;  // creation number from 1
    int left = 0;
    int top = 0;
    int width = drawing_codes::kNodeSize;
    int height = drawing_codes::kNodeSize;
    std::string text;         // the node number, as the drawings set it
    std::string lineText;     // a formatted line, a declaration line, a file index or "-1"
    std::string description;  // kind words, or a kind word followed by a name
    int colour = drawing_codes::kYellow;
    int shape = drawing_codes::kShapeInner;
    int external = 0;         // 1 for a function the file only declares

    bool operator==(const DrawnNode&) const = default;
};

struct DrawnLink {
    int from = 0;  // node numbers
    int to = 0;
    int style = 0;
    int shape = 0;

    bool operator==(const DrawnLink&) const = default;
};

class GraphDrawing {
public:
    // Removes every node and link; the next node is number 1 again.
    void Clear();
    // Adds a node of the fixed size at (left, top); its number.
    int AddNode(int left, int top);
    // The node of a number; null when there is none.
    DrawnNode* NodeByNumber(int number);
    const DrawnNode* NodeByNumber(int number) const;
    // Adds a link between two existing nodes; null (nothing added) when either is missing.
    DrawnLink* AddLink(int from, int to);

    const std::vector<DrawnNode>& Nodes() const { return nodes; }
    const std::vector<DrawnLink>& Links() const { return links; }
    bool Empty() const { return nodes.empty(); }

    bool operator==(const GraphDrawing&) const = default;

private:
    std::vector<DrawnNode> nodes;
    std::vector<DrawnLink> links;
};

}  // namespace ui
