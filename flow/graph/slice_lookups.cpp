/*
 * Answers the graph's record questions from one function's slice. Single records are asked of the
 * slice by line or name, while questions its keyed lookups do not cover are answered by running
 * over its tables. Blocks of different kinds are all reduced to the same start line, end line and
 * type, so a caller can treat them alike.
 */
#include "flow/graph/slice_lookups.h"

#include "flow/graph/block_records.h"

namespace pathwork {
namespace {

// Sets just these three fields; the type is what marks the result as found, since TypedBlock
// leaves it at 0 otherwise.
BlockData SliceBlock(int start, int end, int type) {
    BlockData data;
    data.startLine = start;
    data.endLine = end;
    data.type = type;
    return data;
}

// The block of one type beginning at the line, found as that type's record says it is
// found; type 0 when not.
BlockData TypedBlock(const CBaseData& s, int line, int type) {
    // The line asked for is a begin line, but the block returned carries the record's start and
    // end lines, which need not include it. A type without a case here falls through to the
    // not-found result.
    switch (type) {
    case kind::kIf: if (auto r = s.GetIfByBeginLine(line); r.beginLine > 0) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kElse: if (auto r = s.GetElseByBeginLine(line); r.beginLine >= 1) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kWhile: if (auto r = s.GetWhileByBeginLine(line); r.beginLine > 0) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kFor: if (auto r = s.GetForByBeginLine(line); r.beginLine == line) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kCase: if (auto r = s.GetCaseByBeginLine(line); r.beginLine > 0) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kDo: if (auto r = s.GetDoByBeginLine(line); r.beginLine == line) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kSwitch: if (auto r = s.GetSwitchByBeginLine(line); r.beginLine > 0) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kTry: if (auto r = s.GetTryByBeginLine(line); r.beginLine >= 1) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kCatch: if (auto r = s.GetCatchByBeginLine(line); r.beginLine > 0) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kFinally: if (auto r = s.GetFinallyByBeginLine(line); r.beginLine == line) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kElseIf: if (auto r = s.GetElseIfByBeginLine(line); r.beginLine > 0) return SliceBlock(r.startLine, r.endLine, type); break;
    case kind::kSync: if (auto r = s.GetSyncByBeginLine(line); r.beginLine == line) return SliceBlock(r.startLine, r.endLine, type); break;
    default: break;
    }
    return BlockData{};
}

// Else-if records come last: a block that begins on the line of an else-if and of
// another record is that other record's, but an else-if on its own line is found too, so
// that its body is walked.
constexpr int kBeginOrder[] = {kind::kIf, kind::kElse, kind::kWhile, kind::kDo, kind::kSwitch, kind::kCase,
                               kind::kFor, kind::kTry, kind::kCatch, kind::kFinally, kind::kSync, kind::kElseIf};

}  // namespace

FunctionInfo SliceLookups::Function(int id) const { return slice.GetFunInfoBySeq(id); }

// The label is searched by its name in this slice. Label lines below 1 are folded into 0, so a
// caller has one value to test for a jump without a target: a label line of -1 gives 0, one of 40
// gives 40.
int SliceLookups::GotoTarget(const GotoData& jump) const {
    const int line = slice.GetLabelByName(jump.targetLabel).labelLine;
    return line >= 1 ? line : 0;
}

// The else table is keyed by start line, so a search by the preceding branch's begin line has to
// pass over all of it. Several elses may match, and each is returned.
std::vector<ElseData> SliceLookups::ElsesFollowing(int line) const {
    std::vector<ElseData> found;
    for (const auto& [key, record] : slice.InspectTables().elses) {
        if (record.prevBeginLine == line) found.push_back(record);
    }
    return found;
}

std::vector<ElseData> SliceLookups::ElseTable() const {
    std::vector<ElseData> records;
    for (const auto& [key, record] : slice.InspectTables().elses) records.push_back(record);
    return records;
}

std::vector<ElseIfData> SliceLookups::ElseIfTable() const {
    std::vector<ElseIfData> records;
    for (const auto& [key, record] : slice.InspectTables().elseIfs) records.push_back(record);
    return records;
}

BlockData SliceLookups::BlockInfoByBeginLine(int line, int type, bool anyKind) const {
    if (!anyKind) return TypedBlock(slice, line, type);
    for (int each : kBeginOrder) {
        BlockData data = TypedBlock(slice, line, each);
        if (data.type != 0) return data;
    }
    BlockData none;
    none.startLine = -1;
    return none;
}

// Here the line is a start line, which is the key of these tables, so it can be returned as it
// came. The order of the tests settles a line shared by two kinds: an if wins over a for. Try,
// catch, finally, sync and else-if blocks are not looked for, and a line that starts just one of
// those gives the start line -1.
BlockData SliceLookups::BlockInfoByStartLine(int line) const {
    const SliceTables& t = slice.InspectTables();
    if (auto it = t.ifs.find(line); it != t.ifs.end()) return SliceBlock(line, it->second.endLine, kind::kIf);
    if (auto it = t.elses.find(line); it != t.elses.end()) return SliceBlock(line, it->second.endLine, kind::kElse);
    if (auto it = t.whiles.find(line); it != t.whiles.end()) return SliceBlock(line, it->second.endLine, kind::kWhile);
    if (auto it = t.dos.find(line); it != t.dos.end()) return SliceBlock(line, it->second.endLine, kind::kDo);
    if (auto it = t.switches.find(line); it != t.switches.end()) return SliceBlock(line, it->second.endLine, kind::kSwitch);
    if (auto r = slice.GetCaseByStartLine(line); r.beginLine > 0) return SliceBlock(line, r.endLine, kind::kCase);
    if (auto it = t.fors.find(line); it != t.fors.end()) return SliceBlock(line, it->second.endLine, kind::kFor);
    BlockData none;
    none.startLine = -1;
    return none;
}

}  // namespace pathwork
