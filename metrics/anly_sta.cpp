// CAnlySta: the object's lifetime, the query preamble and the queries.
#include "metrics/anly_sta.h"
#include "metrics/anly_sta_impl.h"

#include <algorithm>
#include <memory>

#include "core/paths/aux_path.h"
#include "metrics/file_lines.h"
#include "metrics/progress.h"

// Callers size their buffers by the constants of CAnlySta while the engine has its own. If the two
// drift apart, the build stops here.
static_assert(CAnlySta::kClassMetricCount == CFunMetricEngine::kClassMetricCount &&
              CAnlySta::kNamespaceMetricCount == CFunMetricEngine::kNamespaceMetricCount);

CAnlySta::CAnlySta() : impl(std::make_unique<Impl>()) {}
// Copies the whole Impl, so the new object has its own state and its later queries do not change
// the other's.
CAnlySta::CAnlySta(const CAnlySta& other) : impl(std::make_unique<Impl>(*other.impl)) {}
CAnlySta& CAnlySta::operator=(const CAnlySta& other) {
    if (this != &other) *impl = *other.impl;
    return *this;
}
// Defaulted here and not in the header because unique_ptr needs the complete Impl to delete it,
// and callers see only its declaration.
CAnlySta::~CAnlySta() = default;

void CAnlySta::Init() { impl->Init(); }
void CAnlySta::SetMaxPathCount(int limit) { impl->SetMaxPathCount(limit); }
void CAnlySta::UseDataSet(const CFlowDataLoader& dataSet, const char* root, const char* source, const char* folder) {
    impl->UseDataSet(dataSet, root, source, folder);
}
int CAnlySta::GetFileBaseMet(const char* root, const char* source, const char* folder, int n, int* out) {
    return impl->GetFileBaseMet(root, source, folder, n, out);
}
int CAnlySta::GetClassBaseMet(const char* root, const char* source, const char* folder, int classId, int n,
                              int* out) {
    return impl->GetClassBaseMet(root, source, folder, classId, n, out);
}
int CAnlySta::GetNamespaceBaseMet(const char* root, const char* source, const char* folder, int namespaceId, int n,
                                  int* out) {
    return impl->GetNamespaceBaseMet(root, source, folder, namespaceId, n, out);
}
int CAnlySta::GetAllFunMetric(const char* root, const char* source, const char* folder) {
    return impl->GetAllFunMetric(root, source, folder);
}
int CAnlySta::GetFunctionMet(const char* root, const char* source, const char* folder, int functionId, int n,
                             float* out) {
    return impl->GetFunctionMet(root, source, folder, functionId, n, out);
}

// Only marks the tables as stale; the reload happens in the next BeginQuery.
void CAnlySta::Impl::Init() { loaded = false; }

// The engine receives the limit in PrepareFunctionQuery, so a change takes effect at the next
// function query without a reload.
void CAnlySta::Impl::SetMaxPathCount(int limit) { pathLimit = limit; }

// Runs first in every query, since the figures are read from the tables it makes ready. Null
// arguments become empty strings. The source path alone decides whether tables already loaded are
// kept: another root or output folder with the same source does not cause a reload.
void CAnlySta::Impl::BeginQuery(const char* root, const char* source, const char* folder) {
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

int CAnlySta::Impl::GetFileBaseMet(const char* root, const char* source, const char* folder, int /*n*/, int* out) {
    const AnalysisProgress progress;
    BeginQuery(root, source, folder);
    // The order of the figures is part of the interface. The field unfilled1 holds the effective
    // line count that GetFunLineInfo stores.
    const int figures[6] = {fileRecord.srcLineCount,     fileRecord.formattedLineCount,
                            fileRecord.unfilled1,        fileRecord.commentLineCount,
                            fileRecord.blankLineCount,   static_cast<int>(engine.Tables().functions.size())};
    // Each copy returns the next free position: the six figures fill out[0] to out[5], the seven
    // Halstead counts end at out[12], and the closing zero goes to out[13]. The caller must
    // provide room for all 14, as n is ignored.
    int* next = std::copy(std::begin(figures), std::end(figures), out);
    next = std::copy(halsteadCounts.begin(), halsteadCounts.end(), next);
    // The last figure has no source among the loaded tables.
    *next = 0;
    // Remembered so that the next query on the same source finds its tables loaded.
    rememberedSource = sourcePath;
    progress.Send(7, 0);
    return 0;
}

int CAnlySta::Impl::GetClassBaseMet(const char* root, const char* source, const char* folder, int classId, int n,
                              int* out) {
    BeginQuery(root, source, folder);
    // Set on each class or namespace query, after BeginQuery, because a load may have brought in a
    // file of another language.
    engine.SetLanguageCode(languageCode);
    const bool result = engine.GetClassMetrics(classId, n, out);
    rememberedSource = sourcePath;
    return result ? 1 : 0;
}

int CAnlySta::Impl::GetNamespaceBaseMet(const char* root, const char* source, const char* folder, int namespaceId, int n,
                                  int* out) {
    BeginQuery(root, source, folder);
    engine.SetLanguageCode(languageCode);
    const bool result = engine.GetNamespaceMetrics(namespaceId, n, out);
    rememberedSource = sourcePath;
    return result ? 1 : 0;
}

int CAnlySta::Impl::GetAnotateLineCountInFunction(int low, int high) const {
    return CountCommentLinesBetween(engine.Tables().comments, low, high);
}

int CAnlySta::Impl::GetBlankLineCountInFunction(int low, int high) const {
    return CountBlankLinesBetween(engine.Tables().blankLines, low, high);
}

std::vector<int> CAnlySta::Impl::GetFunDeclLine(int functionId) const {
    const auto& functions = engine.Tables().functions;
    auto found = functions.find(functionId);
    // An unknown id gives an empty list, as the search for declaration lines needs the function's
    // record.
    if (found == functions.end()) return {};
    return LocalDeclarationLines(localDeclarations, functionId, found->second);
}

// Depends on the functions, comments, blank lines and local declarations, so it must run after
// they are loaded and before GetFileBaseMet reads the result.
void CAnlySta::Impl::GetFunLineInfo() {
    const MetricTables& tables = engine.Tables();
    fileRecord.unfilled1 = CountEffectiveLines(tables.functions, tables.comments, tables.blankLines, localDeclarations);
}

void CAnlySta::Impl::PrepareFunctionQuery() {
    engine.SetMaxPathCount(pathLimit);
    // Uses the paths BeginQuery has just stored, so it must follow that call. The order here is
    // source, output folder, root, unlike the queries' own parameters.
    engine.SetQueryPaths(sourcePath, outputFolder, rootFolder);
}

int CAnlySta::Impl::GetAllFunMetric(const char* root, const char* source, const char* folder) {
    BeginQuery(root, source, folder);
    PrepareFunctionQuery();
    return engine.WriteFunMetFile().fileWritten ? 1 : 0;
}

int CAnlySta::Impl::GetFunctionMet(const char* root, const char* source, const char* folder, int functionId, int n,
                             float* out) {
    BeginQuery(root, source, folder);
    PrepareFunctionQuery();
    // Built before the search below, which reads the record from the engine's collection.
    const bool built = engine.BuildFunMetRecord(functionId);
    // A negative n writes nothing, and n = 60 writes 50 values, leaving out[50] onwards untouched.
    const int count = std::clamp(n, 0, kFunctionMetCount);
    auto record = engine.Records().find(functionId);
    for (int k = 0; k < count; ++k) {
        // Without a record each requested value is still written, as 0, so the caller's buffer
        // holds no leftovers in that range.
        out[k] = record != engine.Records().end() ? record->second.SlotValue(k) : 0.0f;
    }
    rememberedSource = sourcePath;
    return built ? 1 : 0;
}
