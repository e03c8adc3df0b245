#pragma once
// ValueTableMark: tells whether the ultimate value table is again what it was when marked,
// without copying it. The walk replays a loop pass by pass and asks after each pass whether
// the table came back to the state of the pass before; a copy of the whole table per pass
// made that question cost as much as the table on every pass. The mark keeps instead the
// changes made since it was set, each name's in order: a change drops at most one record
// of the name (handed over here, not copied) and adds one at the end of the name's
// records, as the walk's entering does. Undoing them on the current records gives the
// marked ones; names without a change are equal by construction.
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records/variable_uses.h"

namespace pathwork {

using UltimateValueTable = std::multimap<std::string, VarUseData>;

class ValueTableMark {
public:
    static constexpr std::size_t kNothingDropped = static_cast<std::size_t>(-1);

    // Marks the table as it is now; nothing counts as changed.
    void Set() {
        changes.clear();
        active = true;
    }
    // Forgets the mark: Unchanged is false until the next Set.
    void Clear() {
        changes.clear();
        active = false;
    }
    // One change of the name's records: the one at `position` among them (kNothingDropped:
    // none) was dropped, its value `dropped`, and one record was added after the others.
    void Changed(const std::string& name, std::size_t position, VarUseData dropped);
    // Whether the table holds exactly the records it held at the mark, in the same order.
    bool Unchanged(const UltimateValueTable& table) const;

private:
    struct Change {
        std::size_t position;
        VarUseData dropped;
    };
    std::unordered_map<std::string, std::vector<Change>> changes;
    bool active = false;
};

}  // namespace pathwork
