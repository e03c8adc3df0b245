#include "app/ui/shell/grid_compare.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

TEST(GridCompare, NumbersDatesAndOtherTextsCompareEachByTheirOwnRule) {
    struct Case {
        const char* first;
        const char* second;
        int order;
    };
    const Case cases[] = {
        {"9", "10", -1},  // as numbers, not as texts
        {"9.5", "10", -1},
        {"9", "9.5", -1},
        {"", "0", 0},          // empty is 0
        {"", "1", -1},
        {"1.2.3", "1.2", 0},   // reads as 1.2
        {"1.2.3", "1.25", -1},
        {"31/01/2005", "01/02/2005", -1},  // year, month, then day
        {"01/02/2004", "31/01/2005", -1},
        {"02/03/2005", "01/03/2005", 1},
        {"15/06/2005", "15/06/2005", 0},
        {"1/02/2005", "31/01/2005", -1},   // not a date: compared byte by byte
        {"abc", "10", 1},                  // a word and a number: bytes
        {"b", "a", 1},
        {"B", "a", -1},
        {"中", "a", 1},                    // UTF-8 bytes above ASCII
        {"规则", "规则", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(ui::CompareGridTexts(c.first, c.second)), c.order) << c.first << " vs " << c.second;
        EXPECT_EQ(Sign(ui::CompareGridTexts(c.second, c.first)), -c.order) << c.second << " vs " << c.first;
    }
}

}  // namespace KELVO_TEST_UNIT
