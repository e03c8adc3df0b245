/*
 * Files each record under its line in one pass per table; an else-if goes in twice, under its if
 * and under the branch before it.
 */
#include "flow/graph/record_line_index.h"

namespace pathwork {

RecordLineIndex::RecordLineIndex(const FileTables& tables) {
    for (const auto& [incrLine, record] : tables.forMap) forsByBeginLine.Add(record.beginLine, record);
    for (const CaseData& record : tables.caseList) casesBySwitchBeginLine.Add(record.switchBeginLine, record);
    for (const ElseIfData& record : tables.elseIfList) {
        elseIfsByIfBeginLine.Add(record.ifBeginLine, record);
        elseIfsByPrevBeginLine.Add(record.prevBeginLine, record);
    }
}

}  // namespace pathwork
