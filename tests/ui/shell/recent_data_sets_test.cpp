#include "app/ui/shell/recent_data_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"

namespace KELVO_TEST_UNIT {

using ui::RecentDataSets;

RecentDataSets::Entry EntryOf(const std::string& path, unsigned read) {
    return {path, read, std::make_shared<const CFlowDataLoader>()};
}

// The read number found for each path after the steps; 0 for none.
std::vector<unsigned> ReadsFound(RecentDataSets& kept, const std::vector<std::string>& paths) {
    std::vector<unsigned> reads;
    for (const std::string& path : paths) {
        const RecentDataSets::Entry* entry = kept.Find(path);
        reads.push_back(entry ? entry->read : 0);
    }
    return reads;
}

TEST(RecentDataSets, KeepsTheMostRecentlyUsedUpToItsCapacity) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // "keep PATH" (the read numbered by its step) or "find PATH"
        std::vector<unsigned> found;     // then a, b, c, d
    };
    const Case cases[] = {
        {"three kept of three", {"keep a", "keep b", "keep c"}, {1, 2, 3, 0}},
        {"the fourth drops the one kept first", {"keep a", "keep b", "keep c", "keep d"}, {0, 2, 3, 4}},
        {"a file found is used again: the one used longest ago goes",
         {"keep a", "keep b", "keep c", "find a", "keep d"},
         {1, 0, 3, 5}},
        {"a file kept again replaces its own entry", {"keep a", "keep b", "keep a", "keep c"}, {3, 2, 4, 0}},
    };
    for (const Case& c : cases) {
        RecentDataSets kept(3);
        unsigned step = 0;
        for (const std::string& text : c.steps) {
            ++step;
            const std::string path = text.substr(text.find(' ') + 1);
            if (text.rfind("keep", 0) == 0) kept.Keep(EntryOf(path, step));
            else kept.Find(path);
        }
        EXPECT_LE(kept.Size(), 3u) << c.name;
        // Each Find below makes its path the most recent: read the answers in one go, from
        // the last path, which cannot drop an entry.
        EXPECT_EQ(ReadsFound(kept, {"a", "b", "c", "d"}), c.found) << c.name;
    }
}

TEST(RecentDataSets, ADroppedDataSetStaysAliveWhileAHolderHasIt) {
    RecentDataSets kept(1);
    RecentDataSets::Entry first = EntryOf("/p/a.c", 1);
    const std::weak_ptr<const CFlowDataLoader> watch = first.loader;
    std::shared_ptr<const CFlowDataLoader> holder = first.loader;
    kept.Keep(std::move(first));
    kept.Keep(EntryOf("/p/b.c", 2));
    EXPECT_EQ(kept.Find("/p/a.c"), nullptr);
    EXPECT_FALSE(watch.expired()) << "the pages' holder keeps it";
    holder.reset();
    EXPECT_TRUE(watch.expired()) << "released with its last holder";
    kept.Clear();
    EXPECT_EQ(kept.Size(), 0u);
}

}  // namespace KELVO_TEST_UNIT
