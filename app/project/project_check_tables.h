#pragma once
// The tables the project checks and the project metric run hand from one file's step to the
// checks and counts that span the project.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/records/classes.h"
#include "model/records/declarations.h"

namespace project {

// One extern function declaration that a file collected: its namespace's whole name and the
// file that the declaration's line comes from.
struct ExternFunDeclInfo {
    std::string name;
    std::string space;
    std::string file;

    bool operator==(const ExternFunDeclInfo&) const = default;
};

// Extern variable name -> the scope that declares it.
using ExternGlobalCollection = std::map<std::string, std::string>;
// Extern function name -> its declaration.
using ExternFunctionCollection = std::map<std::string, ExternFunDeclInfo>;

// One registered type definition: "struct x", "union x", "enum x" or a typedef name, and the
// file (or scope) that defines it.
struct TypeDefInfo {
    int sourceLine = 0;
    std::string name;
    std::string definingFile;

    bool operator==(const TypeDefInfo&) const = default;
};

// Type name (or used type text) -> defining file.
using TypeFileMap = std::map<std::string, std::string>;

// The source line of a formatted line of a file; `file` becomes the source file that holds
// it and is left as it was when the line has no entry.
using SourceLocator = std::function<int(int formattedLine, std::string& file)>;

// What the type-definition collector reads of one file.
struct FileTypeTables {
    std::vector<StructData> structs;
    std::vector<UnionData> unions;
    std::vector<EnumData> enums;
    std::vector<TypedefData> typedefs;
    std::map<std::string, Kind294Data> scopes;
};

// Scope name -> definition name -> the first record of that name in the scope.
template <typename Record>
using ScopedDefTable = std::map<std::string, std::map<std::string, Record>>;

// The project counts, in the order the reports and the navigation tree read them. The two
// after SrcBlankLineWholeCount are never filled nor stored.
enum class ProjectMetric {
    SrcFileCount,
    SrcLineWholeCount,
    SrcBlankLineWholeCount,
    Unsaved1,
    Unsaved2,
    InclFileCount,
    WholeLineCountInInclFile,
    BlankLineInInclFile,
    FunDefWholeCount,
    StaticFunDefCount,
    ExternFunDefCount,
    GVarWholeCount,
    ExternGVarWholeCount,
    StaticGVarWholeCount,
    WholeStructDefCount,
    WholeUnionDefCount,
    WholeEnumDefCount,
    WholeTypedefDefCount,
};

inline constexpr int kProjectMetricCount = 18;

// The name of each count; PrjMetInfo stores every one but the two unsaved ones.
inline constexpr std::array<const char*, kProjectMetricCount> kProjectMetricNames{
    "SrcFileCount",      "SrcLineWholeCount",    "SrcBlankLineWholeCount", "Unsaved1",
    "Unsaved2",          "InclFileCount",        "WholeLineCountInInclFile", "BlankLineInInclFile",
    "FunDefWholeCount",  "StaticFunDefCount",    "ExternFunDefCount",      "GVarWholeCount",
    "ExternGVarWholeCount", "StaticGVarWholeCount", "WholeStructDefCount", "WholeUnionDefCount",
    "WholeEnumDefCount", "WholeTypedefDefCount",
};

inline bool IsStoredProjectMetric(int index) {
    return index != static_cast<int>(ProjectMetric::Unsaved1) && index != static_cast<int>(ProjectMetric::Unsaved2);
}

struct ProjectMetricData {
    std::array<int, kProjectMetricCount> counts{};

    int& operator[](ProjectMetric metric) { return counts[static_cast<int>(metric)]; }
    int operator[](ProjectMetric metric) const { return counts[static_cast<int>(metric)]; }
    bool operator==(const ProjectMetricData&) const = default;
};

}  // namespace project
