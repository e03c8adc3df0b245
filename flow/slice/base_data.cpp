// CBaseData's setters: each keeps the records of the argument that belong to the slice,
// under their key, the first record of a key winning.
#include "flow/slice/base_data.h"

#include <utility>

namespace {

// Records whose funSeq is the id, keyed by keyOf.
template <class Record, class KeyOf>
std::map<int, Record> KeepOfFunction(int id, std::vector<Record>& records, KeyOf keyOf) {
    // emplace leaves an existing key alone, which is what makes the first record win. Records are
    // moved out of the vector, so the caller must own it and not read it afterwards; the setters
    // take theirs by value for this.
    std::map<int, Record> kept;
    for (Record& record : records) {
        if (record.funSeq == id) kept.emplace(keyOf(record), std::move(record));
    }
    return kept;
}

// Records whose line lies strictly between start and end, keyed by keyOf.
template <class Key, class Record, class LineOf, class KeyOf>
std::map<Key, Record> KeepInRange(int start, int end, std::vector<Record>& records, LineOf lineOf, KeyOf keyOf) {
    // Key stands first among the template parameters because it can't be deduced; a caller names
    // it and leaves the rest to deduction.
    std::map<Key, Record> kept;
    for (Record& record : records) {
        const int line = lineOf(record);
        if (start < line && line < end) kept.emplace(keyOf(record), std::move(record));
    }
    return kept;
}

// For tables whose key is the tested line itself: the one accessor serves as both lineOf and
// keyOf.
template <class Record, class LineOf>
std::map<int, Record> KeepInRange(int start, int end, std::vector<Record>& records, LineOf lineOf) {
    return KeepInRange<int>(start, end, records, lineOf, lineOf);
}

// Generic lambdas, so one accessor fits every record type that has the field.
constexpr auto kStartLine = [](const auto& r) { return r.startLine; };
constexpr auto kBeginLine = [](const auto& r) { return r.beginLine; };

}  // namespace

// A null argument becomes an empty table, so tables.functions can be dereferenced without a test.
// The table is shared, not copied, and lives at least as long as the slice holds it. The indexes
// are reset here and in each setter below because they are derived from the tables and would
// otherwise answer with replaced records.
void CBaseData::SetFunInfoMap(std::shared_ptr<const pathwork::FunctionTable> functions) {
    indexes.Reset();
    tables.functions = functions ? std::move(functions) : std::make_shared<const pathwork::FunctionTable>();
}

// Two ifs that start on one line share a key, so only the first of them stays in the slice.
void CBaseData::SetIfList(int id, std::vector<IfData> records) {
    indexes.Reset();
    tables.ifs = KeepOfFunction(id, records, kStartLine);
}

void CBaseData::SetElseIfList(int id, std::vector<ElseIfData> records) {
    indexes.Reset();
    tables.elseIfs = KeepOfFunction(id, records, kStartLine);
}

void CBaseData::SetElseList(int id, std::vector<ElseData> records) {
    indexes.Reset();
    tables.elses = KeepOfFunction(id, records, kStartLine);
}

void CBaseData::SetSwitchList(int id, std::vector<SwitchData> records) {
    indexes.Reset();
    tables.switches = KeepOfFunction(id, records, kStartLine);
}

// Keyed by beginLine, unlike the other tables selected by funSeq, which use startLine; a lookup of
// a case by its start line can't use the map's key.
void CBaseData::SetCaseList(int id, std::vector<CaseData> records) {
    indexes.Reset();
    tables.cases = KeepOfFunction(id, records, kBeginLine);
}

void CBaseData::SetForMap(int id, std::vector<ForData> records) {
    indexes.Reset();
    tables.fors = KeepOfFunction(id, records, kStartLine);
}

void CBaseData::SetWhileList(int id, std::vector<WhileData> records) {
    indexes.Reset();
    tables.whiles = KeepOfFunction(id, records, kStartLine);
}

void CBaseData::SetDoList(int id, std::vector<DoData> records) {
    indexes.Reset();
    tables.dos = KeepOfFunction(id, records, kStartLine);
}

void CBaseData::SetBreakList(int start, int end, std::vector<BreakData> records) {
    indexes.Reset();
    tables.breaks = KeepInRange(start, end, records, [](const BreakData& r) { return r.breakLine; });
}

// Clearing comes before the test for id 0, so that id empties the table instead of leaving earlier
// returns in it. No range or funSeq is checked: the caller has to pass the returns of this
// function alone. funId is set before the record is moved into the map.
void CBaseData::SetReturnList(int id, std::vector<RetData> records) {
    indexes.Reset();
    tables.returns.clear();
    if (id == 0) return;
    for (RetData& record : records) {
        record.funId = id;
        tables.returns.emplace(record.line, std::move(record));
    }
}

// Keyed by line alone, so of two exit calls on one line the first is kept.
void CBaseData::SetExitMap(int start, int end, std::vector<ExitData> records) {
    indexes.Reset();
    tables.exits = KeepInRange(start, end, records, [](const ExitData& r) { return r.line; });
}

void CBaseData::SetGotoList(int start, int end, std::vector<GotoData> records) {
    indexes.Reset();
    tables.gotos = KeepInRange(start, end, records, [](const GotoData& r) { return r.gotoLine; });
}

// The line decides whether a label is kept, the name is its key, hence the explicit std::string
// and the two accessors. The name is returned as a copy, so the key stays intact when the record
// is moved.
void CBaseData::SetLabelMap(int start, int end, std::vector<LabelData> records) {
    indexes.Reset();
    tables.labels = KeepInRange<std::string>(
        start, end, records, [](const LabelData& r) { return r.labelLine; },
        [](const LabelData& r) { return r.labelName; });
}

void CBaseData::SetContinueMap(int start, int end, std::vector<ContinueData> records) {
    indexes.Reset();
    tables.continues = KeepInRange(start, end, records, [](const ContinueData& r) { return r.continueLine; });
}

void CBaseData::SetTryMap(int start, int end, std::vector<TryData> records) {
    indexes.Reset();
    tables.tries = KeepInRange(start, end, records, kBeginLine);
}

// The key is the catch's own beginLine, not its try's, so the several catches of one try remain
// separate entries.
void CBaseData::SetCatchMap(int start, int end, std::vector<CatchData> records) {
    indexes.Reset();
    tables.catches = KeepInRange(start, end, records, kBeginLine);
}

void CBaseData::SetThrowMap(int start, int end, std::vector<ThrowData> records) {
    indexes.Reset();
    tables.throws = KeepInRange(start, end, records, [](const ThrowData& r) { return r.throwLine; });
}

void CBaseData::SetFinallyMap(int start, int end, std::vector<FinallyData> records) {
    indexes.Reset();
    tables.finallies = KeepInRange(start, end, records, kBeginLine);
}

// A block that begins on the function's declStartLine or endLine itself is left out, as the bounds
// are exclusive here too.
void CBaseData::SetSyncMap(int start, int end, std::vector<SyncData> records) {
    indexes.Reset();
    tables.syncs = KeepInRange(start, end, records, kBeginLine);
}
