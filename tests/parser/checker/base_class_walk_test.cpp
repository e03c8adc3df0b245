// The base-class query walks each class once: cycles end, and lattices of shared bases do
// not multiply the walk by the number of paths through them.
#include <gtest/gtest.h>

#include <string>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

TEST(CheckerBaseClassWalk, SharedBasesAreWalkedOnce) {
    // Level k has two classes, each derived from both classes of level k + 1: 2^40 paths
    // lead from the top to the bottom, 80 classes are on them.
    constexpr int kLevels = 40;
    CRuleChecker checker;
    auto nameOf = [](int level, int side) { return "L" + std::to_string(level) + (side == 0 ? "a" : "b"); };
    auto idOf = [](int level, int side) { return level * 2 + side + 1; };
    for (int level = 0; level < kLevels; ++level) {
        for (int side = 0; side < 2; ++side) {
            ClassInfo record;
            record.classId = idOf(level, side);
            record.className = nameOf(level, side);
            if (level + 1 < kLevels) {
                record.baseClasses[nameOf(level + 1, 0)] = 5;
                record.baseClasses[nameOf(level + 1, 1)] = 5;
            }
            checker.AddClassRecord(record);
        }
    }
    ClassInfo unrelated;
    unrelated.classId = 1000;
    unrelated.className = "Unrelated";
    checker.AddClassRecord(unrelated);
    // No path leads to the unrelated class: every class is asked once and answers false.
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(1000, idOf(0, 0)));
    EXPECT_TRUE(checker.Declarations().IsBaseClassOf(idOf(kLevels - 1, 1), idOf(0, 0)));
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(idOf(0, 0), idOf(kLevels - 1, 1)));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
