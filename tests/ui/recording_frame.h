#pragma once
// A stand-in for the main frame's side of the two messages: records what it was sent.
#include <cstdint>
#include <vector>

#include "app/ui/shell/frame_messages.h"

namespace ui_testing {

struct RecordingFrame : ui::FrameMessages {
    long SendWmTreeSelect(std::uintptr_t tabIndex, std::intptr_t) override {
        treeSelects.push_back(tabIndex);
        return 1;
    }
    long SendWmPageActive(std::uintptr_t pageCode) override {
        pageCodes.push_back(pageCode);
        return 1;
    }
    std::vector<std::uintptr_t> treeSelects;
    std::vector<std::uintptr_t> pageCodes;
};

}  // namespace ui_testing
