#pragma once
// SliceIndex: the file's statement records arranged once per load so that one function's
// share is found without walking the file: the records that carry their function's id
// (funSeq) grouped by that id, the others sorted by the line that places them in a
// function. A slice is then built from the share alone, so slicing every function of a
// file costs time in proportion to its records.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "flow/file_tables.h"

namespace pathwork {

// Records grouped by funSeq, each group in table order.
template <class Record>
class FunSeqGroups {
public:
    void Add(const Record& record) { groups[record.funSeq].push_back(record); }
    // The records of one function in table order; empty when none carries the id.
    const std::vector<Record>& Of(int id) const {
        static const std::vector<Record> none;
        auto found = groups.find(id);
        return found == groups.end() ? none : found->second;
    }

private:
    std::unordered_map<int, std::vector<Record>> groups;
};

// Records sorted by a line, each remembering its place in the table.
template <class Record>
class LineSorted {
public:
    void Add(int line, const Record& record) { entries.push_back({line, entries.size(), record}); }
    void Sort() {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.line != b.line ? a.line < b.line : a.order < b.order;
        });
    }
    // The records whose line lies strictly between start and end, in table order, so a
    // consumer that keeps the first of equal keys keeps the one the whole table would.
    std::vector<Record> Between(int start, int end) const {
        if (end - static_cast<long long>(start) < 2) return {};
        auto first = std::upper_bound(entries.begin(), entries.end(), start,
                                      [](int line, const Entry& e) { return line < e.line; });
        auto last = std::lower_bound(first, entries.end(), end,
                                     [](const Entry& e, int line) { return e.line < line; });
        std::vector<const Entry*> share;
        share.reserve(static_cast<std::size_t>(last - first));
        for (auto it = first; it != last; ++it) share.push_back(&*it);
        std::sort(share.begin(), share.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
        std::vector<Record> records;
        records.reserve(share.size());
        for (const Entry* e : share) records.push_back(e->record);
        return records;
    }

private:
    struct Entry {
        int line;
        std::size_t order;
        Record record;
    };
    std::vector<Entry> entries;
};

struct SliceIndex {
    FunSeqGroups<IfData> ifs;
    FunSeqGroups<ElseIfData> elseIfs;
    FunSeqGroups<ElseData> elses;
    FunSeqGroups<SwitchData> switches;
    FunSeqGroups<CaseData> cases;
    FunSeqGroups<ForData> fors;
    FunSeqGroups<WhileData> whiles;
    FunSeqGroups<DoData> dos;
    LineSorted<BreakData> breaks;        // by breakLine
    LineSorted<ExitData> exits;          // by the call's line
    LineSorted<GotoData> gotos;          // by gotoLine
    LineSorted<LabelData> labels;        // by labelLine
    LineSorted<ContinueData> continues;  // by continueLine
    LineSorted<TryData> tries;           // by beginLine
    LineSorted<CatchData> catches;       // by beginLine
    LineSorted<ThrowData> throws;        // by throwLine
    LineSorted<FinallyData> finallies;   // by beginLine
    LineSorted<SyncData> syncs;          // by beginLine
};

// Arranges the tables' records; the index holds copies and does not refer to the tables.
SliceIndex BuildSliceIndex(const FileTables& tables);

}  // namespace pathwork
