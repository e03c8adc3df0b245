/*
 * Keeps the list in order of use by moving each hit or newly kept entry to the front, so trimming
 * from the back drops the stalest.
 */
#include "app/ui/shell/recent_data_sets.h"

#include <algorithm>

namespace ui {

const RecentDataSets::Entry* RecentDataSets::Find(const std::string& path) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&path](const Entry& entry) {
        return entry.path == path;
    });
    if (found == entries.end()) return nullptr;
    entries.splice(entries.begin(), entries, found);
    // The pointer holds only until Keep or Clear removes this entry.
    return &entries.front();
}

void RecentDataSets::Keep(Entry entry) {
    std::erase_if(entries, [&entry](const Entry& kept) { return kept.path == entry.path; });
    entries.push_front(std::move(entry));
    while (entries.size() > capacity) entries.pop_back();
}

}  // namespace ui
