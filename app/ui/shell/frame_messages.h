#pragma once
// The two messages that the navigation tree and the result pages send to the main frame.
// Both run on the GUI thread, so they are plain calls on this interface, named after their
// numbers in platform/messages.h; the sender holds the frame's interface rather than
// searching for the frame among its parents.
#include <cstdint>

namespace ui {

class FrameMessages {
public:
    virtual ~FrameMessages() = default;
    // platform::WM_TREE_SELECT: the tree selected a node; tab index of the sheet and node id.
    virtual long SendWmTreeSelect(std::uintptr_t tabIndex, std::intptr_t nodeId) = 0;
    // platform::WM_PAGE_ACTIVE: a result page became active; its page code.
    virtual long SendWmPageActive(std::uintptr_t pageCode) = 0;
};

}  // namespace ui
