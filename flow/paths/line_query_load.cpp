// The longer load of the path-to-line queries: besides the statement and function tables
// of the graph requests, the variable tables, the variable-use map, the struct and union
// lists and the special-symbol table. It has its own flag, so it runs on the first
// path-to-line query whatever request loaded the statement tables.
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/pathwork_loader.h"
#include "platform/paths.h"

void CControlFlow::LoadLineQueryTables(const std::string& auxBase) {
    pathwork::FlowState& s = *state;
    LoadStatementTables(auxBase);
    if (s.lineQueryLoaded) return;
    CPathworkLoader loader;
    loader.SetAuxBasePath(auxBase);
    loader.LoadFlowFile(auxBase, 0);
    loader.LoadVarFile(auxBase);
    loader.LoadVarUseFile(auxBase);
    s.variableMap = loader.GetVariantMap();
    s.parameters.clear();
    s.fileVariables.clear();
    for (const auto& [id, variable] : s.variableMap) {
        if (variable.kind == 2) s.parameters.emplace(variable.funSeq, variable);
        if (variable.kind == 1) s.fileVariables.emplace(variable.name, variable);
    }
    s.varUseMap = loader.GetVarUseMap();
    s.query.structList = loader.GetStructList();
    s.query.unionList = loader.GetUnionList();
    loader.LoadSpecInfo(platform::JoinPath(s.outputFolder, "specinfo.txt"));
    s.specialSymbols = loader.GetSpecInfoMap();
    s.lineQueryLoaded = true;
}
