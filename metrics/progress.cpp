/*
 * Keeps the handle found at construction; zero stands for no window and makes Send do nothing.
 */
#include "metrics/progress.h"

#include "platform/messages.h"

AnalysisProgress::AnalysisProgress() : window(platform::FindWindow(platform::kAnlyInfoWindow)) {}

void AnalysisProgress::Send(std::uintptr_t wParam, std::intptr_t lParam) const {
    if (window != 0) platform::SendMessage(window, platform::WM_ANLY_PROGRESS, wParam, lParam);
}
