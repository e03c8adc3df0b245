// The load step: one loader reads the file's intermediate files, and the object and its
// engine keep copies of the tables they compute from.
#include "metrics/anly_sta.h"

#include <memory>

#include "core/paths/aux_path.h"
#include "model/loader/flow_data_loader.h"

bool CAnlySta::LoadData() {
    auto loader = std::make_unique<CFlowDataLoader>();
    loader->SetAppFolder(outputFolder);
    loader->SetSourcePath(sourcePath);
    loader->SetAuxBasePath(auxBasePath);
    loader->SetFileKind(languageCode);
    loader->LoadAll(auxBasePath);
    TakeTables(*loader);
    return true;
}

void CAnlySta::UseDataSet(const CFlowDataLoader& dataSet, const char* root, const char* source, const char* folder) {
    sourcePath = source != nullptr ? source : "";
    outputFolder = folder != nullptr ? folder : "";
    rootFolder = root != nullptr ? root : "";
    auxBasePath = GetAuxFilePath(rootFolder, sourcePath, outputFolder);
    TakeTables(dataSet);
    loaded = true;
    rememberedSource = sourcePath;
}

void CAnlySta::TakeTables(const CFlowDataLoader& loader) {
    comments = loader.GetAnotateList();
    blankLines = loader.GetBlankLineSet();
    functions = loader.GetFunctionMap();
    localDeclarations = loader.GetKind39Map();
    fileRecord = loader.GetFileBaseInfo();
    halsteadCounts.fill(0);
    loader.GetHalsteadCounts(halsteadCounts.data());

    MetricTables tables;
    tables.functions = functions;
    tables.comments = comments;
    tables.blankLines = blankLines;
    tables.variables = loader.GetVariantMap();
    tables.ifs = loader.GetIfList();
    tables.whiles = loader.GetWhileList();
    tables.dos = loader.GetDoList();
    tables.fors = loader.GetForMap();
    tables.varUses = loader.GetVarUseMap();
    tables.classes = loader.GetClassMap();
    tables.namespaces = loader.GetNamespaceMap();
    tables.declarations = loader.GetFdeMap();
    engine.SetTables(std::move(tables));
    engine.SetCallMap(loader.GetCallsByCallerMap());

    // The flow object must read this file, not the one it loaded before.
    engine.Flow().Init();
    GetFunLineInfo();
}
