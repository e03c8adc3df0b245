#pragma once
// CAnlySta's state and the work behind its queries, kept out of the exported header: the
// public members of CAnlySta hand each query to the member of the same name here.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "metrics/anly_sta.h"
#include "metrics/engine/fun_metric_engine.h"
#include "model/loader/flow_records.h"
#include "model/records/records.h"

struct CAnlySta::Impl {
    void Init();
    void SetMaxPathCount(int limit);
    void UseDataSet(const CFlowDataLoader& dataSet, const char* root, const char* source, const char* folder);
    int GetFileBaseMet(const char* root, const char* source, const char* folder, int n, int* out);
    int GetClassBaseMet(const char* root, const char* source, const char* folder, int classId, int n, int* out);
    int GetNamespaceBaseMet(const char* root, const char* source, const char* folder, int namespaceId, int n,
                            int* out);
    int GetAllFunMetric(const char* root, const char* source, const char* folder);
    int GetFunctionMet(const char* root, const char* source, const char* folder, int functionId, int n, float* out);

    // Copies the paths of a query and loads the file's tables when the source is not the
    // remembered one or nothing is loaded.
    void BeginQuery(const char* root, const char* source, const char* folder);
    // Hands the engine the path limit and the query's three paths.
    void PrepareFunctionQuery();
    // Reads the intermediate files into the object's and the engine's tables. Always true.
    bool LoadData();
    // Hands the engine the file's tables (the object reads its own through the engine) and
    // computes what the object derives from them.
    void SetTables(MetricTables tables);
    // The effective line count of the loaded functions, into the file record.
    void GetFunLineInfo();
    int GetAnotateLineCountInFunction(int low, int high) const;
    int GetBlankLineCountInFunction(int low, int high) const;
    std::vector<int> GetFunDeclLine(int functionId) const;

    std::string outputFolder;
    std::string sourcePath;
    std::string rememberedSource;
    std::string rootFolder;
    std::string auxBasePath;
    bool loaded = false;
    int pathLimit = kDefaultPathLimit;
    int languageCode = kLanguageC;
    std::multimap<int, int> localDeclarations;  // function id -> line of a local declaration
    FileBaseInfo fileRecord;
    std::array<int, kHalsteadCount> halsteadCounts{};
    CFunMetricEngine engine;
};
