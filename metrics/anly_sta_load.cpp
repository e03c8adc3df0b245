// The load step: one loader reads the file's intermediate files, and the engine keeps the
// tables the object and the engine compute from (the object reads its own through the
// engine, so each table is held once).
#include "metrics/anly_sta.h"
#include "metrics/anly_sta_impl.h"

#include <memory>
#include <utility>

#include "core/paths/aux_path.h"
#include "model/loader/flow_data_loader.h"

namespace {

// The one list of what metrikon takes from a loader's tables, for both hand-overs: a member
// read through a forwarded group is copied from a const group and moved from a released one.
template <class Flow, class Records, class Lines>
MetricTables MetricTablesOf(Flow&& flow, Records&& records, Lines&& lines) {
    MetricTables tables;
    tables.functions = std::forward<Records>(records).functionMap;
    tables.comments = std::forward<Lines>(lines).anotateList;
    tables.blankLines = std::forward<Lines>(lines).blankLineSet;
    tables.variables = std::forward<Records>(records).variantMap;
    tables.ifs = std::forward<Flow>(flow).ifList;
    tables.whiles = std::forward<Flow>(flow).whileList;
    tables.dos = std::forward<Flow>(flow).doList;
    tables.fors = std::forward<Flow>(flow).forMap;
    tables.varUses = std::forward<Records>(records).varUseMap;
    tables.classes = std::forward<Flow>(flow).classMap;
    tables.namespaces = std::forward<Flow>(flow).namespaceMap;
    tables.declarations = std::forward<Records>(records).fdeMap;
    tables.calls = std::forward<Records>(records).callsByCaller;
    return tables;
}

}  // namespace

// The loader is the object's own and reads nothing more, so its tables are moved, not copied.
bool CAnlySta::Impl::LoadData() {
    auto loader = std::make_unique<CFlowDataLoader>();
    loader->SetAppFolder(outputFolder);
    loader->SetSourcePath(sourcePath);
    loader->SetAuxBasePath(auxBasePath);
    loader->SetFileKind(languageCode);
    loader->LoadAll(auxBasePath);
    FlowTables flow = loader->ReleaseFlowTables();
    localDeclarations = std::move(flow.localDeclMap);
    fileRecord = flow.fileBaseInfo;
    halsteadCounts = flow.halsteadCounts;
    SetTables(MetricTablesOf(std::move(flow), loader->ReleaseRecordTables(), loader->ReleaseLineTables()));
    return true;
}

void CAnlySta::Impl::UseDataSet(const CFlowDataLoader& dataSet, const char* root, const char* source, const char* folder) {
    sourcePath = source != nullptr ? source : "";
    outputFolder = folder != nullptr ? folder : "";
    rootFolder = root != nullptr ? root : "";
    auxBasePath = GetAuxFilePath(rootFolder, sourcePath, outputFolder);
    const FlowTables& flow = dataSet.InspectTables();
    localDeclarations = flow.localDeclMap;
    fileRecord = flow.fileBaseInfo;
    halsteadCounts = flow.halsteadCounts;
    SetTables(MetricTablesOf(flow, dataSet.InspectRecordTables(), dataSet.InspectLineTables()));
    loaded = true;
    rememberedSource = sourcePath;
}

void CAnlySta::Impl::SetTables(MetricTables tables) {
    engine.SetTables(std::move(tables));
    // The flow object must read this file, not the one it loaded before.
    engine.Flow().Init();
    GetFunLineInfo();
}
