#pragma once
// The reference slice: one function's CBaseData filled the way the designed load step fills
// it, by handing every setter a copy of the whole file-wide table (and a copy of the
// function table). The library builds its slices from each function's share instead; the
// tests compare the two and the slice benchmark times both.
#include <memory>
#include <type_traits>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/slice/base_data.h"

namespace flow_testing {

// The values of a map in key order, as the setters take them.
template <class Map>
std::vector<typename Map::mapped_type> MapValues(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

inline std::unique_ptr<CBaseData> SliceFromWholeTables(CControlFlow& flow, int id) {
    const pathwork::FileTables& t = CControlFlowAccess::Tables(flow);
    const FunctionInfo f = CControlFlowAccess::GetFunInfoBySeq(flow, id);
    const int start = f.declStartLine;
    const int end = f.endLine;
    auto slice = std::make_unique<CBaseData>();
    slice->SetFunInfoMap(std::make_shared<const pathwork::FunctionTable>(t.Functions()));
    slice->SetIfList(id, t.ifList);
    slice->SetElseIfList(id, t.elseIfList);
    slice->SetElseList(id, t.elseList);
    slice->SetSwitchList(id, t.switchList);
    slice->SetCaseList(id, t.caseList);
    slice->SetForMap(id, MapValues(t.forMap));
    slice->SetWhileList(id, t.whileList);
    slice->SetDoList(id, t.doList);
    slice->SetBreakList(start, end, t.breakList);
    slice->SetReturnList(id, f.returns);
    slice->SetExitMap(start, end, MapValues(t.exitCallMap));
    slice->SetGotoList(start, end, t.gotoList);
    slice->SetLabelMap(start, end, MapValues(t.labelMap));
    slice->SetContinueMap(start, end, MapValues(t.continueMap));
    slice->SetTryMap(start, end, MapValues(t.tryMap));
    slice->SetCatchMap(start, end, MapValues(t.catchMap));
    slice->SetThrowMap(start, end, MapValues(t.throwMap));
    slice->SetFinallyMap(start, end, MapValues(t.finallyMap));
    slice->SetSyncMap(start, end, MapValues(t.syncMap));
    return slice;
}

}  // namespace flow_testing
