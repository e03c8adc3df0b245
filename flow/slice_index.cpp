/*
 * Copies the records of a file's tables into a SliceIndex. Records with a funSeq are grouped by
 * it, and the rest are paired with a line taken by a small lambda and then sorted. Tables held as
 * maps first pass through Values, because both helpers loop over plain records and not key and
 * record pairs.
 */
#include "flow/slice_index.h"

namespace pathwork {
namespace {

template <class Record, class Range>
void GroupByFunSeq(FunSeqGroups<Record>& groups, const Range& records) {
    for (const Record& record : records) groups.Add(record);
}

template <class Record, class Range, class LineOf>
void SortByLine(LineSorted<Record>& sorted, const Range& records, LineOf lineOf) {
    // Add numbers the records as they arrive, so the input order is what Between later restores.
    for (const Record& record : records) sorted.Add(lineOf(record), record);
    // Sorting comes after the last Add because Between finds its range by binary search.
    sorted.Sort();
}

template <class Map>
auto Values(const Map& map) {
    // Keeps the map's iteration order, which becomes the table order of the groups and sorted
    // entries.
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

}  // namespace

SliceIndex BuildSliceIndex(const FileTables& tables) {
    SliceIndex index;
    GroupByFunSeq(index.ifs, tables.ifList);
    GroupByFunSeq(index.elseIfs, tables.elseIfList);
    GroupByFunSeq(index.elses, tables.elseList);
    GroupByFunSeq(index.switches, tables.switchList);
    GroupByFunSeq(index.cases, tables.caseList);
    GroupByFunSeq(index.fors, Values(tables.forMap));
    GroupByFunSeq(index.whiles, tables.whileList);
    GroupByFunSeq(index.dos, tables.doList);
    SortByLine(index.breaks, tables.breakList, [](const BreakData& r) { return r.breakLine; });
    SortByLine(index.exits, Values(tables.exitCallMap), [](const ExitData& r) { return r.line; });
    SortByLine(index.gotos, tables.gotoList, [](const GotoData& r) { return r.gotoLine; });
    SortByLine(index.labels, Values(tables.labelMap), [](const LabelData& r) { return r.labelLine; });
    SortByLine(index.continues, Values(tables.continueMap), [](const ContinueData& r) { return r.continueLine; });
    SortByLine(index.tries, Values(tables.tryMap), [](const TryData& r) { return r.beginLine; });
    SortByLine(index.catches, Values(tables.catchMap), [](const CatchData& r) { return r.beginLine; });
    SortByLine(index.throws, Values(tables.throwMap), [](const ThrowData& r) { return r.throwLine; });
    SortByLine(index.finallies, Values(tables.finallyMap), [](const FinallyData& r) { return r.beginLine; });
    SortByLine(index.syncs, Values(tables.syncMap), [](const SyncData& r) { return r.beginLine; });
    return index;
}

}  // namespace pathwork
