/*
 * Shows a flow page's scene and lets the user zoom, fit, scroll and right-click it. The
 * constructor, a new drawing, the wheel, the keys and the fit all end in SetScale, which bounds
 * the zoom and re-cuts the labels to match. Input that is not handled here goes on to
 * QGraphicsView, which does the dragging and scrolling.
 */
#include "app/ui/qt/flow_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

namespace {
constexpr double kZoomStep = 1.25;
// Both limits are in pixels per unit: zoomed fully out, one pixel covers 2000 units. From the
// default 1/20, one step in gives 1/16 and one step out 1/25.
constexpr double kSmallestScale = 1.0 / 2000;
constexpr double kLargestScale = 1.0;
}  // namespace

FlowView::FlowView(QWidget* parent) : QGraphicsView(parent) {
    setScene(&scene);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetScale(kDefaultScale);
}

void FlowView::ShowDrawing(const FlowPageModel& page) {
    scene.ShowDrawing(page);
    setSceneRect(scene.DrawingRect());
    SetScale(kDefaultScale);
    // The drawing's own origin at the top left, as the page designed it; nodes left of it
    // are reached by scrolling. A scroll bar's value is the scene coordinate times the scale.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void FlowView::SetScale(double pixelsPerUnit) {
    pixelsPerUnit = std::clamp(pixelsPerUnit, kSmallestScale, kLargestScale);
    setTransform(QTransform::fromScale(pixelsPerUnit, pixelsPerUnit));
    scene.FitLabels(pixelsPerUnit);
}

void FlowView::ZoomBy(double factor) { SetScale(Scale() * factor); }

void FlowView::FitToView() {
    // fitInView sets a transform of its own, past the limits and without touching the labels.
    // Passing the resulting scale back through SetScale applies both.
    fitInView(scene.DrawingRect(), Qt::KeepAspectRatio);
    SetScale(Scale());
}

void FlowView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        ZoomBy(event->angleDelta().y() > 0 ? kZoomStep : 1 / kZoomStep);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void FlowView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomBy(kZoomStep); return;
    case Qt::Key_Minus: ZoomBy(1 / kZoomStep); return;
    default: QGraphicsView::keyPressEvent(event);
    }
}

void FlowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QPoint at = event->position().toPoint();
        // The hit test needs the point in scene coordinates and also the view's transform, while
        // the callback gets the untouched view point.
        const int node = scene.NodeAt(mapToScene(at), viewportTransform());
        if (node > 0 && onNodeRightClick) onNodeRightClick(node, at);
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

}  // namespace ui
