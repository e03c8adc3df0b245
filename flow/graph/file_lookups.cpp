/*
 * Answers the graph code's questions about records by searching the file-wide tables, or a
 * prebuilt index where one exists for the field asked about. Results are returned by value, while
 * the tables, indexes and function record are held by reference and must outlive the object. A
 * miss is not an error: it comes back as a default record, an empty list or a marker value, so
 * callers have to test a field before using the result. The current function matters only for goto
 * targets, since label names can repeat across the file.
 */
#include "flow/graph/file_lookups.h"

#include "flow/graph/block_records.h"
#include "flow/table_search.h"

namespace pathwork {

// An unknown id gives a default FunctionInfo.
FunctionInfo FileLookups::Function(int id) const {
    auto found = tables.Functions().find(id);
    return found == tables.Functions().end() ? FunctionInfo{} : found->second;
}
ForData FileLookups::ForByBeginLine(int line) const { return recordLines.forsByBeginLine.First(line); }
ForData FileLookups::ForByStartLine(int line) const { return FirstInMap(tables.forMap, &ForData::startLine, line); }
WhileData FileLookups::WhileByBeginLine(int line) const {
    return FirstInList(tables.whileList, &WhileData::beginLine, line);
}
WhileData FileLookups::WhileByStartLine(int line) const {
    return FirstInList(tables.whileList, &WhileData::startLine, line);
}
DoData FileLookups::DoByBeginLine(int line) const { return FirstInList(tables.doList, &DoData::beginLine, line); }
DoData FileLookups::DoByStartLine(int line) const { return FirstInList(tables.doList, &DoData::startLine, line); }
SwitchData FileLookups::SwitchByBeginLine(int line) const {
    return FirstInList(tables.switchList, &SwitchData::beginLine, line);
}
SwitchData FileLookups::SwitchByStartLine(int line) const {
    return FirstInList(tables.switchList, &SwitchData::startLine, line);
}
CaseData FileLookups::CaseByStartLine(int line) const { return FirstInList(tables.caseList, &CaseData::startLine, line); }
std::vector<CaseData> FileLookups::CasesOfSwitch(int line) const {
    return recordLines.casesBySwitchBeginLine.All(line);
}
BreakData FileLookups::BreakByLine(int line) const { return FirstInList(tables.breakList, &BreakData::breakLine, line); }
// The map is keyed by the line of the continue, so this is a key search, as in ThrowByLine; a miss
// gives a default record.
ContinueData FileLookups::ContinueByLine(int line) const {
    auto found = tables.continueMap.find(line);
    return found == tables.continueMap.end() ? ContinueData{} : found->second;
}
GotoData FileLookups::GotoByLine(int line) const { return FirstInList(tables.gotoList, &GotoData::gotoLine, line); }

// Takes the first label of that name strictly between the body's start and end lines, or 0 when
// there is none. With labels at 40 and 120 and a body from 100 to 150, the answer is 120.
int FileLookups::GotoTarget(const GotoData& jump) const {
    auto [first, last] = tables.labelMap.equal_range(jump.targetLabel);
    for (auto it = first; it != last; ++it) {
        const int line = it->second.labelLine;
        if (current.bodyStartLine < line && line < current.endLine) return line;
    }
    return 0;
}

ThrowData FileLookups::ThrowByLine(int line) const {
    auto found = tables.throwMap.find(line);
    return found == tables.throwMap.end() ? ThrowData{} : found->second;
}
ElseIfData FileLookups::NextElseIf(int line) const {
    return recordLines.elseIfsByPrevBeginLine.First(line);
}
ElseIfData FileLookups::ElseIfByStartLine(int line) const {
    return FirstInList(tables.elseIfList, &ElseIfData::startLine, line);
}

// With an if at 10, else-ifs at 14 and 18 and an else whose previous begin line is 18, the search
// moves from 10 to 14 to 18 and finds that else. Without else-ifs it looks for an else directly
// after the given line.
ElseData FileLookups::ChainElse(int line) const {
    // Follow the chain to its last else-if; the else follows that one.
    int last = line;
    // A chain without repeats has no more links than the table has records, so this bound leaves
    // room for the final miss and still ends the loop if records point back at each other.
    for (std::size_t steps = 0; steps <= tables.elseIfList.size(); ++steps) {
        const ElseIfData next = NextElseIf(last);
        if (next.beginLine <= 0) break;
        last = next.beginLine;
    }
    return FirstInList(tables.elseList, &ElseData::prevBeginLine, last);
}

// Gets the else-ifs filed under the begin line of the if itself, whereas NextElseIf follows one
// link from whichever branch comes before.
std::vector<ElseIfData> FileLookups::ElseIfsOfIf(int line) const {
    return recordLines.elseIfsByIfBeginLine.All(line);
}
std::vector<ElseData> FileLookups::ElsesFollowing(int line) const {
    return AllInList(tables.elseList, &ElseData::prevBeginLine, line);
}
std::vector<CatchData> FileLookups::CatchesOfTry(int line) const {
    return AllInMap(tables.catchMap, &CatchData::tryBeginLine, line);
}
FinallyData FileLookups::FinallyOfTry(int line) const {
    return FirstInMap(tables.finallyMap, &FinallyData::tryBeginLine, line);
}

int FileLookups::LastCatchEndLine(int line) const {
    return LastCatchEndOf(tables.catchMap, line);
}

namespace {

// Fills only these three fields; the others, the begin line among them, keep their defaults. The
// type must be nonzero, because callers read 0 as no match.
BlockData FileBlock(int start, int end, int type) {
    BlockData data;
    data.startLine = start;
    data.endLine = end;
    data.type = type;
    return data;
}

// The first record of one table whose field equals the line, as BlockData; type 0 when none.
template <class Range, class Field>
BlockData InList(const Range& table, Field field, int line, int type) {
    for (const auto& record : table) {
        if (record.*field == line) return FileBlock(record.startLine, record.endLine, type);
    }
    return BlockData{};
}

// The same search over a map: the key plays no part in the comparison, and among several matches
// the one with the lowest key wins.
template <class Map, class Field>
BlockData InMap(const Map& table, Field field, int line, int type) {
    for (const auto& [key, record] : table) {
        if (record.*field == line) return FileBlock(record.startLine, record.endLine, type);
    }
    return BlockData{};
}

}  // namespace

// With anyKind set, the type is ignored and the first kind in the list with a block on this line
// wins, so an if comes before a for there. Otherwise only the given type is looked up.
BlockData FileLookups::BlockInfoByBeginLine(int line, int type, bool anyKind) const {
    // The kinds in the order of search; else-ifs last, so that a block sharing its begin
    // line with another record stays that record's (an else-if missing here would lose its
    // whole body).
    static constexpr int kKinds[] = {kind::kIf,  kind::kElse,  kind::kWhile,   kind::kDo,   kind::kSwitch, kind::kCase,
                                     kind::kFor, kind::kTry,   kind::kCatch,   kind::kFinally, kind::kSync, kind::kElseIf};
    for (int kindOfBlock : kKinds) {
        if (!anyKind && type != kindOfBlock) continue;
        const BlockData data = blockBegins.Of(kindOfBlock, line);
        if (data.type != 0) return data;
    }
    BlockData none;
    // The two kinds of miss differ: a search over all kinds marks it with start line -1, a search
    // for one type returns a plain default. Type 0 tells a miss in both cases.
    if (anyKind) none.startLine = -1;
    return none;
}

// Searches all nine tables first and then takes the first hit in array order, so that order
// settles a start line shared by several kinds. A miss has start line -1 and type 0; the tree
// builder relies on the -1 to use the function's end line for a goto directly in the body.
BlockData FileLookups::BlockInfoByStartLine(int line) const {
    const BlockData byKind[] = {
        InList(tables.ifList, &IfData::startLine, line, kind::kIf),
        InList(tables.elseList, &ElseData::startLine, line, kind::kElse),
        InList(tables.whileList, &WhileData::startLine, line, kind::kWhile),
        InList(tables.doList, &DoData::startLine, line, kind::kDo),
        InList(tables.switchList, &SwitchData::startLine, line, kind::kSwitch),
        InList(tables.caseList, &CaseData::startLine, line, kind::kCase),
        InMap(tables.forMap, &ForData::startLine, line, kind::kFor),
        InMap(tables.tryMap, &TryData::startLine, line, kind::kTry),
        InMap(tables.catchMap, &CatchData::startLine, line, kind::kCatch),
    };
    for (const BlockData& data : byKind) {
        if (data.type != 0) return data;
    }
    BlockData none;
    none.startLine = -1;
    return none;
}

}  // namespace pathwork
