#pragma once
// The exported builder's record source: the object's file-wide tables (first match in table
// order for vectors, key order for maps), with the current function record for the goto
// targets. The blocks by begin line and the records asked for by one line come from the
// tables' indexes, made with them.
#include "flow/file_tables.h"
#include "flow/graph/block_begin_index.h"
#include "flow/graph/graph_lookups.h"
#include "flow/graph/record_line_index.h"

namespace pathwork {

class FileLookups final : public GraphLookups {
public:
    FileLookups(const FileTables& tables, const BlockBeginIndex& blockBegins, const RecordLineIndex& recordLines,
                const FunctionInfo& current)
        : tables(tables), blockBegins(blockBegins), recordLines(recordLines), current(current) {}

    FunctionInfo Function(int id) const override;
    ForData ForByBeginLine(int line) const override;
    ForData ForByStartLine(int line) const override;
    WhileData WhileByBeginLine(int line) const override;
    WhileData WhileByStartLine(int line) const override;
    DoData DoByBeginLine(int line) const override;
    DoData DoByStartLine(int line) const override;
    SwitchData SwitchByBeginLine(int line) const override;
    SwitchData SwitchByStartLine(int line) const override;
    CaseData CaseByStartLine(int line) const override;
    std::vector<CaseData> CasesOfSwitch(int line) const override;
    BreakData BreakByLine(int line) const override;
    ContinueData ContinueByLine(int line) const override;
    GotoData GotoByLine(int line) const override;
    int GotoTarget(const GotoData& jump) const override;
    ThrowData ThrowByLine(int line) const override;
    ElseIfData NextElseIf(int line) const override;
    ElseIfData ElseIfByStartLine(int line) const override;
    ElseData ChainElse(int line) const override;
    std::vector<ElseIfData> ElseIfsOfIf(int line) const override;
    std::vector<ElseData> ElsesFollowing(int line) const override;
    std::vector<ElseData> ElseTable() const override { return tables.elseList; }
    std::vector<ElseIfData> ElseIfTable() const override { return tables.elseIfList; }
    std::vector<CatchData> CatchesOfTry(int line) const override;
    FinallyData FinallyOfTry(int line) const override;
    int LastCatchEndLine(int line) const override;
    BlockData BlockInfoByBeginLine(int line, int type, bool anyKind) const override;
    BlockData BlockInfoByStartLine(int line) const override;

private:
    const FileTables& tables;
    const BlockBeginIndex& blockBegins;
    const RecordLineIndex& recordLines;
    const FunctionInfo& current;
};

}  // namespace pathwork
