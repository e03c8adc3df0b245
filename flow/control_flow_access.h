/*
 * Turns calls that take a CControlFlow object as first argument into calls on that object, and
 * opens the state behind it. A caller either runs the forwarded load step or puts its own tables
 * in with InstallTables, then sets through State what a member reads from there, such as
 * currentFunction, and calls the forward. Nothing is kept here: results stay in the object, so one
 * call can depend on what an earlier one left.
 */
#pragma once
// CControlFlowAccess: the tests' and the probe's way to the private members of CControlFlow
// (its load step, its slice and its file-wide lookups), which the later exported operations
// call from inside. Not part of the library's interface: every forward is inline and calls
// the member itself, so a program linked with libpathwork.so runs the library's code.
#include <memory>
#include <string>
#include <utility>

#include "flow/control_flow.h"
#include "flow/flow_state.h"

// Holds static functions only. CControlFlow has to grant this struct access, because `state` and
// the forwarded members are private there.
struct CControlFlowAccess {
    // The reference is writable and leads into the object itself: a change made through it is what
    // the next member call reads. It must not be used once the object's state is gone.
    static pathwork::FlowState& State(CControlFlow& flow) { return *flow.state; }
    static const pathwork::FileTables& Tables(const CControlFlow& flow) { return flow.state->tables; }

    // Hand-made tables in place of a load: they become the loaded tables of `auxBase`, as
    // the load step would leave them (the slice index included).
    static void InstallTables(CControlFlow& flow, pathwork::FileTables tables, const std::string& auxBase = "") {
        pathwork::FlowState& state = *flow.state;
        // The move comes first because the four builders below read state.tables. Run before it,
        // they would index the previous tables; given `tables` after it, they would read a
        // moved-from value.
        state.tables = std::move(tables);
        state.index = pathwork::BuildSliceIndex(state.tables);
        // The rebuilt index has no return records, since IndexFileRecords adds none;
        // BuildBlockTree puts in those of currentFunction before it builds a tree.
        state.fileBlocks = pathwork::IndexFileRecords(state.tables);
        state.blockBegins = pathwork::BlockBeginIndex(state.tables);
        state.recordLines = pathwork::RecordLineIndex(state.tables);
        // Only what derives from the tables is replaced. currentFunction, the node map, the stored
        // paths and the query state keep what earlier calls left, and lineQueryLoaded stays as it
        // was.
        state.loadedAuxBase = auxBase;
        state.loaded = true;
    }

// Defines a static template with the member's own name. Forwarding keeps lvalues as lvalues, so a
// member that fills a reference parameter writes to the caller's variable, and arguments left out
// still get the member's defaults. The plain `auto` return drops references: a member that returns
// one gives the caller a copy here. A braced list cannot be passed, as no type can be deduced from
// it.
#define KELVO_FLOW_FORWARD(name)                                        \
    template <class... Args>                                            \
    static auto name(CControlFlow& flow, Args&&... args) {              \
        return flow.name(std::forward<Args>(args)...);                  \
    }
    // For example, BuildBlockTree(flow, 3, 0) runs flow.BuildBlockTree(3, 0). Order matters for
    // some of these: GetFunPathGraph walks the tree that BuildBlockTree stored, so the tree must
    // be built first with a matching mode. Mode 0 has its own tree and node map; all other modes
    // share the second pair.
    KELVO_FLOW_FORWARD(LoadSourceTables)
    KELVO_FLOW_FORWARD(LoadStatementTables)
    KELVO_FLOW_FORWARD(AddOneDataObject)
    KELVO_FLOW_FORWARD(GetElseByIfBeginLine)
    KELVO_FLOW_FORWARD(GetCatchByTryBeginLine)
    KELVO_FLOW_FORWARD(GetCaseBySwitchBeginLine)
    KELVO_FLOW_FORWARD(GetFirstElseIfByIfBeginLine)
    KELVO_FLOW_FORWARD(GetNextElseIf)
    KELVO_FLOW_FORWARD(GetElseIfByStartLine)
    KELVO_FLOW_FORWARD(GetCaseByStartLine)
    KELVO_FLOW_FORWARD(GetSwitchByBeginLine)
    KELVO_FLOW_FORWARD(GetSwitchByStartLine)
    KELVO_FLOW_FORWARD(GetForByBeginLine)
    KELVO_FLOW_FORWARD(GetForByStartLine)
    KELVO_FLOW_FORWARD(GetForByEndLine)
    KELVO_FLOW_FORWARD(GetWhileByBeginLine)
    KELVO_FLOW_FORWARD(GetWhileByStartLine)
    KELVO_FLOW_FORWARD(GetDoByBeginLine)
    KELVO_FLOW_FORWARD(GetDoByStartLine)
    KELVO_FLOW_FORWARD(GetGotoByBeginLine)
    KELVO_FLOW_FORWARD(GetBreakByBeginLine)
    KELVO_FLOW_FORWARD(GetLastCatchEndLine)
    KELVO_FLOW_FORWARD(GetFunInfoByLine)
    KELVO_FLOW_FORWARD(GetFunInfoBySeq)
    KELVO_FLOW_FORWARD(BuildBlockTree)
    KELVO_FLOW_FORWARD(GetFunPathGraph)
    KELVO_FLOW_FORWARD(get_token)
    KELVO_FLOW_FORWARD(BuildAnalysisGraph)
    KELVO_FLOW_FORWARD(PrepareFunPaths)
    KELVO_FLOW_FORWARD(FindFunPaths)
    KELVO_FLOW_FORWARD(GetFunAssignVarSeqList)
    KELVO_FLOW_FORWARD(GetUltiFunAssignVarSeqList)
    KELVO_FLOW_FORWARD(GetFunRefVarSeqList)
    KELVO_FLOW_FORWARD(GetFirstTokenString)
    KELVO_FLOW_FORWARD(LoadLineQueryTables)
    KELVO_FLOW_FORWARD(FindPathsToLine)
    KELVO_FLOW_FORWARD(FindAllPathToSpecLine)
    KELVO_FLOW_FORWARD(FindAllUltiPathToSpecLine)
    KELVO_FLOW_FORWARD(IfInLoopBlock)
    KELVO_FLOW_FORWARD(IfLoopBlockStartLine)
    KELVO_FLOW_FORWARD(GetAnceLoopStartLineByLine)
    KELVO_FLOW_FORWARD(GetNodeIndexByLine)
    KELVO_FLOW_FORWARD(AppendOneConStr)
    KELVO_FLOW_FORWARD(GetSpecBlockCon)
    KELVO_FLOW_FORWARD(GetSpecBlockConWithType)
    KELVO_FLOW_FORWARD(GetSpecBlockConWithoutType)
    KELVO_FLOW_FORWARD(GetSpecIfCon)
    KELVO_FLOW_FORWARD(CombinTwoStrPart)
    KELVO_FLOW_FORWARD(GetPosterReplaceMacroVal)
    KELVO_FLOW_FORWARD(IfEmptyParmMacroUse)
    KELVO_FLOW_FORWARD(GetActualParmList)
    KELVO_FLOW_FORWARD(GetUltimateExpStr)
    KELVO_FLOW_FORWARD(GetUltiInfoFromExpBinTree)
    KELVO_FLOW_FORWARD(DealCommonOper)
    KELVO_FLOW_FORWARD(DealPPSSOper)
    KELVO_FLOW_FORWARD(DealNegPosOper)
    KELVO_FLOW_FORWARD(DealCastOper)
    KELVO_FLOW_FORWARD(DealSmallKhOper)
    KELVO_FLOW_FORWARD(DealDouOper)
    KELVO_FLOW_FORWARD(DealTriOper)
    KELVO_FLOW_FORWARD(DealAddrOper)
    KELVO_FLOW_FORWARD(DealFunUseOper)
    KELVO_FLOW_FORWARD(DealDkhOper)
    KELVO_FLOW_FORWARD(DealSetValOper)
    KELVO_FLOW_FORWARD(DealObjOper)
    KELVO_FLOW_FORWARD(DealPointerOper)
    KELVO_FLOW_FORWARD(DealCommonDoubleEyeOper)
    KELVO_FLOW_FORWARD(DealMidKHOper)
    KELVO_FLOW_FORWARD(GetConExpVal)
    KELVO_FLOW_FORWARD(IfAddrOperand)
    KELVO_FLOW_FORWARD(TrimLeadingBlanks)
    KELVO_FLOW_FORWARD(GetVariantBySeq)
    KELVO_FLOW_FORWARD(GetArrayElemIndexStr)
    KELVO_FLOW_FORWARD(GetSpecElemValFromWhole)
    KELVO_FLOW_FORWARD(GetArrayUltimatStr)
    KELVO_FLOW_FORWARD(GetArrayNameFromExp)
    KELVO_FLOW_FORWARD(GetElemIndexFromArrayExp)
    KELVO_FLOW_FORWARD(GetArrayWholeOperandStr)
    KELVO_FLOW_FORWARD(GetIfAllElemComputed)
    KELVO_FLOW_FORWARD(GetArrayFirstDimBound)
    KELVO_FLOW_FORWARD(GetArrayElemIndexStrFromUltiIndex)
    KELVO_FLOW_FORWARD(GetPointerUltimateStr)
    KELVO_FLOW_FORWARD(GetUltimateAddrOperand)
    KELVO_FLOW_FORWARD(GetOffsetList)
    KELVO_FLOW_FORWARD(GetPurePointerVal)
    KELVO_FLOW_FORWARD(GetPureNameFromPointerStr)
    KELVO_FLOW_FORWARD(GetObjPropUltimatStr)
    KELVO_FLOW_FORWARD(GetObjPropListStr)
    KELVO_FLOW_FORWARD(GetPureVarNameFromObjName)
    KELVO_FLOW_FORWARD(GetDefinedPropList)
    KELVO_FLOW_FORWARD(GetSpecPropValFromWhole)
    KELVO_FLOW_FORWARD(AppendOneUltiConStr)
    KELVO_FLOW_FORWARD(GetLoopBlockByForcedExitNode)
    KELVO_FLOW_FORWARD(DealForConChangeSta)
    KELVO_FLOW_FORWARD(EnterUltimateAssignment)
    KELVO_FLOW_FORWARD(EnterAssignmentLines)
    KELVO_FLOW_FORWARD(EnterConstantGlobals)
#undef KELVO_FLOW_FORWARD
};
