#pragma once
// Searches over the file-wide tables: the first record (in table order for vectors, key
// order for maps) whose field equals a value, or every such record. A miss gives a
// value-initialised record.
#include <vector>

namespace pathwork {

template <class Range, class Field>
auto FirstInList(const Range& table, Field field, int value) {
    using Record = typename Range::value_type;
    for (const Record& record : table) {
        if (record.*field == value) return record;
    }
    return Record{};
}

template <class Map, class Field>
auto FirstInMap(const Map& table, Field field, int value) {
    using Record = typename Map::mapped_type;
    for (const auto& [key, record] : table) {
        if (record.*field == value) return record;
    }
    return Record{};
}

template <class Range, class Field>
auto AllInList(const Range& table, Field field, int value) {
    std::vector<typename Range::value_type> found;
    for (const auto& record : table) {
        if (record.*field == value) found.push_back(record);
    }
    return found;
}

template <class Map, class Field>
auto AllInMap(const Map& table, Field field, int value) {
    std::vector<typename Map::mapped_type> found;
    for (const auto& [key, record] : table) {
        if (record.*field == value) found.push_back(record);
    }
    return found;
}

}  // namespace pathwork
