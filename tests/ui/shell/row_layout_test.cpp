#include "app/ui/shell/row_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace KELVO_TEST_UNIT {

// Each case lays out one parent's children on an empty level table.
TEST(RowLayout, ChildrenAreCentredUnderTheParentNarrowedToTwoNodeSizesAndElseStartAtZero) {
    struct Case {
        int parentX;
        int count;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {10000, 1, {10000}},                     // one child straight below
        {10000, 2, {9200, 10800}},               // pitch 1600: Xp - 800 and Xp + 800
        {800, 2, {0, 1600}},                     // the row starts exactly at 0
        {1000, 3, {200, 1000, 1800}},            // pitches 1600 and 1200 start left of 0, 800 fits
        {300, 2, {0, 800}},                      // not even pitch 800 fits: the row starts at 0
        {0, 3, {0, 800, 1600}},                  // never stacked on the parent's x
        {10000, 40, {0, 800, 1600}},             // a forty-way row at pitch 800 from 0 (first three)
        {1000, 0, {}},                           // no children
    };
    for (const Case& one : cases) {
        for (std::size_t i = 0; i < one.xs.size(); ++i) {
            ui::RowLayout fresh;  // each child alone, so the level rule does not move it
            EXPECT_EQ(fresh.GetNodeX(2, one.parentX, one.count, static_cast<int>(i), 400), one.xs[i])
                << one.parentX << " " << one.count << " child " << i;
            EXPECT_FALSE(fresh.TooComplex());
        }
    }
}

TEST(RowLayout, AChildTooCloseToTheLevelsRightmostNodeGoesOnePitchRightOfIt) {
    ui::RowLayout layout;
    // Two callees of a parent at 10000, then one child of a parent at 9000 on the same level:
    // 9000 is not right of 10800, so it goes one pitch (1600) right of it.
    EXPECT_EQ(layout.GetNodeX(2, 10000, 2, 0, 400), 9200);
    EXPECT_EQ(layout.GetNodeX(2, 10000, 2, 1, 400), 10800);
    EXPECT_EQ(layout.GetNodeX(2, 9000, 1, 0, 400), 12400);
    // Another level has its own entry.
    EXPECT_EQ(layout.GetNodeX(3, 9000, 1, 0, 400), 9000);
    // A child right of the entry stays where it is and becomes the entry.
    EXPECT_EQ(layout.GetNodeX(2, 20000, 1, 0, 400), 20000);
    EXPECT_EQ(layout.Levels().at(2), 20000);
    // The narrowed pitch is the one added: three children of 1000 after an entry at 1800.
    EXPECT_EQ(layout.GetNodeX(4, 1000, 3, 2, 400), 1800);
    EXPECT_EQ(layout.GetNodeX(4, 1000, 3, 0, 400), 2600);
    // Right of the entry but less than two node sizes from it would overlap or touch it.
    EXPECT_EQ(layout.GetNodeX(5, 5000, 1, 0, 400), 5000);
    EXPECT_EQ(layout.GetNodeX(5, 5300, 1, 0, 400), 6600);
    EXPECT_EQ(layout.GetNodeX(5, 7400, 1, 0, 400), 7400);
    EXPECT_FALSE(layout.TooComplex());
}

// Only a parent left of 0 leaves a row that no pitch can start right of 0; it is recorded,
// the child gets the parent's x and the level table is untouched.
TEST(RowLayout, ARowThatCannotFitIsRecordedAndTheChildTakesTheParentsX) {
    ui::RowLayout layout;
    EXPECT_EQ(layout.GetNodeX(2, 5000, 1, 0, 400), 5000);
    EXPECT_EQ(layout.GetNodeX(2, -400, 3, 1, 400), -400);
    EXPECT_TRUE(layout.TooComplex());
    EXPECT_EQ(layout.Levels().at(2), 5000);
    layout.Reset();
    EXPECT_FALSE(layout.TooComplex());
    EXPECT_TRUE(layout.Levels().empty());
}

}  // namespace KELVO_TEST_UNIT
