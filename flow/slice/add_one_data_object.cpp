// CControlFlow::AddOneDataObject: one function's slice, filled from the function's share of
// the file's records (found through the index the load step built), so a slice costs what
// the function holds, not what the file holds.
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/slice/base_data.h"

std::unique_ptr<CBaseData> CControlFlow::AddOneDataObject(int id) {
    const FunctionInfo function = GetFunInfoBySeq(id);
    const int start = function.declStartLine;
    const int end = function.endLine;
    const pathwork::SliceIndex& index = state->index;

    auto slice = std::make_unique<CBaseData>();
    slice->SetFunInfoMap(state->tables.functions);
    slice->SetIfList(id, index.ifs.Of(id));
    slice->SetElseIfList(id, index.elseIfs.Of(id));
    slice->SetElseList(id, index.elses.Of(id));
    slice->SetSwitchList(id, index.switches.Of(id));
    slice->SetCaseList(id, index.cases.Of(id));
    slice->SetForMap(id, index.fors.Of(id));
    slice->SetWhileList(id, index.whiles.Of(id));
    slice->SetDoList(id, index.dos.Of(id));
    slice->SetBreakList(start, end, index.breaks.Between(start, end));
    slice->SetReturnList(id, function.returns);
    slice->SetExitMap(start, end, index.exits.Between(start, end));
    slice->SetGotoList(start, end, index.gotos.Between(start, end));
    slice->SetLabelMap(start, end, index.labels.Between(start, end));
    slice->SetContinueMap(start, end, index.continues.Between(start, end));
    slice->SetTryMap(start, end, index.tries.Between(start, end));
    slice->SetCatchMap(start, end, index.catches.Between(start, end));
    slice->SetThrowMap(start, end, index.throws.Between(start, end));
    slice->SetFinallyMap(start, end, index.finallies.Between(start, end));
    slice->SetSyncMap(start, end, index.syncs.Between(start, end));
    return slice;
}
