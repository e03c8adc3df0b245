#pragma once
// The flow page's drawing on a graphics scene, in the drawing's own units: each node a box
// of its shape (the start or top node rounded with a heavy border, an inner node a plain
// rectangle, a leaf or end node a double border, a declared-only function dashed) with its
// number in the middle and a label beside it; each link an arrow, solid for the sequential
// flow and call links, dashed in blue for branches and jumps, curving round to the right of
// the rows it passes when it leads to the same or a higher row, and ending in a hollow
// triangle at the base class for inheritance. Texts keep their size on the screen whatever
// the zoom; labels are cut to the room beside a node at the current zoom, the whole text in
// their tooltip.
#include <QGraphicsScene>
#include <map>
#include <set>
#include <vector>

#include "app/ui/shell/flow_page_model.h"

namespace ui {

class FlowLabelItem;

// The gap between a node and its label, and between a label and the node after it.
inline constexpr double kFlowLabelGap = 40;
// A label with no node to its right on its row: it is shown whole.
inline constexpr double kUnlimitedLabelRoom = -1;
// The room, in drawing units, for the label beside each node of `nodes` (in their order): up
// to the gap before the nearest node to its right on its row, or kUnlimitedLabelRoom when no
// node stands there.
std::vector<double> LabelRooms(const std::vector<DrawnNode>& nodes);

class FlowScene : public QGraphicsScene {
public:
    explicit FlowScene(QObject* parent = nullptr);

    // Replaces the scene's items by the page's drawing.
    void ShowDrawing(const FlowPageModel& page);
    // The number of the node at a scene point of a view with this transform; 0 beside the
    // nodes (a label beside a node counts as beside it).
    int NodeAt(QPointF scenePoint, const QTransform& viewTransform) const;
    // The rectangle that holds every node, with room for the labels.
    QRectF DrawingRect() const { return drawingRect; }
    // Cuts the labels to the room between a node and the next one on its row, for a view
    // showing `pixelsPerUnit` pixels per unit; a label with no node to its right is whole.
    void FitLabels(double pixelsPerUnit);
    const std::vector<FlowLabelItem*>& Labels() const { return labels; }

private:
    void AddNode(const FlowPageModel& page, const DrawnNode& node);
    void AddLink(const GraphDrawing& drawing, const DrawnLink& link, int backEdgeIndex);

    std::vector<FlowLabelItem*> labels;
    std::vector<double> labelRooms;  // per label, in drawing units
    std::set<int> selfCalling;       // numbers of the nodes with a link to themselves
    QRectF drawingRect;
    std::map<int, double> rowRight;  // row top -> right edge of its rightmost node
};

}  // namespace ui
