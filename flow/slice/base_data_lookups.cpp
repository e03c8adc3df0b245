// CBaseData's lookups: key lookups search the map, first-match, collection and son-list
// lookups walk one table of the function in ascending key order.
#include <utility>

#include "flow/slice/base_data.h"

namespace {

// The record under the key, else `missing`.
template <class Map, class Key>
typename Map::mapped_type ByKey(const Map& table, const Key& key, typename Map::mapped_type missing = {}) {
    // Searches with find, so a missing key adds nothing to the table. The result is a copy, so it
    // stays usable after the table is replaced. Unless the caller passes its own `missing`, a miss
    // gives a value-initialised record.
    auto found = table.find(key);
    return found == table.end() ? missing : found->second;
}

// The first record whose field equals the value, else `missing`.
template <class Map, class Record>
Record FirstWith(pathwork::SliceIndexes& indexes, const Map& table, int Record::*field, int value,
                 Record missing = {}) {
    // The group is in key order, so its front is the record with the lowest key when several share
    // the value. The first lookup on a table and field fills the indexes, so even the const
    // getters that come through here can change that member.
    const std::vector<const Record*>& found = indexes.With(table, field, value);
    return found.empty() ? missing : *found.front();
}

// Every record whose field equals the value.
template <class Map, class Record>
std::vector<Record> AllWith(pathwork::SliceIndexes& indexes, const Map& table, int Record::*field, int value) {
    // The group holds pointers into the table. Copying the records out lets the caller's list
    // outlive a reset of the indexes. A value that no record carries gives an empty list.
    std::vector<Record> found;
    for (const Record* record : indexes.With(table, field, value)) found.push_back(*record);
    return found;
}

// Builds the record that a lookup returns on a miss, with one int field set to a value the caller
// can test. GetTryByBeginLine, for instance, answers a miss with beginLine -1 instead of a plain
// empty record.
template <class Record>
Record WithMarker(int Record::*marker, int value) {
    // The braces value-initialise the record, so plain fields other than the marker are zero and
    // not indeterminate.
    Record record{};
    record.*marker = value;
    return record;
}

}  // namespace

// The function table is reached through a pointer, unlike the other tables here, so it must be set
// before this call.
FunctionInfo CBaseData::GetFunInfoBySeq(int id) const { return ByKey(*tables.functions, id); }
// A search on a field that is not the table's key goes through the indexes. If several ifs begin
// on the line, the one with the lowest key is returned.
IfData CBaseData::GetIfByBeginLine(int line) const { return FirstWith(indexes, tables.ifs, &IfData::beginLine, line); }
ElseData CBaseData::GetElseByBeginLine(int line) const { return FirstWith(indexes, tables.elses, &ElseData::beginLine, line); }
// The else-if table is keyed by start line, so this is a direct search, while the begin line in
// the next method is an ordinary field and needs the index.
ElseIfData CBaseData::GetElseIfByStartLine(int line) const { return ByKey(tables.elseIfs, line); }
ElseIfData CBaseData::GetElseIfByBeginLine(int line) const {
    return FirstWith(indexes, tables.elseIfs, &ElseIfData::beginLine, line);
}
// Follows the chain one step forward: the record wanted is the one that names the given line as
// its predecessor. With else-ifs beginning on 14 and 18, the second holding prevBeginLine 14,
// passing 14 returns the one on 18. The end of the chain gives a value-initialised record.
ElseIfData CBaseData::GetNextElseIf(int prevBeginLine) const {
    return FirstWith(indexes, tables.elseIfs, &ElseIfData::prevBeginLine, prevBeginLine);
}
SwitchData CBaseData::GetSwitchByStartLine(int line) const { return ByKey(tables.switches, line); }
SwitchData CBaseData::GetSwitchByBeginLine(int line) const {
    return FirstWith(indexes, tables.switches, &SwitchData::beginLine, line);
}
// Cases are keyed by begin line, the reverse of the switch and loop tables, so here the start line
// is the one that needs the index.
CaseData CBaseData::GetCaseByBeginLine(int line) const { return ByKey(tables.cases, line); }
CaseData CBaseData::GetCaseByStartLine(int line) const { return FirstWith(indexes, tables.cases, &CaseData::startLine, line); }
ForData CBaseData::GetForByStartLine(int line) const { return ByKey(tables.fors, line); }
ForData CBaseData::GetForByBeginLine(int line) const { return FirstWith(indexes, tables.fors, &ForData::beginLine, line); }
WhileData CBaseData::GetWhileByStartLine(int line) const { return ByKey(tables.whiles, line); }
WhileData CBaseData::GetWhileByBeginLine(int line) const {
    return FirstWith(indexes, tables.whiles, &WhileData::beginLine, line);
}
DoData CBaseData::GetDoByStartLine(int line) const { return ByKey(tables.dos, line); }
DoData CBaseData::GetDoByBeginLine(int line) const { return FirstWith(indexes, tables.dos, &DoData::beginLine, line); }
BreakData CBaseData::GetBreakByBeginLine(int line) const { return ByKey(tables.breaks, line); }
GotoData CBaseData::GetGotoByBeginLine(int line) const { return ByKey(tables.gotos, line); }
LabelData CBaseData::GetLabelByName(const std::string& name) const { return ByKey(tables.labels, name); }
ContinueData CBaseData::GetContinueByBeginLine(int line) const { return ByKey(tables.continues, line); }
// A miss is told by beginLine -1, not by a zero line. The catch, finally and sync lookups below do
// the same.
TryData CBaseData::GetTryByBeginLine(int line) const {
    return ByKey(tables.tries, line, WithMarker(&TryData::beginLine, -1));
}
CatchData CBaseData::GetCatchByBeginLine(int line) const {
    return ByKey(tables.catches, line, WithMarker(&CatchData::beginLine, -1));
}
// The marker sits in throwLine here, so a caller tests that field for -1.
ThrowData CBaseData::GetThrowByBeginLine(int line) const {
    return ByKey(tables.throws, line, WithMarker(&ThrowData::throwLine, -1));
}
FinallyData CBaseData::GetFinallyByBeginLine(int line) const {
    return ByKey(tables.finallies, line, WithMarker(&FinallyData::beginLine, -1));
}
SyncData CBaseData::GetSyncByBeginLine(int line) const {
    return ByKey(tables.syncs, line, WithMarker(&SyncData::beginLine, -1));
}

std::vector<CaseData> CBaseData::GetCaseListBySwitchBeginLine(int switchBeginLine) const {
    return AllWith(indexes, tables.cases, &CaseData::switchBeginLine, switchBeginLine);
}
// The order matters to GetLastCatchEndLine, which takes the last element as the try's last catch.
std::vector<CatchData> CBaseData::GetCatchListByTryBeginLine(int tryBeginLine) const {
    return AllWith(indexes, tables.catches, &CatchData::tryBeginLine, tryBeginLine);
}
// Walks the table itself because the bound is a second condition on the key, which the indexes do
// not cover. The bound is exclusive and applies only when positive: 30 keeps an else-if starting
// on 29 and drops one starting on 30, while 0 or less keeps them all.
std::vector<ElseIfData> CBaseData::GetElseIfListByIfBeginLine(int ifBeginLine, int bound) const {
    std::vector<ElseIfData> found;
    for (const auto& [startLine, record] : tables.elseIfs) {
        if (record.ifBeginLine == ifBeginLine && (bound <= 0 || startLine < bound)) found.push_back(record);
    }
    return found;
}

// Only ownerLine is compared, here and in the son lists that follow, so the search does not
// descend into the records it finds.
std::vector<IfData> CBaseData::GetSonIfList(int line) const { return AllWith(indexes, tables.ifs, &IfData::ownerLine, line); }
std::vector<ElseData> CBaseData::GetSonElseList(int line) const {
    return AllWith(indexes, tables.elses, &ElseData::ownerLine, line);
}
std::vector<ElseIfData> CBaseData::GetSonElseIfList(int line) const {
    return AllWith(indexes, tables.elseIfs, &ElseIfData::ownerLine, line);
}
std::vector<WhileData> CBaseData::GetSonWhileList(int line) const {
    return AllWith(indexes, tables.whiles, &WhileData::ownerLine, line);
}
std::vector<ForData> CBaseData::GetSonForList(int line) const { return AllWith(indexes, tables.fors, &ForData::ownerLine, line); }
std::vector<DoData> CBaseData::GetSonDoList(int line) const { return AllWith(indexes, tables.dos, &DoData::ownerLine, line); }
std::vector<SwitchData> CBaseData::GetSonSwitchList(int line) const {
    return AllWith(indexes, tables.switches, &SwitchData::ownerLine, line);
}
std::vector<CaseData> CBaseData::GetSonCaseList(int line) const {
    return AllWith(indexes, tables.cases, &CaseData::ownerLine, line);
}
std::vector<TryData> CBaseData::GetSonTryList(int line) const { return AllWith(indexes, tables.tries, &TryData::ownerLine, line); }
std::vector<CatchData> CBaseData::GetSonCatchList(int line) const {
    return AllWith(indexes, tables.catches, &CatchData::ownerLine, line);
}
std::vector<FinallyData> CBaseData::GetSonFinallyList(int line) const {
    return AllWith(indexes, tables.finallies, &FinallyData::ownerLine, line);
}
std::vector<RetData> CBaseData::GetSonReturnList(int line) const {
    return AllWith(indexes, tables.returns, &RetData::ownerLine, line);
}
std::vector<BreakData> CBaseData::GetSonBreakList(int line) const {
    return AllWith(indexes, tables.breaks, &BreakData::ownerLine, line);
}
std::vector<GotoData> CBaseData::GetSonGotoList(int line) const {
    return AllWith(indexes, tables.gotos, &GotoData::ownerLine, line);
}
std::vector<ContinueData> CBaseData::GetSonContinueList(int line) const {
    return AllWith(indexes, tables.continues, &ContinueData::ownerLine, line);
}
std::vector<ThrowData> CBaseData::GetSonThrowList(int line) const {
    return AllWith(indexes, tables.throws, &ThrowData::ownerLine, line);
}
std::vector<LabelData> CBaseData::GetSonLabelList(int line) const {
    return AllWith(indexes, tables.labels, &LabelData::ownerLine, line);
}
std::vector<SyncData> CBaseData::GetSonSyncList(int line) const {
    return AllWith(indexes, tables.syncs, &SyncData::ownerLine, line);
}
std::vector<ExitData> CBaseData::GetSonExitList(int line) const {
    return AllWith(indexes, tables.exits, &ExitData::ownerLine, line);
}
// Conditional expressions are matched by blockLine, not by ownerLine as in the lists above.
std::vector<CondOpData> CBaseData::GetSonCondExpList(int line) const {
    return AllWith(indexes, tables.condExps, &CondOpData::blockLine, line);
}
// For calls the field compared with the line is intCol54.
std::vector<FunUseData> CBaseData::GetSonCallList(int line) const {
    return AllWith(indexes, tables.calls, &FunUseData::intCol54, line);
}

ElseIfData CBaseData::GetChainElseIf(int line) const {
    ElseIfData result = WithMarker(&ElseIfData::ordinal, -1);
    for (const auto& [startLine, record] : tables.elseIfs) {
        if (record.ifBeginLine == line) {
            result = record;
        } else if (record.prevBeginLine == line) {
            return record;
        }
    }
    return result;
}

// Finds the else that closes the chain. For an if on 10 whose last else-if begins on 18, the else
// is matched by prevBeginLine 18 or ifBeginLine 10. Without a chained else-if, the else must name
// the given line itself as its predecessor.
ElseData CBaseData::GetChainElse(int line) const {
    const ElseIfData chained = GetChainElseIf(line);
    // The miss record's ordinal of -1 fails this test, which also keeps its unset ifBeginLine out
    // of the comparison below.
    const bool found = chained.ordinal > 0;
    const int previous = found ? chained.beginLine : line;
    for (const auto& [startLine, record] : tables.elses) {
        if (record.prevBeginLine == previous || (found && record.ifBeginLine == chained.ifBeginLine)) return record;
    }
    return {};
}

int CBaseData::GetLastCatchEndLine(int catchBeginLine) const {
    auto found = tables.catches.find(catchBeginLine);
    if (found == tables.catches.end()) return 0;
    // The list holds at least the catch found; its last element is the try's last catch.
    return GetCatchListByTryBeginLine(found->second.tryBeginLine).back().endLine;
}

// The walk does not stop at a match, so among several records with this try line the one with the
// highest key wins, where FirstWith would give the lowest. A miss is a value-initialised record,
// without the -1 marker of GetFinallyByBeginLine.
FinallyData CBaseData::GetFinallyByTryBeginLine(int tryBeginLine) const {
    FinallyData result{};
    for (const auto& [key, record] : tables.finallies) {
        if (record.tryBeginLine == tryBeginLine) result = record;
    }
    return result;
}
