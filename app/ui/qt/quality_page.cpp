#include "app/ui/qt/quality_page.h"

#include "app/ui/shell/result_tabs.h"

namespace ui {

CQualityPage::CQualityPage(FrameMessages& frame, QWidget* parent) : ResultPage(kQualityPageCode, frame, parent) {}

}  // namespace ui
