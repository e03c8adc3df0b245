#include "app/ui/qt/metric_page.h"

#include "app/ui/shell/result_tabs.h"

namespace ui {

CMetricPage::CMetricPage(FrameMessages& frame, QWidget* parent) : ResultPage(kMetricPageCode, frame, parent) {}

}  // namespace ui
