/*
 * Checks that the full height goes to one of two rows, picked by the welcome flag, while the other
 * gets 0.
 */
#include "app/ui/shell/frame_layout.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

using ui::FramePanes;

TEST(FrameLayout, TheWelcomeRowCoversTheClientOnlyInTheWelcomeStateAndTheTreeTakesAFifthAfterAResize) {
    struct Case {
        bool welcome;
        int cx;
        int cy;
        FramePanes panes;
    };
    // The third value is cx / 5 rounded down: 1279 gives 255 and 4 gives 0.
    const Case cases[] = {
        {true, 920, 690, {690, 0, 184}},
        {true, 4, 3, {3, 0, 0}},
        {false, 920, 690, {0, 690, 184}},
        {false, 1279, 700, {0, 700, 255}},
        {false, 0, 0, {0, 0, 0}},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(ui::ResizedFramePanes(one.welcome, one.cx, one.cy), one.panes) << one.welcome << " " << one.cx;
    }
    // The initial panes take no width, so the third value is a fixed 200.
    EXPECT_EQ(ui::InitialFramePanes(true, 500), (FramePanes{500, 0, 200}));
    EXPECT_EQ(ui::InitialFramePanes(false, 500), (FramePanes{0, 500, 200}));
}

}  // namespace KELVO_TEST_UNIT
