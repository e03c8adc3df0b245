// CAnlySta: the object's lifetime, the query preamble and the queries.
#include "metrics/anly_sta.h"

#include <algorithm>

#include "core/paths/aux_path.h"
#include "metrics/file_lines.h"
#include "metrics/progress.h"

CAnlySta::CAnlySta() = default;
CAnlySta::CAnlySta(const CAnlySta& other) = default;
CAnlySta& CAnlySta::operator=(const CAnlySta& other) = default;
CAnlySta::~CAnlySta() = default;

void CAnlySta::Init() { loaded = false; }

void CAnlySta::SetMaxPathCount(int limit) { pathLimit = limit; }

void CAnlySta::BeginQuery(const char* root, const char* source, const char* folder) {
    sourcePath = source != nullptr ? source : "";
    outputFolder = folder != nullptr ? folder : "";
    rootFolder = root != nullptr ? root : "";
    if (sourcePath != rememberedSource) loaded = false;
    if (!loaded) {
        auxBasePath = GetAuxFilePath(rootFolder, sourcePath, outputFolder);
        LoadData();
        loaded = true;
    }
}

int CAnlySta::GetFileBaseMet(const char* root, const char* source, const char* folder, int /*n*/, int* out) {
    const AnalysisProgress progress;
    BeginQuery(root, source, folder);
    const int figures[6] = {fileRecord.srcLineCount,     fileRecord.formattedLineCount,
                            fileRecord.unfilled1,        fileRecord.commentLineCount,
                            fileRecord.blankLineCount,   static_cast<int>(engine.Tables().functions.size())};
    int* next = std::copy(std::begin(figures), std::end(figures), out);
    next = std::copy(halsteadCounts.begin(), halsteadCounts.end(), next);
    // The last figure has no source among the loaded tables.
    *next = 0;
    rememberedSource = sourcePath;
    progress.Send(7, 0);
    return 0;
}

int CAnlySta::GetClassBaseMet(const char* root, const char* source, const char* folder, int classId, int n,
                              int* out) {
    BeginQuery(root, source, folder);
    engine.SetLanguageCode(languageCode);
    const bool result = engine.GetClassMetrics(classId, n, out);
    rememberedSource = sourcePath;
    return result ? 1 : 0;
}

int CAnlySta::GetNamespaceBaseMet(const char* root, const char* source, const char* folder, int namespaceId, int n,
                                  int* out) {
    BeginQuery(root, source, folder);
    engine.SetLanguageCode(languageCode);
    const bool result = engine.GetNamespaceMetrics(namespaceId, n, out);
    rememberedSource = sourcePath;
    return result ? 1 : 0;
}

int CAnlySta::GetAnotateLineCountInFunction(int low, int high) const {
    return CountCommentLinesBetween(engine.Tables().comments, low, high);
}

int CAnlySta::GetBlankLineCountInFunction(int low, int high) const {
    return CountBlankLinesBetween(engine.Tables().blankLines, low, high);
}

std::vector<int> CAnlySta::GetFunDeclLine(int functionId) const {
    const auto& functions = engine.Tables().functions;
    auto found = functions.find(functionId);
    if (found == functions.end()) return {};
    return LocalDeclarationLines(localDeclarations, functionId, found->second);
}

void CAnlySta::GetFunLineInfo() {
    const MetricTables& tables = engine.Tables();
    fileRecord.unfilled1 = CountEffectiveLines(tables.functions, tables.comments, tables.blankLines, localDeclarations);
}

void CAnlySta::PrepareFunctionQuery() {
    engine.SetMaxPathCount(pathLimit);
    engine.SetQueryPaths(sourcePath, outputFolder, rootFolder);
}

int CAnlySta::GetAllFunMetric(const char* root, const char* source, const char* folder) {
    BeginQuery(root, source, folder);
    PrepareFunctionQuery();
    return engine.WriteFunMetFile().fileWritten ? 1 : 0;
}

int CAnlySta::GetFunctionMet(const char* root, const char* source, const char* folder, int functionId, int n,
                             float* out) {
    BeginQuery(root, source, folder);
    PrepareFunctionQuery();
    const bool built = engine.BuildFunMetRecord(functionId);
    const int count = std::clamp(n, 0, kFunctionMetCount);
    auto record = engine.Records().find(functionId);
    for (int k = 0; k < count; ++k) {
        out[k] = record != engine.Records().end() ? record->second.SlotValue(k) : 0.0f;
    }
    rememberedSource = sourcePath;
    return built ? 1 : 0;
}
