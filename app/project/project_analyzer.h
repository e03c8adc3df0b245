#pragma once
// The project run of the analysis: reads the project abstract (.abs) into memory, applies
// the project-level rules that need more than one file to every file of a folder project,
// and keeps the violations in the project file (.prj) as PrjVioInfo, so that a later run
// loads them instead of checking again; then counts the project's files, lines, headers,
// functions, globals and types once and keeps them as PrjMetInfo. Progress goes to the
// window titled "ANLYINFOWINDOW" as (100, n) and (101, n), or to the poster a run hands in;
// the current file of (100, 2), (100, 7) and (101, 2) travels with the message (to the
// poster, or else through TakePostedFileText). Runs on one thread; nothing here is shared
// while it runs.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/project/abstract_name_index.h"
#include "app/project/abstract_tables.h"
#include "app/project/project_check_tables.h"
#include "app/project/file_data_cache.h"
#include "core/types/type_info.h"
#include "model/loader/flow_data_loader.h"
#include "model/records/classes.h"
#include "model/records/violations.h"
#include "model/rules/rule_registry.h"
#include "model/xml/xml_doc.h"

namespace project {

class ProjectAnalyzer {
public:
    using ViolationStore = std::multimap<std::string, ViolationEntry>;
    // Posts one progress message (wParam 100 or 101) with the current-file text it shows.
    using Poster = std::function<void(int wParam, int lParam, const std::string& currentFile)>;

    // The project folder is the source root; the .prj and .abs lie in outputFolder/NAME/.
    // fileKind 100 matches functions by name alone; any other kind as C++.
    ProjectAnalyzer(std::string projectFolder, std::string outputFolder, std::string programFolder, int fileKind);

    // Node id (file index + 20000) -> full path.
    void SetProjectFiles(std::map<int, std::string> files) { projectFiles = std::move(files); }
    void SetIncludeFiles(std::map<std::string, std::string> files) { includeFiles = std::move(files); }
    // Progress goes to the poster instead of the window (and nothing is kept for
    // TakePostedFileText).
    void SetPoster(Poster value) { poster = std::move(value); }

    // Reads the whole .abs into the abstract map and the defined-function index.
    void LoadProjectAbstract();
    // Checks every project file, or loads the stored violations; always 0.
    int CheckProject();
    int SaveProjectViolations();
    int LoadProjectViolations();

    // A new loader with the file's whole data set; the caller owns it.
    std::unique_ptr<CFlowDataLoader> LoadFileDataSet(const std::string& path) const;
    void AddProjectViolation(const std::string& path, int sourceLine, int formattedLine, rules::RuleId rule,
                             const std::string& text);

    std::string GetScopeNameAtLine(const std::string& path, int line);
    std::string GetNamespaceWholeName(int namespaceId) const;

    // Global variables (definitions and extern declarations across files).
    void CheckExternGlobals(int fileIndex, const std::string& path, const std::vector<VariantData>& variables);
    int CountGlobalVarUsers(int fileIndex, int variableId, const std::string& name, int mode) const;
    std::string FindOtherGlobalVarDef(int fileIndex, const std::string& name, const std::string& space) const;
    FoundGlobalVar FindGlobalVarDef(const std::string& name) const;

    // Functions and files.
    void CheckExternFunctions(int fileIndex, const std::string& path, const std::map<int, FunctionInfo>& functions);
    void CheckFileUsed(int fileIndex, const std::string& path, const std::vector<VariantData>& variables);
    void CheckFunctionNames(int fileIndex, const std::string& path, const std::map<int, FunctionInfo>& functions);
    int CountFunctionUsers(int fileIndex, const std::string& name, int functionId, int mode, const std::string& space,
                           const std::string& className, const std::vector<std::string>& paramTypes) const;
    std::string FindStaticNamesake(int fileIndex, const std::string& name, const std::string& space) const;
    // paramTypes, when given, narrows the match to a definition of those parameter types.
    std::string FindOtherFunctionDef(int fileIndex, const std::string& name, const std::string& space,
                                     const std::vector<std::string>* paramTypes = nullptr) const;

    // Functions defined in several files; extern declarations that repeat in a file or
    // disagree between files.
    void CheckExternFunctionDefs(int fileIndex, const std::string& path, const std::map<int, FunctionInfo>& functions);
    ExternGlobalCollection CollectExternGlobals(const std::string& path, const std::vector<VariantData>& variables,
                                                const std::map<std::string, Kind294Data>& scopes);
    ExternFunctionCollection CollectExternFunctionDecls(const std::string& path,
                                                        const std::multimap<std::string, FunDeclData>& declarations,
                                                        const CFlowDataLoader* data);
    ExternFunctionCollection CollectExternFunctionDecls(const std::string& path,
                                                        const std::multimap<std::string, FunDeclData>& declarations,
                                                        const SourceLocator& locate);
    void CheckExternDeclaredGlobals(const std::map<std::string, ExternGlobalCollection>& collections);
    void ReportExternGlobalConflicts(const std::string& path,
                                     const std::map<std::string, ExternGlobalCollection>& collections,
                                     const std::string& name, const std::string& declaringFile);
    void CheckExternFunctionDecls(const std::map<std::string, ExternFunctionCollection>& collections);

    // Include files no file includes; types defined in several files or used nowhere.
    void CheckUnusedIncludes(const std::map<std::string, std::string>& includeSet);
    static std::string FindInnermostScope(int line, const std::map<std::string, Kind294Data>& scopes);
    TypeFileMap RegisterTypeDef(TypeFileMap types, int sourceLine, const std::string& fallbackFile,
                                const std::string& name, const std::map<std::string, Kind294Data>& scopes);
    TypeFileMap CollectTypeDefs(const std::string& path, const CFlowDataLoader* data);
    TypeFileMap CollectTypeDefs(const std::string& path, const FileTypeTables& tables, const SourceLocator& locate);
    TypeFileMap MatchUsedType(const std::string& text, TypeFileMap used, const TypeFileMap& definitions);
    TypeFileMap CollectTypeUses(const std::string& path, const TypeFileMap& definitions, const CFlowDataLoader* data);
    TypeFileMap CollectTypeUses(const std::string& path, const TypeFileMap& definitions,
                                const std::map<int, VariantData>& variables,
                                const std::map<int, FunctionInfo>& functions);
    std::string FindOtherTypeDefFiles(const std::string& path, const std::string& name, const std::string& file);
    void CheckDuplicateTypeDefs();
    bool IsTypeDefUsed(const std::string& name, const std::string& file);
    void CheckUnusedTypeDefs();
    // The run's per-file results; a path already present keeps its entry.
    void StoreTypeTables(const std::string& path, TypeFileMap definitions, TypeFileMap uses);

    // Project metrics: counted once and kept in the .prj, or loaded when kept.
    void ComputeProjectMetrics();
    void SaveProjectMetrics();
    void LoadProjectMetrics();
    ScopedDefTable<VariantData> CollectProjectGlobals(const std::string& path, ScopedDefTable<VariantData> table,
                                                      const std::vector<VariantData>& variables);
    ScopedDefTable<StructData> CollectProjectStructs(const std::string& path, ScopedDefTable<StructData> table,
                                                     const std::vector<StructData>& structs);
    ScopedDefTable<UnionData> CollectProjectUnions(const std::string& path, ScopedDefTable<UnionData> table,
                                                   const std::vector<UnionData>& unions);
    ScopedDefTable<EnumData> CollectProjectEnums(const std::string& path, ScopedDefTable<EnumData> table,
                                                 const std::vector<EnumData>& enums);
    ScopedDefTable<TypedefData> CollectProjectTypedefs(const std::string& path, ScopedDefTable<TypedefData> table,
                                                       const std::vector<TypedefData>& typedefs);
    // Include name -> record of every project header (kind 4) the file includes.
    std::map<std::string, IncludeData> CollectIncludeFiles(const std::string& path) const;

    // The list split of the abstract's ";" lists: a ";" at position 0 separates nothing.
    static std::vector<std::string> SplitSemicolonText(const std::string& text);
    static std::string GetCalledMemberName(const std::string& text);

    // What the last CheckProject did.
    enum class RunOutcome { NotRun, Checked, Loaded };
    RunOutcome LastRun() const { return lastRun; }
    RunOutcome LastMetricRun() const { return lastMetricRun; }

    // Getters.
    const std::map<int, AbsFileTables>& GetProjectAbstract() const { return abstractMap; }
    const std::map<std::string, int>& GetDefinedFunctions() const { return definedFunctions; }
    ViolationStore GetProjectViolations() const { return violations; }
    ProjectMetricData GetProjectMetrics() const { return metrics; }
    const std::multimap<std::string, TypeDefInfo>& GetTypeDefRegister() const { return typeDefRegister; }
    const std::map<std::string, TypeFileMap>& GetTypeDefTable() const { return typeDefTable; }
    const std::map<std::string, TypeFileMap>& GetTypeUseTable() const { return typeUseTable; }
    const std::string& GetPrjFilePath() const { return prjPath; }
    const std::string& GetAbsFilePath() const { return absPath; }
    int GetFileKind() const { return fileKind; }
    const FileDataCache& DataCache() const { return dataCache; }
    // Test seam: the namespace table of the file being checked.
    void SetNamespaceTable(std::map<int, NamespaceInfo> table) { namespaceTable = std::move(table); }
    // Test seam: the scope table of a file, as a run that loaded its data set keeps it.
    void SetScopeTable(const std::string& path, std::map<std::string, Kind294Data> scopes) {
        dataCache.RememberScopes(path, std::move(scopes));
    }

    // The receiver's side: the current-file text of the oldest message not yet taken.
    std::string TakePostedFileText();

private:
    // Files an entry whose rule id is a stored number (the violations read back from the .prj).
    void KeepProjectViolation(const std::string& path, int sourceLine, int formattedLine, int ruleNumber,
                              const std::string& text);
    void CheckOneFile(int nodeId, const std::string& path);
    void Post(int lParam) { Post(kCheckProgress, lParam); }
    void Post(int wParam, int lParam);
    static bool HoldsElement(CXmlDoc& prj, const std::string& name);
    static bool OpenPrjRoot(CXmlDoc& prj, const std::string& path);
    static void ReplaceRootElement(CXmlDoc& prj, const std::string& name);
    void CollectFileTables(const std::string& path, const CFlowDataLoader& data);
    void CountFileMetrics(const std::string& path, const CFlowDataLoader& data);
    void CountProjectTables();
    CTypeInfo& Types();
    std::string TypeKey(const std::string& text);
    void IndexTypeTables();
    const AbsFileTables* TablesOf(int fileIndex) const;
    std::string PathOfIndex(int fileIndex) const;
    std::string RelativePath(const std::string& path) const;
    void ReportGlobalUse(int fileIndex, const std::string& path, const VariantData& variable,
                         const std::string& space);
    void CheckExternDeclaration(const std::string& path, const VariantData& variable, const std::string& space);
    bool CountsOwnUse(const AbsFileTables& tables, const std::string& name, int functionId, const std::string& space,
                      const std::string& className, const std::vector<std::string>& paramTypes) const;
    // Whether the linker never sees the name: static; in C++ also a member of an unnamed
    // namespace, and a variable of namespace scope that is const and not extern.
    bool HasInternalLinkage(const VariantData& variable, const std::string& space) const;
    // An extern declaration that defines nothing; in C++ "extern const T v = x;" is the
    // definition of v (with external linkage), C keeps its reading of every extern.
    bool DeclaresOnly(const VariantData& variable) const;
    bool HasInternalLinkage(bool isStatic, const std::string& space) const;
    bool CountsOtherUse(const AbsFileTables& tables, const std::string& name, const std::string& space,
                        const std::string& className, const std::vector<std::string>& paramTypes) const;

    static constexpr int kCheckProgress = 100;
    static constexpr int kMetricProgress = 101;

    // Set by the creator.
    std::map<int, std::string> projectFiles;
    const std::string projectFolder;
    const std::string outputFolder;
    const std::string programFolder;
    const int fileKind;
    std::map<std::string, std::string> includeFiles;
    std::string absPath;
    std::string prjPath;

    // Filled by the run.
    std::map<int, AbsFileTables> abstractMap;
    AbstractNameIndex abstractNames;  // made from abstractMap once it is read
    std::map<std::string, int> definedFunctions;
    std::map<int, NamespaceInfo> namespaceTable;
    std::map<std::string, std::string> projectIncludes;
    std::unique_ptr<CTypeInfo> typeModule;
    std::multimap<std::string, TypeDefInfo> typeDefRegister;
    std::map<std::string, TypeFileMap> typeDefTable;
    std::map<std::string, TypeFileMap> typeUseTable;
    // The two tables' entries by TypeKey, in table order; built once the tables are complete.
    struct TypeTableEntry {
        const std::string* path;
        const std::string* text;
        const std::string* file;
    };
    std::unordered_map<std::string, std::vector<TypeTableEntry>> typeDefIndex;
    std::unordered_map<std::string, std::vector<TypeTableEntry>> typeUseIndex;
    bool typeTablesIndexed = false;
    std::map<std::string, ExternGlobalCollection> externGlobals;
    std::map<std::string, ExternFunctionCollection> externFunctions;
    ViolationStore violations;
    FileDataCache dataCache;
    bool abstractRead = false;
    RunOutcome lastRun = RunOutcome::NotRun;
    RunOutcome lastMetricRun = RunOutcome::NotRun;
    ProjectMetricData metrics;
    // The metric run's own tables while it walks the files.
    struct MetricTables {
        std::map<std::string, IncludeData> includes;
        ScopedDefTable<VariantData> globals;
        ScopedDefTable<StructData> structs;
        ScopedDefTable<UnionData> unions;
        ScopedDefTable<EnumData> enums;
        ScopedDefTable<TypedefData> typedefs;
    };
    MetricTables metricTables;
    std::string currentFile;

    Poster poster;
    std::mutex postedMutex;
    std::deque<std::string> postedFileTexts;
};

}  // namespace project
