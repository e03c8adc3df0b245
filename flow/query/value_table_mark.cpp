/*
 * Records each change to a multimap of variable records and later rebuilds, by undoing them, the
 * record order at the mark. The rebuild works on pointers, so neither the table nor its records
 * are copied.
 */
#include "flow/query/value_table_mark.h"

#include <iterator>

namespace pathwork {

void ValueTableMark::Changed(const std::string& name, std::size_t position, VarUseData dropped) {
    if (!active) return;
    changes[name].push_back(Change{position, std::move(dropped)});
}

bool ValueTableMark::Unchanged(const UltimateValueTable& table) const {
    if (!active) return false;
    for (const auto& [name, list] : changes) {
        auto [first, last] = table.equal_range(name);
        std::vector<const VarUseData*> now;
        for (auto it = first; it != last; ++it) now.push_back(&it->second);
        // The name's records at the mark: each change undone, the last one first.
        std::vector<const VarUseData*> marked = now;
        for (auto change = list.rbegin(); change != list.rend(); ++change) {
            if (marked.empty()) return false;
            // With records A, C now and a change that dropped B at position 1, this removes C and
            // the insert below gives A, B; B is then compared with C.
            marked.pop_back();
            if (change->position == kNothingDropped) continue;
            if (change->position > marked.size()) return false;
            marked.insert(marked.begin() + static_cast<std::ptrdiff_t>(change->position), &change->dropped);
        }
        if (marked.size() != now.size()) return false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Equal pointers mean the same record, which spares the field comparison.
            if (marked[i] != now[i] && !(*marked[i] == *now[i])) return false;
        }
    }
    return true;
}

}  // namespace pathwork
