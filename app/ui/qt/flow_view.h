#pragma once
// The graphics view of the flow page: shows a FlowScene at the designed 20 units per pixel,
// so that the top row of a graph drawn for the view's width spans it; zooms with Ctrl+wheel
// and the +/- keys, fits the drawing to the view, scrolls both ways, and reports a right
// click on a node with the click's point in its own coordinates.
#include <QGraphicsView>
#include <functional>

#include "app/ui/qt/flow_scene.h"

namespace ui {

class FlowView : public QGraphicsView {
public:
    static constexpr double kDefaultScale = 1.0 / 20;  // pixels per unit

    explicit FlowView(QWidget* parent = nullptr);

    FlowScene& Scene() { return scene; }
    // Shows the page's drawing at the default scale, its top-left corner in view.
    void ShowDrawing(const FlowPageModel& page);
    void ZoomBy(double factor);
    void SetScale(double pixelsPerUnit);
    void FitToView();
    double Scale() const { return transform().m11(); }

    // Called with the node number and the click point (view coordinates) on a right click on
    // a node; a click beside the nodes calls nothing.
    std::function<void(int node, QPoint at)> onNodeRightClick;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    FlowScene scene;
};

}  // namespace ui
