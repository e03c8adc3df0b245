/*
 * Brings the statement records of a slice or of a whole file into one form, BlockRecord, and files
 * them by type and by the start line of the enclosing block. Both builders send their tables
 * through the same Adder, whose methods end in BlockRecordIndex::Add. Returns are stored apart
 * from the rest, so that one file-wide index can serve function after function: SetReturns swaps
 * them and leaves the other records alone.
 */
#include "flow/graph/block_records.h"

#include "flow/slice/base_data.h"

namespace pathwork {

void BlockRecordIndex::Add(const BlockRecord& record) {
    if (record.type == kind::kReturn) {
        // The separate store lets SetReturns drop the returns in one step without searching the
        // other kinds.
        returnsByOwner[record.ownerLine].push_back(record);
    } else {
        byOwner[Key(record.type, record.ownerLine)].push_back(record);
    }
    // Labels are filed a second time by name, which LabelLines reads; SetReturns does not clear
    // these entries.
    if (record.type == kind::kLabel) labelLines.emplace(record.name, record.beginLine);
    ++count;
}

const std::vector<BlockRecord>& BlockRecordIndex::Of(int type, int ownerLine) const {
    // Static, because the function returns a reference and an empty local would be gone by then. A
    // reference to stored returns ends with the next SetReturns, and one to another list may end
    // when Add grows that list.
    static const std::vector<BlockRecord> none;
    if (type == kind::kReturn) {
        auto found = returnsByOwner.find(ownerLine);
        return found == returnsByOwner.end() ? none : found->second;
    }
    auto found = byOwner.find(Key(type, ownerLine));
    return found == byOwner.end() ? none : found->second;
}

void BlockRecordIndex::SetReturns(const std::vector<BlockRecord>& returns) {
    // The old returns leave the count before they are cleared, and Add counts the new ones. With
    // 40 records of which 3 are returns, setting 2 new ones gives 40 - 3 + 2 = 39. The list passed
    // in must hold return records only: any other type would go to byOwner and stay there at the
    // next call.
    for (const auto& [owner, records] : returnsByOwner) count -= records.size();
    returnsByOwner.clear();
    for (const BlockRecord& record : returns) Add(record);
}

// Goes by the name alone, with no owner or function, so in a file-wide index the lines can belong
// to labels of other functions. An unknown name gives an empty list.
std::vector<int> BlockRecordIndex::LabelLines(const std::string& name) const {
    std::vector<int> lines;
    auto [first, last] = labelLines.equal_range(name);
    for (auto it = first; it != last; ++it) lines.push_back(it->second);
    return lines;
}

namespace {

BlockRecord MakeBlockRecord(int type, int owner, int start, int begin, int end) { return {type, owner, start, begin, end, 0, {}}; }
// A line statement has one line for start, begin and end.
BlockRecord MakeLineRecord(int type, int owner, int line) { return {type, owner, line, line, line, 0, {}}; }

// The records every source shares, added kind by kind in the given range order.
struct Adder {
    // A reference to the builder's local index, so an Adder must not outlive it. The ranges may be
    // temporaries, since Add stores copies.
    BlockRecordIndex& index;
    template <class Range>
    void Ifs(const Range& r) { for (const IfData& x : r) index.Add(MakeBlockRecord(kind::kIf, x.ownerLine, x.startLine, x.beginLine, x.endLine)); }
    template <class Range>
    void ElseIfs(const Range& r) {
        for (const ElseIfData& x : r) index.Add(MakeBlockRecord(kind::kElseIf, x.ownerLine, x.startLine, x.beginLine, x.endLine));
    }
    template <class Range>
    void Whiles(const Range& r) {
        for (const WhileData& x : r) index.Add(MakeBlockRecord(kind::kWhile, x.ownerLine, x.startLine, x.beginLine, x.endLine));
    }
    template <class Range>
    void Dos(const Range& r) { for (const DoData& x : r) index.Add(MakeBlockRecord(kind::kDo, x.ownerLine, x.startLine, x.beginLine, x.endLine)); }
    template <class Range>
    void Fors(const Range& r) { for (const ForData& x : r) index.Add(MakeBlockRecord(kind::kFor, x.ownerLine, x.startLine, x.beginLine, x.endLine)); }
    template <class Range>
    void Switches(const Range& r) {
        for (const SwitchData& x : r) index.Add(MakeBlockRecord(kind::kSwitch, x.ownerLine, x.startLine, x.beginLine, x.endLine));
    }
    template <class Range>
    void Cases(const Range& r) { for (const CaseData& x : r) index.Add(MakeBlockRecord(kind::kCase, x.ownerLine, x.startLine, x.beginLine, x.endLine)); }
    template <class Range>
    void Tries(const Range& r) { for (const TryData& x : r) index.Add(MakeBlockRecord(kind::kTry, x.ownerLine, x.startLine, x.beginLine, x.endLine)); }
    template <class Range>
    void Catches(const Range& r) {
        for (const CatchData& x : r) index.Add(MakeBlockRecord(kind::kCatch, x.ownerLine, x.startLine, x.beginLine, x.endLine));
    }
    template <class Range>
    void Finallies(const Range& r) {
        for (const FinallyData& x : r) index.Add(MakeBlockRecord(kind::kFinally, x.ownerLine, x.startLine, x.beginLine, x.endLine));
    }
    template <class Range>
    void Syncs(const Range& r) { for (const SyncData& x : r) index.Add(MakeBlockRecord(kind::kSync, x.ownerLine, x.startLine, x.beginLine, x.endLine)); }
    template <class Range>
    void Gotos(const Range& r) {
        for (const GotoData& x : r) {
            BlockRecord record = MakeLineRecord(kind::kGoto, x.ownerLine, x.gotoLine);
            // The name of a goto is the label it jumps to, the same text a label record is filed
            // under, so it can be handed to LabelLines.
            record.name = x.targetLabel;
            index.Add(record);
        }
    }
    template <class Range>
    void Breaks(const Range& r) {
        for (const BreakData& x : r) {
            BlockRecord record = MakeLineRecord(kind::kBreak, x.ownerLine, x.breakLine);
            record.exitType = x.exitType;
            index.Add(record);
        }
    }
    template <class Range>
    void Continues(const Range& r) { for (const ContinueData& x : r) index.Add(MakeLineRecord(kind::kContinue, x.ownerLine, x.continueLine)); }
    template <class Range>
    void Exits(const Range& r) { for (const ExitData& x : r) index.Add(MakeLineRecord(kind::kExit, x.ownerLine, x.line)); }
    template <class Range>
    void Labels(const Range& r) {
        for (const LabelData& x : r) {
            BlockRecord record = MakeLineRecord(kind::kLabel, x.ownerLine, x.labelLine);
            record.name = x.labelName;
            index.Add(record);
        }
    }
    template <class Range>
    void Throws(const Range& r) { for (const ThrowData& x : r) index.Add(MakeLineRecord(kind::kThrow, x.ownerLine, x.throwLine)); }
};

template <class Map>
std::vector<typename Map::mapped_type> RecordValues(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

}  // namespace

std::vector<BlockRecord> ReturnRecords(const std::vector<RetData>& returns, bool endFromRecord) {
    std::vector<BlockRecord> records;
    for (const RetData& r : returns) {
        BlockRecord record = MakeLineRecord(kind::kReturn, r.ownerLine, r.line);
        if (endFromRecord) record.endLine = r.endLine;
        records.push_back(record);
    }
    return records;
}

BlockRecordIndex IndexSliceRecords(const CBaseData& slice) {
    const SliceTables& t = slice.InspectTables();
    BlockRecordIndex index;
    Adder add{index};
    add.Ifs(RecordValues(t.ifs));
    add.ElseIfs(RecordValues(t.elseIfs));
    // Elses are added by hand because each one also passes its prevBeginLine to MarkElseAfter,
    // which Adder has no step for.
    for (const auto& [key, x] : t.elses) {
        index.Add(MakeBlockRecord(kind::kElse, x.ownerLine, x.startLine, x.beginLine, x.endLine));
        index.MarkElseAfter(x.prevBeginLine);
    }
    add.Whiles(RecordValues(t.whiles));
    add.Dos(RecordValues(t.dos));
    add.Fors(RecordValues(t.fors));
    add.Switches(RecordValues(t.switches));
    add.Cases(RecordValues(t.cases));
    add.Tries(RecordValues(t.tries));
    add.Catches(RecordValues(t.catches));
    add.Finallies(RecordValues(t.finallies));
    add.Syncs(RecordValues(t.syncs));
    // A slice brings its own returns, so this index is complete when it is returned.
    index.SetReturns(ReturnRecords(RecordValues(t.returns), true));
    add.Gotos(RecordValues(t.gotos));
    add.Breaks(RecordValues(t.breaks));
    add.Continues(RecordValues(t.continues));
    add.Exits(RecordValues(t.exits));
    add.Labels(RecordValues(t.labels));
    add.Throws(RecordValues(t.throws));
    return index;
}

// Leaves the returns out, as FileTables has no table of them; SetReturns has to supply those of
// the current function before a tree can list them.
BlockRecordIndex IndexFileRecords(const FileTables& t) {
    BlockRecordIndex index;
    Adder add{index};
    add.Ifs(t.ifList);
    add.ElseIfs(t.elseIfList);
    for (const ElseData& x : t.elseList) {
        index.Add(MakeBlockRecord(kind::kElse, x.ownerLine, x.startLine, x.beginLine, x.endLine));
        index.MarkElseAfter(x.prevBeginLine);
    }
    add.Whiles(t.whileList);
    add.Dos(t.doList);
    add.Fors(RecordValues(t.forMap));
    add.Switches(t.switchList);
    add.Cases(t.caseList);
    add.Tries(RecordValues(t.tryMap));
    add.Catches(RecordValues(t.catchMap));
    add.Finallies(RecordValues(t.finallyMap));
    add.Syncs(RecordValues(t.syncMap));
    add.Gotos(t.gotoList);
    add.Breaks(t.breakList);
    add.Continues(RecordValues(t.continueMap));
    // The calling function that keys exitCallMap is lost here; an exit is found by its owner line
    // like the other statements.
    add.Exits(RecordValues(t.exitCallMap));
    add.Labels(RecordValues(t.labelMap));
    add.Throws(RecordValues(t.throwMap));
    return index;
}

}  // namespace pathwork
