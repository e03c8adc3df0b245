#pragma once
// The result sheet as the selection reaches it: each page's input goes to its page, the
// page's activation learns the selected file and node, and a refresh rebuilds the page of a
// tab. Pages without their own input yet keep only the selection.
#include "app/ui/qt/content_sheet.h"
#include "app/ui/shell/selection_pages.h"

namespace ui {

class SheetSelectionPages : public SelectionPages {
public:
    explicit SheetSelectionPages(contentSheet& sheet) : sheet(sheet) {}

    int ActiveTab() const override { return sheet.currentIndex(); }
    void SetQualityInput(const QualityPageInput& input) override { sheet.qualityPage.SetInput(input); }
    void SetCodeInput(const CodePageInput& input) override {
        sheet.codePage.Select(input.node.filePath, input.node.nodeId);
    }
    void SetMetricInput(const MetricPageInput& input) override {
        sheet.metricPage.Select(input.node.filePath, input.node.nodeId);
    }
    void SetFlowInput(const FlowPageInput& input) override {
        sheet.flowPage.Select(input.node.filePath, input.node.nodeId);
    }
    void RefreshPage(int tab) override { sheet.PageAt(tab).RefreshFromSelection(); }

private:
    contentSheet& sheet;
};

}  // namespace ui
