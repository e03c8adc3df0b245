#include "core/recursion/depth_guard.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

namespace {

// Each guard counts one level while it lives; the level past the bound is the first one
// that reports it, and leaving it gives the level back.
int Descend(int& depth, int maxDepth, int levels, int* deepestAllowed) {
    DepthGuard guard(depth, maxDepth);
    if (guard.Exceeded()) return depth;
    *deepestAllowed = depth;
    return levels > 1 ? Descend(depth, maxDepth, levels - 1, deepestAllowed) : 0;
}

TEST(DepthGuard, StopsOneLevelPastTheBoundAndRestoresTheDepth) {
    struct Case {
        int maxDepth;
        int levels;
        int stoppedAt;  // 0: the walk ended before the bound
        int deepestAllowed;
    };
    const Case cases[] = {{3, 2, 0, 2}, {3, 3, 0, 3}, {3, 10, 4, 3}, {0, 5, 1, 0}};
    for (const Case& c : cases) {
        int depth = 0;
        int deepest = 0;
        EXPECT_EQ(Descend(depth, c.maxDepth, c.levels, &deepest), c.stoppedAt) << c.maxDepth << " " << c.levels;
        EXPECT_EQ(deepest, c.deepestAllowed) << c.maxDepth << " " << c.levels;
        EXPECT_EQ(depth, 0) << c.maxDepth << " " << c.levels;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
