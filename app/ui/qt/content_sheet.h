#pragma once
// The result sheet: the four result pages as tabs, quality, code, metric and flow, the
// quality page on top at start. A page is told when its tab comes on top (the first one
// when the sheet is first shown). The navigation tree reaches the pages through the sheet.
#include <QTabWidget>

#include "app/ui/qt/code_page.h"
#include "app/ui/qt/flow_page.h"
#include "app/ui/qt/metric_page.h"
#include "app/ui/qt/quality_page.h"

namespace ui {

class contentSheet : public QTabWidget {
public:
    explicit contentSheet(FrameMessages& frame, QWidget* parent = nullptr);
    // The pages go in the reverse order of their construction; no page is activated on the
    // way (the frame may already be gone).
    ~contentSheet() override;

    // The page of a tab index (0 quality, 1 code, 2 metric, 3 flow).
    ResultPage& PageAt(int tabIndex);

    CCodePage codePage;
    CFlowPage flowPage;
    CMetricPage metricPage;
    CQualityPage qualityPage;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnTabOnTop(int tabIndex);

    bool shown = false;
};

}  // namespace ui
