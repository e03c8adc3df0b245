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
#include <memory>

#include "core/paths/file_kind.h"

class CFlowDataLoader;

#define KELVO_METRIKON_API __attribute__((visibility("default")))

class KELVO_METRIKON_API CAnlySta {
public:
    static constexpr int kDefaultPathLimit = 3000;
    static constexpr int kLanguageC = FILE_KIND_C;
    static constexpr int kFileMetricCount = 14;
    static constexpr int kHalsteadCount = 7;
    static constexpr int kClassMetricCount = 7;
    static constexpr int kNamespaceMetricCount = 5;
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
    // Writes the kClassMetricCount class metrics of the class id (CFunMetricEngine::GetClassMetrics).
    int GetClassBaseMet(const char* root, const char* source, const char* folder, int classId, int n, int* out);
    // Writes the kNamespaceMetricCount namespace metrics of the namespace id.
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

    // The state and the work behind the queries (metrics/anly_sta_impl.h), so that a caller
    // reads nothing of metrikon's engine.
    struct Impl;
    std::unique_ptr<Impl> impl;
};
