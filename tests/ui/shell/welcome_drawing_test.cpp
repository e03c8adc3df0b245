/*
 * Checks where the four lines of the welcome text stand for a given window size, and what the
 * first one says.
 */
#include "app/ui/shell/welcome_drawing.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

TEST(WelcomeDrawing, TheLinesStandAtAQuarterAndAFifthAndThenThirtyNinetyAndOneHundredFifteenLower) {
    struct Case {
        int width;
        int height;
        int x;
        int y;
    };
    // Both divisions round down: 1279 / 4 gives 319 and 799 / 5 gives 159.
    const Case cases[] = {
        {0, 0, 0, 0},     {3, 4, 0, 0},     {3, 5, 0, 1},         {4, 4, 1, 0},
        {4, 5, 1, 1},     {7, 9, 1, 1},     {920, 690, 230, 138}, {1279, 799, 319, 159},
        {1600, 1000, 400, 200},
    };
    for (const Case& one : cases) {
        const std::vector<ui::WelcomeLine> lines = ui::WelcomeLines(one.width, one.height);
        ASSERT_EQ(lines.size(), 4u);
        // Offsets count from the first line, not from the line before: at 920x690 the lines stand
        // at 138, 168, 228 and 253.
        const int below[] = {0, 30, 90, 115};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[i].x, one.x) << one.width << "x" << one.height;
            EXPECT_EQ(lines[i].y, one.y + below[i]) << one.width << "x" << one.height << " line " << i;
        }
        EXPECT_EQ(lines[0].text, "欢迎使用  vexmor V1.2 - 静态分析系统!");
    }
}

}  // namespace KELVO_TEST_UNIT
