#pragma once
// CAnlySta: metrikon's one exported class. It answers metric questions about one parsed
// source file from the file's intermediate files: the file's line, comment and Halstead
// counts, the metrics of its classes and namespaces, and the per-function metrics: the
// file's _fun.met and the record of a single function.
//
// Every query names the file by root folder (empty for a single file), source file and
// output folder (the program folder, below which the auxfiles tree lies). The object loads
// the file's tables on the first query and keeps them while the queries name the same
// source; a query on another source, or any query after Init(), loads again. Missing,
// empty or damaged intermediate files give empty tables and so zero figures.
//
// The whole class is exported; every member, the special ones included, is defined in the
// library, so a caller needs nothing but this header and libmetrikon.so.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "metrics/engine/fun_metric_engine.h"
#include "model/loader/flow_records.h"
#include "model/records/records.h"

class CFlowDataLoader;

#define KELVO_METRIKON_API __attribute__((visibility("default")))

class KELVO_METRIKON_API CAnlySta {
public:
    static constexpr int kDefaultPathLimit = 3000;
    static constexpr int kLanguageC = 100;
    static constexpr int kFileMetricCount = 14;
    static constexpr int kHalsteadCount = 7;
    static constexpr int kFunctionMetCount = 50;

    CAnlySta();
    CAnlySta(const CAnlySta& other);
    CAnlySta& operator=(const CAnlySta& other);
    ~CAnlySta();

    // The next query loads its file again, even the same one.
    void Init();
    void SetMaxPathCount(int limit);
    // Takes the file's tables from a data set the caller has already loaded from the same
    // intermediate files, in place of reading them again: the queries that follow on that
    // source answer from them, as after the object's own load. For a caller in the same
    // process that holds the file's loaded tables (the analysis run).
    void UseDataSet(const CFlowDataLoader& dataSet, const char* root, const char* source, const char* folder);

    // Writes kFileMetricCount ints into out (n is not read): source lines, formatted lines,
    // effective lines, comment lines, blank lines, functions, the seven Halstead counts
    // (0 when the file has none) and 0. Then sends progress (7, 0) to the window titled
    // "ANLYINFOWINDOW" when there is one. Returns 0.
    int GetFileBaseMet(const char* root, const char* source, const char* folder, int n, int* out);
    // Writes the seven class metrics of the class id (CFunMetricEngine::GetClassMetrics).
    int GetClassBaseMet(const char* root, const char* source, const char* folder, int classId, int n, int* out);
    // Writes the five namespace metrics of the namespace id.
    int GetNamespaceBaseMet(const char* root, const char* source, const char* folder, int namespaceId, int n,
                            int* out);

    // Writes the source's _fun.met (aux base path + "_fun.met"), 33 lines per function,
    // with progress (8, ...) to "ANLYINFOWINDOW". 1 when the file was written, 0 when it
    // could not be (no partial file is left).
    int GetAllFunMetric(const char* root, const char* source, const char* folder);
    // Computes the function's record without writing a file. Writes min(n, 50) values
    // into out: out[k] is slot k of the record for k below 36 (the three averages as
    // floats, every other slot as its int value), every further value 0. 1 when the id is
    // a function of the file, else 0 (and zeros).
    int GetFunctionMet(const char* root, const char* source, const char* folder, int functionId, int n, float* out);

private:
    friend struct AnlyStaInspector;  // tests look at the loaded state through it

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
