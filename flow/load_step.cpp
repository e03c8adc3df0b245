// The load step that the graph requests share: one loader per call, created and released
// here; the tables are read when no file is loaded, after Init, or when the request names
// another file than the one loaded.
#include <utility>

#include "core/paths/aux_path.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "model/loader/flow_data_loader.h"

namespace {

// Copies the loader's tables in the order the graph requests rely on.
pathwork::FileTables TakeStatementTables(CFlowDataLoader& loader, const std::string& auxBase) {
    pathwork::FileTables tables;
    loader.LoadFlowFile(auxBase, 0);
    tables.ifList = loader.GetIfList();
    tables.elseList = loader.GetElseList();
    tables.whileList = loader.GetWhileList();
    tables.doList = loader.GetDoList();
    tables.caseList = loader.GetCaseList();
    tables.switchList = loader.GetSwitchList();
    tables.forMap = loader.GetForMap();
    tables.breakList = loader.GetBreakList();
    tables.continueMap = loader.GetContinueMap();
    tables.exitCallMap = loader.GetKind41Map();
    tables.gotoList = loader.GetGotoList();
    tables.labelMap = loader.GetLabelMap();
    tables.syncMap = loader.GetKind291Map();
    tables.elseIfList = loader.GetElseIfList();
    // The C++ try blocks and their handlers: without them the statements inside a try
    // (its returns among them) would be in no block of the graph.
    tables.tryMap = loader.InspectTables().tryMap;
    tables.catchMap = loader.InspectTables().catchMap;
    // The variable uses are read as every graph load reads them; the map itself belongs
    // to the longer load of the path-to-line queries, which takes it with its own flag.
    loader.LoadVarUseFile(auxBase);
    loader.LoadRetFunFile(auxBase);
    tables.functions = std::make_shared<const pathwork::FunctionTable>(loader.GetFunctionMap());
    return tables;
}

}  // namespace

std::string CControlFlow::LoadSourceTables(const char* sourceFile, const char* rootFolder, const char* outputFolder) {
    std::string auxBase =
        GetAuxFilePath(rootFolder ? rootFolder : "", sourceFile ? sourceFile : "", outputFolder ? outputFolder : "");
    LoadStatementTables(auxBase);
    return auxBase;
}

void CControlFlow::LoadStatementTables(const std::string& auxBase) {
    if (state->loaded && state->loadedAuxBase == auxBase) return;
    {
        CFlowDataLoader loader;
        loader.SetAuxBasePath(auxBase);
        state->tables = TakeStatementTables(loader, auxBase);
    }  // the request's loader ends here
    state->index = pathwork::BuildSliceIndex(state->tables);
    state->fileBlocks = pathwork::IndexFileRecords(state->tables);
    state->blockBegins = pathwork::BlockBeginIndex(state->tables);
    state->recordLines = pathwork::RecordLineIndex(state->tables);
    // The longer load's tables belong to the file read before: they are emptied, so that
    // no request on this file reads another file's variables, and read again when a
    // path-to-line query needs them.
    if (state->loadedAuxBase != auxBase) ForgetLineQueryTables();
    state->loadedAuxBase = auxBase;
    state->loaded = true;
    state->lineQueryLoaded = false;
}

void CControlFlow::ForgetLineQueryTables() {
    pathwork::FlowState& s = *state;
    s.varUseMap.clear();
    s.variableMap.clear();
    s.fileVariables.clear();
    s.parameters.clear();
    s.specialSymbols.clear();
    s.query.structList.clear();
    s.query.unionList.clear();
}
