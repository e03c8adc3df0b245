/*
 * Turns progress and error reports into window messages carrying a code and a value. Both kinds
 * pass through Send, which drops them when the window handle is 0.
 */
#include "parser/preprocess/stage_sink.h"

#include <cstdint>

#include "platform/messages.h"

namespace preprocess {

StageSink StageSink::ToLoadWindow() { return StageSink(platform::FindWindow(platform::kLoadInfoWindow)); }

void StageSink::Progress(int step, int value) const { Send(platform::WM_ANLY_PROGRESS, step, value); }

void StageSink::Error(int code, int value) const { Send(platform::WM_ANLY_ERROR, code, value); }

void StageSink::Send(unsigned msg, int wParam, int lParam) const {
    if (window != 0) platform::SendMessage(window, msg, static_cast<std::uintptr_t>(wParam), lParam);
}

}  // namespace preprocess
