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

// The end line of the last catch of the try whose first catch begins on the line: the
// catches of one try share its begin line; 0 when no catch begins there.
template <class CatchMap>
int LastCatchEndOf(const CatchMap& catches, int line) {
    int result = 0;
    int ownerTry = -1;
    bool matched = false;
    for (const auto& [key, record] : catches) {
        if (!matched && record.beginLine == line) {
            matched = true;
            result = record.endLine;
            ownerTry = record.tryBeginLine;
        }
        if (matched && ownerTry > 0 && record.tryBeginLine == ownerTry) result = record.endLine;
    }
    return result;
}

}  // namespace pathwork
