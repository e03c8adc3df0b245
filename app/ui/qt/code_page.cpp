#include "app/ui/qt/code_page.h"

#include "app/ui/shell/result_tabs.h"

namespace ui {

CCodePage::CCodePage(FrameMessages& frame, QWidget* parent) : ResultPage(kCodePageCode, frame, parent) {}

}  // namespace ui
