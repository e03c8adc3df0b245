/*
 * Fills the engine's inputs with one file's tables, either copied from a loader that stays in use
 * or moved out of one that is finished. Both public overloads fetch the loader's four table groups
 * and pass them to one template, whose forwarding decides between copy and move. The settings of
 * the run are not touched here, so the caller sets them separately.
 */
#include "app/rules/rule_engine_inputs.h"

#include <utility>

namespace app::rules {

namespace {

// The one list of what the engine takes from a loader's tables, for both hand-overs: a member
// read through a forwarded group is copied from a const group and moved from a released one.
template <class Flow, class Records, class Lines, class Results>
void FillFromTables(Flow&& flow, Records&& records, Lines&& lines, Results&& results, RuleEngineInputs& inputs) {
    // A group is forwarded many times, which is sound only because each forward takes a different
    // member. Reading one member twice would find it already emptied in the moving hand-over.
    inputs.loader = model::loader::SourceLocator(std::forward<Lines>(lines).formattedLineTable,
                                                 std::forward<Flow>(flow).filePathMap);
    // A plain read of the named parameter copies in both hand-overs, which costs little for these
    // small values.
    inputs.fileBase = flow.fileBaseInfo;
    inputs.sourceBlankLineCount = flow.srcBlankLineCount;
    inputs.comments = std::forward<Lines>(lines).anotateList;
    inputs.kind11Flag = flow.definesMain;
    // The two maps have the same type, so exchanging them would still compile. The first is
    // searched by line and scope kind, the second is passed on by rule selection alone.
    inputs.vioMap = std::forward<Results>(results).scopedViolations;
    inputs.vioMap2 = std::forward<Results>(results).fileViolations;
    inputs.functionMap = std::forward<Records>(records).functionMap;
    inputs.fuiMap = std::forward<Records>(records).fuiMap;
    inputs.fnmList = std::forward<Records>(records).fnmList;
    inputs.forMap = std::forward<Flow>(flow).forMap;
    inputs.whileList = std::forward<Flow>(flow).whileList;
    inputs.throwMap = std::forward<Flow>(flow).throwMap;
    inputs.tryMap = std::forward<Flow>(flow).tryMap;
    inputs.catchMap = std::forward<Flow>(flow).catchMap;
    inputs.doList = std::forward<Flow>(flow).doList;
    inputs.ifList = std::forward<Flow>(flow).ifList;
    inputs.elseList = std::forward<Flow>(flow).elseList;
    inputs.elseIfList = std::forward<Flow>(flow).elseIfList;
    inputs.switchList = std::forward<Flow>(flow).switchList;
    inputs.markerList = std::forward<Flow>(flow).addedBraceList;
    inputs.labelMap = std::forward<Flow>(flow).labelMap;
    // RuleEngineIndex keeps pointers to the records of this map and of fuiMap, so it has to be
    // built after this fill and not outlive a second one.
    inputs.variantMap = std::forward<Records>(records).variantMap;
    inputs.variantList = std::forward<Records>(records).globalVariables;
    inputs.varUseMap = std::forward<Records>(records).varUseMap;
    inputs.varUseIndexMap = std::forward<Records>(records).globalUseIndex;
    inputs.classMap = std::forward<Flow>(flow).classMap;
    inputs.fdeMap = std::forward<Records>(records).fdeMap;
    inputs.kind41Map = std::forward<Flow>(flow).exitCallMap;
    inputs.kind73Map = std::forward<Flow>(flow).javaTextMap;
    inputs.kind293Map = std::forward<Flow>(flow).javaMethodMap;
    inputs.typedefList = std::forward<Records>(records).typedefList;
    inputs.namespaceMap = std::forward<Flow>(flow).namespaceMap;
}

}  // namespace

void TakeLoaderTables(const CFlowDataLoader& loader, RuleEngineInputs& inputs) {
    FillFromTables(loader.InspectTables(), loader.InspectRecordTables(), loader.InspectLineTables(),
                   loader.InspectResultTables(), inputs);
}

// Chosen only for an rvalue, so a caller must write std::move to give the tables up; a plain
// loader is copied.
void TakeLoaderTables(CFlowDataLoader&& loader, RuleEngineInputs& inputs) {
    FillFromTables(loader.ReleaseFlowTables(), loader.ReleaseRecordTables(), loader.ReleaseLineTables(),
                   loader.ReleaseResultTables(), inputs);
}

}  // namespace app::rules
