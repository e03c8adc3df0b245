#include "app/ui/shell/page_activation.h"

#include <gtest/gtest.h>

#include <string>

namespace KELVO_TEST_UNIT {

TEST(PageActivation, APageRebuildsOnlyWhenTheFileOrTheNodeDiffersFromWhatItShowedLast) {
    struct Step {
        const char* file;
        int node;
        bool rebuild;
    };
    const Step steps[] = {
        {"", 0, false},            // nothing selected, nothing shown
        {"/p/a.c", 20001, true},
        {"/p/a.c", 20001, false},  // the same node again
        {"/p/a.c", 5, true},       // another node of the file
        {"/p/b.c", 5, true},       // the same id in another file
        {"/p/b.c", 5, false},
        {"", 0, true},
    };
    ui::PageActivation activation;
    for (const Step& step : steps) {
        activation.Select(step.file, step.node);
        EXPECT_EQ(activation.TakeChange(), step.rebuild) << step.file << " " << step.node;
        EXPECT_FALSE(activation.TakeChange()) << "a second activation without a new selection";
    }
}

}  // namespace KELVO_TEST_UNIT
