// CControlFlow's record lookups over the whole file. A single-record lookup returns the
// first match in table order; a miss returns a value-initialised record (numbers 0, texts
// empty), never another record, so a caller that tests the field it compared cannot be
// sent to an unrelated statement.
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/table_search.h"

using pathwork::AllInList;
using pathwork::FirstInList;
using pathwork::FirstInMap;
using pathwork::LastCatchEndOf;

// Compares prevBeginLine, so the line has to be the one the else record holds as its
// predecessor's; several records may match.
std::vector<ElseData> CControlFlow::GetElseByIfBeginLine(int line) {
    return AllInList(state->tables.elseList, &ElseData::prevBeginLine, line);
}

// Tests every catch, because the match is on tryBeginLine and not on the map's key. The result
// follows the map's order and is empty when the try has no catch.
std::vector<CatchData> CControlFlow::GetCatchByTryBeginLine(int line) {
    std::vector<CatchData> found;
    for (const auto& [key, record] : state->tables.catchMap) {
        if (record.tryBeginLine == line) found.push_back(record);
    }
    return found;
}

// Answers from recordLines, while GetCaseByStartLine scans tables.caseList; both have to describe
// the same cases for the two lookups to agree.
std::vector<CaseData> CControlFlow::GetCaseBySwitchBeginLine(int line) {
    return state->recordLines.casesBySwitchBeginLine.All(line);
}

ElseIfData CControlFlow::GetFirstElseIfByIfBeginLine(int line) {
    return state->recordLines.elseIfsByIfBeginLine.First(line);
}
// Keyed by the predecessor's begin line, so a chain is walked by starting with
// GetFirstElseIfByIfBeginLine and passing each found record's begin line here until a miss record
// comes back.
ElseIfData CControlFlow::GetNextElseIf(int line) {
    return state->recordLines.elseIfsByPrevBeginLine.First(line);
}
ElseIfData CControlFlow::GetElseIfByStartLine(int line) {
    return FirstInList(state->tables.elseIfList, &ElseIfData::startLine, line);
}
CaseData CControlFlow::GetCaseByStartLine(int line) {
    return FirstInList(state->tables.caseList, &CaseData::startLine, line);
}
SwitchData CControlFlow::GetSwitchByBeginLine(int line) {
    return FirstInList(state->tables.switchList, &SwitchData::beginLine, line);
}
SwitchData CControlFlow::GetSwitchByStartLine(int line) {
    return FirstInList(state->tables.switchList, &SwitchData::startLine, line);
}
// The begin line goes through recordLines; the start-line and end-line lookups that follow scan
// forMap and return the first match in its order.
ForData CControlFlow::GetForByBeginLine(int line) {
    return state->recordLines.forsByBeginLine.First(line);
}
ForData CControlFlow::GetForByStartLine(int line) {
    return FirstInMap(state->tables.forMap, &ForData::startLine, line);
}
ForData CControlFlow::GetForByEndLine(int line) { return FirstInMap(state->tables.forMap, &ForData::endLine, line); }
WhileData CControlFlow::GetWhileByBeginLine(int line) {
    return FirstInList(state->tables.whileList, &WhileData::beginLine, line);
}
WhileData CControlFlow::GetWhileByStartLine(int line) {
    return FirstInList(state->tables.whileList, &WhileData::startLine, line);
}
DoData CControlFlow::GetDoByBeginLine(int line) { return FirstInList(state->tables.doList, &DoData::beginLine, line); }
DoData CControlFlow::GetDoByStartLine(int line) { return FirstInList(state->tables.doList, &DoData::startLine, line); }
GotoData CControlFlow::GetGotoByBeginLine(int line) {
    return FirstInList(state->tables.gotoList, &GotoData::gotoLine, line);
}
BreakData CControlFlow::GetBreakByBeginLine(int line) {
    return FirstInList(state->tables.breakList, &BreakData::breakLine, line);
}

int CControlFlow::GetLastCatchEndLine(int line) {
    return LastCatchEndOf(state->tables.catchMap, line);
}

FunctionInfo CControlFlow::GetFunInfoByLine(int line) {
    for (const auto& [id, function] : state->tables.Functions()) {
        if (function.declStartLine < line && line < function.endLine) return function;
    }
    return FunctionInfo{};
}

// AddOneDataObject relies on the miss record: an unknown id gives start and end 0, and no line
// lies strictly between them, so the slice's range-selected tables stay empty.
FunctionInfo CControlFlow::GetFunInfoBySeq(int id) {
    const pathwork::FunctionTable& functions = state->tables.Functions();
    auto found = functions.find(id);
    return found == functions.end() ? FunctionInfo{} : found->second;
}
