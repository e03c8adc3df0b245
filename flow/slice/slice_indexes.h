#pragma once
// SliceIndexes: the records of a slice table grouped by the value of one int field, so
// that a lookup by a field that is not the table's key (a case by its switch, an if by its
// begin line, the sons of a block) reads one group instead of walking the table. Each group
// holds its records in the table's key order: its first record is the one a walk of the
// table meets first. The index of a table and field is made at its first lookup.
//
// The groups point into the tables: the owner resets the indexes whenever it replaces a
// table, and a copy starts empty (its pointers would name the other object's tables).
#include <memory>
#include <unordered_map>
#include <vector>

namespace pathwork {

class SliceIndexes {
public:
    SliceIndexes() = default;
    SliceIndexes(const SliceIndexes&) {}
    SliceIndexes& operator=(const SliceIndexes&) {
        Reset();
        return *this;
    }

    void Reset() { indexes.clear(); }

    // The records of the table whose field equals the value, in key order.
    template <class Map, class Record>
    const std::vector<const Record*>& With(const Map& table, int Record::*field, int value) {
        static const std::vector<const Record*> none;
        const Groups<Record>& groups = GroupsOf(table, field);
        const auto found = groups.byValue.find(value);
        return found == groups.byValue.end() ? none : found->second;
    }

private:
    struct Index {
        virtual ~Index() = default;
        const void* table = nullptr;
    };
    template <class Record>
    struct Groups : Index {
        int Record::*field = nullptr;
        std::unordered_map<int, std::vector<const Record*>> byValue;
    };

    template <class Map, class Record>
    const Groups<Record>& GroupsOf(const Map& table, int Record::*field) {
        for (const std::unique_ptr<Index>& index : indexes) {
            if (index->table != &table) continue;
            if (const auto* groups = dynamic_cast<const Groups<Record>*>(index.get()); groups && groups->field == field) {
                return *groups;
            }
        }
        auto groups = std::make_unique<Groups<Record>>();
        groups->table = &table;
        groups->field = field;
        for (const auto& [key, record] : table) groups->byValue[record.*field].push_back(&record);
        indexes.push_back(std::move(groups));
        return static_cast<const Groups<Record>&>(*indexes.back());
    }

    std::vector<std::unique_ptr<Index>> indexes;  // a few per slice: one per table and field asked
};

}  // namespace pathwork
