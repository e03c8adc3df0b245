#pragma once
// Progress of metrikon's queries to the analysis window, found by its title once per
// call: a call made while no such window exists sends nothing, even if one appears later.
#include <cstdint>

#include "platform/window_registry.h"

class AnalysisProgress {
public:
    AnalysisProgress();
    // WM_ANLY_PROGRESS with the two values, when the window was there at construction.
    void Send(std::uintptr_t wParam, std::intptr_t lParam) const;

private:
    platform::WindowHandle window = 0;
};
