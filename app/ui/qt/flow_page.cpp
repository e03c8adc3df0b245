#include "app/ui/qt/flow_page.h"

#include "app/ui/shell/result_tabs.h"

namespace ui {

CFlowPage::CFlowPage(FrameMessages& frame, QWidget* parent) : ResultPage(kFlowPageCode, frame, parent) {}

}  // namespace ui
