#pragma once
// Reading one record through its layout and filing it: the readers of the loader hand
// each record kind's layout and the place it goes; the record is filed only when its whole
// line was read (a damaged line stays the caller's to note).
#include <cstddef>
#include <utility>

#include "model/auxformat/record_layout.h"
#include "model/loader/record_reader.h"

namespace model::loader {

// `store(record, free)` with the record read and the layout's free fields.
template <class Record, std::size_t N, class Store>
bool ReadInto(RecordLine& line, const auxformat::RecordLayout<Record, N>& layout, Store&& store) {
    Record record{};
    FreeFields free = ReadRecord(layout, line, record);
    if (line.Finish()) store(record, free);
    return true;
}

// `store(free)` for a layout of free fields only.
template <std::size_t N, class Store>
bool ReadInto(RecordLine& line, const auxformat::RecordLayout<auxformat::NoRecord, N>& layout, Store&& store) {
    FreeFields free = ReadRecord(layout, line);
    if (line.Finish()) store(free);
    return true;
}

// Appends the record to a list.
template <class Record, std::size_t N, class List>
bool ReadIntoList(RecordLine& line, const auxformat::RecordLayout<Record, N>& layout, List& list) {
    return ReadInto(line, layout, [&list](Record& record, const FreeFields&) { list.push_back(std::move(record)); });
}

// Files the record under one of its own members.
template <class Record, std::size_t N, class Map, class Key>
bool ReadIntoMap(RecordLine& line, const auxformat::RecordLayout<Record, N>& layout, Map& map, Key Record::*key) {
    return ReadInto(line, layout,
                    [&map, key](Record& record, const FreeFields&) { map.emplace(record.*key, std::move(record)); });
}

}  // namespace model::loader
