#pragma once
// The welcome drawing that fills the window while no source is open: the welcome line at a
// quarter of the width and a fifth of the height, and three notice lines below it.
#include <string>
#include <vector>

namespace ui {

struct WelcomeLine {
    int x = 0;  // the left of the text
    int y = 0;  // the top of the text cell
    std::string text;

    bool operator==(const WelcomeLine&) const = default;
};

inline constexpr int kWelcomeCellHeight = 20;   // pixels, from the top of the cell
inline constexpr int kWelcomeFontWeight = 500;  // medium
inline constexpr int kWelcomeRed = 100;
inline constexpr int kWelcomeGreen = 10;
inline constexpr int kWelcomeBlue = 210;

// The lines for a client area of width by height pixels, in drawing order: the welcome line
// at (width / 4, height / 5), integer division, then the notice lines 30, 90 and 115 pixels
// lower.
std::vector<WelcomeLine> WelcomeLines(int width, int height);

}  // namespace ui
