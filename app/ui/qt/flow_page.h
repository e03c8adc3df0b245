#pragma once
// The flow page: the call-relation graph, control-flow graph or file-use graph of the
// selected node (FlowPageModel draws it) on a graphics view, with a legend for its links
// and a notice above it when a row did not fit the page. A right click on a node opens the
// node-properties dialog at the click point + (15, 5).
#include <QPoint>

#include "app/ui/qt/result_page.h"
#include "app/ui/shell/flow_page_model.h"
#include "app/ui/shell/selection_pages.h"

class QLabel;

namespace ui {

class FlowView;

class CFlowPage : public ResultPage {
public:
    explicit CFlowPage(FrameMessages& frame, QWidget* parent = nullptr);

    // The inputs the navigation tree's selection hands the page before it redraws; the
    // selected file and node come from Select.
    FlowPageModel& Model() { return model; }
    // The selection controller's input: the page copies at once what the selected node's
    // graph reads (the loader is the selection's own); it redraws on Refresh or on activation.
    void SetSelectionInput(const FlowPageInput& input);
    FlowView& View() { return *view; }
    QLabel& Notice() { return *notice; }
    QLabel& Legend() { return *legend; }
    // Redraws for the selection on a page as wide as the view.
    void Refresh() override;
    // What a right click on a node at `at` (view coordinates) does; the dialog runs modally.
    void OnNodeRightClick(int node, QPoint at);

private:
    FlowPageModel model;
    QLabel* notice;
    QLabel* legend;
    FlowView* view;
};

}  // namespace ui
