#pragma once
// The result sheet as the selection reaches it: each page's input goes to its page, the
// page's activation learns the selected file and node, and a refresh rebuilds the page of a
// tab. A page not on top rebuilds from its latest input when its tab comes on top.
#include "app/ui/qt/content_sheet.h"
#include "app/ui/shell/selection_pages.h"

namespace ui {

class SheetSelectionPages : public SelectionPages {
public:
    explicit SheetSelectionPages(contentSheet& sheet) : sheet(sheet) {}

    int ActiveTab() const override { return sheet.currentIndex(); }
    void SetQualityInput(const QualityPageInput& input) override { sheet.qualityPage.SetInput(input); }
    void SetCodeInput(const CodePageInput& input) override { sheet.codePage.SetSelectionInput(input); }
    void SetMetricInput(const MetricPageInput& input) override { sheet.metricPage.SetSelectionInput(input); }
    void SetFlowInput(const FlowPageInput& input) override { sheet.flowPage.SetSelectionInput(input); }
    void RefreshPage(int tab) override { sheet.PageAt(tab).RefreshFromSelection(); }

private:
    contentSheet& sheet;
};

}  // namespace ui
