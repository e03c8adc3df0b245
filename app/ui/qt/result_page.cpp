/*
 * Rebuilds a page only when its selection changed, but tells the frame of every activation, after
 * the rebuild.
 */
#include "app/ui/qt/result_page.h"

namespace ui {

ResultPage::ResultPage(int pageCode, FrameMessages& frame, QWidget* parent)
    : QWidget(parent), pageCode(pageCode), frame(frame) {}

void ResultPage::Activate() {
    if (activation.TakeChange()) Refresh();
    frame.SendWmPageActive(static_cast<std::uintptr_t>(pageCode));
}

}  // namespace ui
