/*
 * Lets the graph code read a function's slice through the GraphLookups interface, without knowing
 * where the records are kept. Most calls pass straight to the slice; the rest are defined in the
 * source file, mainly because they filter, copy or reshape records. Nothing is cached here, so
 * each answer comes from the slice at the time of the call.
 */
#pragma once
// The analysis builder's record source: the lookups of one function's slice.
#include "flow/graph/graph_lookups.h"
#include "flow/slice/base_data.h"

namespace pathwork {

class SliceLookups final : public GraphLookups {
public:
    // Keeps a reference and copies nothing, so the slice must outlive this object; a temporary
    // passed here would be gone once the full expression ends.
    explicit SliceLookups(const CBaseData& slice) : slice(slice) {}

    FunctionInfo Function(int id) const override;
    ForData ForByBeginLine(int line) const override { return slice.GetForByBeginLine(line); }
    // Begin line and start line are separate keys with separate lookups; passing one where the
    // other is expected can miss the record or find another.
    ForData ForByStartLine(int line) const override { return slice.GetForByStartLine(line); }
    WhileData WhileByBeginLine(int line) const override { return slice.GetWhileByBeginLine(line); }
    WhileData WhileByStartLine(int line) const override { return slice.GetWhileByStartLine(line); }
    DoData DoByBeginLine(int line) const override { return slice.GetDoByBeginLine(line); }
    DoData DoByStartLine(int line) const override { return slice.GetDoByStartLine(line); }
    SwitchData SwitchByBeginLine(int line) const override { return slice.GetSwitchByBeginLine(line); }
    SwitchData SwitchByStartLine(int line) const override { return slice.GetSwitchByStartLine(line); }
    CaseData CaseByStartLine(int line) const override { return slice.GetCaseByStartLine(line); }
    // The line is the begin line of the switch, not of one of its cases.
    std::vector<CaseData> CasesOfSwitch(int line) const override { return slice.GetCaseListBySwitchBeginLine(line); }
    BreakData BreakByLine(int line) const override { return slice.GetBreakByBeginLine(line); }
    ContinueData ContinueByLine(int line) const override { return slice.GetContinueByBeginLine(line); }
    GotoData GotoByLine(int line) const override { return slice.GetGotoByBeginLine(line); }
    int GotoTarget(const GotoData& jump) const override;
    ThrowData ThrowByLine(int line) const override { return slice.GetThrowByBeginLine(line); }
    ElseIfData NextElseIf(int line) const override { return slice.GetNextElseIf(line); }
    ElseIfData ElseIfByStartLine(int line) const override { return slice.GetElseIfByStartLine(line); }
    ElseData ChainElse(int line) const override { return slice.GetChainElse(line); }
    std::vector<ElseIfData> ElseIfsOfIf(int line) const override { return slice.GetElseIfListByIfBeginLine(line, 0); }
    std::vector<ElseData> ElsesFollowing(int line) const override;
    // Builds a new vector from the whole table on each call, so a caller that needs it repeatedly
    // should keep the result.
    std::vector<ElseData> ElseTable() const override;
    std::vector<ElseIfData> ElseIfTable() const override;
    std::vector<CatchData> CatchesOfTry(int line) const override { return slice.GetCatchListByTryBeginLine(line); }
    FinallyData FinallyOfTry(int line) const override { return slice.GetFinallyByTryBeginLine(line); }
    int LastCatchEndLine(int line) const override { return slice.GetLastCatchEndLine(line); }
    BlockData BlockInfoByBeginLine(int line, int type, bool anyKind) const override;
    BlockData BlockInfoByStartLine(int line) const override;

private:
    // Not owned. Being a reference, it also leaves the class without assignment.
    const CBaseData& slice;
};

}  // namespace pathwork
