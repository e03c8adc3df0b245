#pragma once
// The data sets the last selections read, kept so that a click back into one of their files
// takes its data set again instead of reading it anew: reading a large file's data set is
// most of what a click into another file costs. At most `capacity` are kept, the one used
// longest ago dropped first. The owner empties it whenever a file's intermediate data may
// have changed. The values are shared and immutable: one dropped here stays alive while a
// holder still has it.
#include <cstddef>
#include <list>
#include <memory>
#include <string>

class CFlowDataLoader;

namespace ui {

class RecentDataSets {
public:
    struct Entry {
        std::string path;
        unsigned read = 0;  // numbers the reads: equal numbers, the same read
        std::shared_ptr<const CFlowDataLoader> loader;
    };

    explicit RecentDataSets(std::size_t capacity) : capacity(capacity) {}

    // The path's data set, now the most recently used one; null when none is kept.
    const Entry* Find(const std::string& path);
    // Keeps a data set as the most recently used one, in place of one kept for its path.
    void Keep(Entry entry);
    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }

private:
    std::size_t capacity;
    std::list<Entry> entries;  // the most recently used first
};

}  // namespace ui
