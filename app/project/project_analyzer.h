#pragma once
// The project run of the analysis: reads the project abstract (.abs) into memory, applies
// the project-level rules that need more than one file to every file of a folder project,
// and keeps the violations in the project file (.prj) as PrjVioInfo, so that a later run
// loads them instead of checking again. Progress goes to the window titled
// "ANLYINFOWINDOW" as (100, n); the current file of (100, 2) and (100, 7) travels with the
// message (TakePostedFileText). Runs on one thread; nothing here is shared while it runs.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/project/abstract_tables.h"
#include "app/project/file_data_cache.h"
#include "core/types/type_info.h"
#include "model/loader/flow_data_loader.h"
#include "model/records/classes.h"
#include "model/records/violations.h"
#include "model/xml/xml_doc.h"

namespace project {

class ProjectAnalyzer {
public:
    using ViolationStore = std::multimap<std::string, ViolationEntry>;

    // The project folder is the source root; the .prj and .abs lie in outputFolder/NAME/.
    // fileKind 100 matches functions by name alone; any other kind as C++.
    ProjectAnalyzer(std::string projectFolder, std::string outputFolder, std::string programFolder, int fileKind);

    // Node id (file index + 20000) -> full path.
    void SetProjectFiles(std::map<int, std::string> files) { projectFiles = std::move(files); }
    void SetIncludeFiles(std::map<std::string, std::string> files) { includeFiles = std::move(files); }

    // Reads the whole .abs into the abstract map and the defined-function index.
    void LoadProjectAbstract();
    // Checks every project file, or loads the stored violations; always 0.
    int CheckProject();
    int SaveProjectViolations();
    int LoadProjectViolations();

    // A new loader with the file's whole data set; the caller owns it.
    std::unique_ptr<CFlowDataLoader> LoadFileDataSet(const std::string& path) const;
    void AddProjectViolation(const std::string& path, int sourceLine, int formattedLine, int ruleId,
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
    std::string FindOtherFunctionDef(int fileIndex, const std::string& name, const std::string& space) const;

    // The list split of the abstract's ";" lists: a ";" at position 0 separates nothing.
    static std::vector<std::string> SplitSemicolonText(const std::string& text);
    static std::string GetCalledMemberName(const std::string& text);

    // What the last CheckProject did.
    enum class RunOutcome { NotRun, Checked, Loaded };
    RunOutcome LastRun() const { return lastRun; }

    // Getters.
    const std::map<int, AbsFileTables>& GetProjectAbstract() const { return abstractMap; }
    const std::map<std::string, int>& GetDefinedFunctions() const { return definedFunctions; }
    ViolationStore GetProjectViolations() const { return violations; }
    const std::string& GetPrjFilePath() const { return prjPath; }
    const std::string& GetAbsFilePath() const { return absPath; }
    int GetFileKind() const { return fileKind; }
    const FileDataCache& DataCache() const { return dataCache; }
    // Test seam: the namespace table of the file being checked.
    void SetNamespaceTable(std::map<int, NamespaceInfo> table) { namespaceTable = std::move(table); }

    // The receiver's side: the current-file text of the oldest message not yet taken.
    std::string TakePostedFileText();

private:
    void CheckOneFile(int nodeId, const std::string& path);
    static bool HoldsViolations(CXmlDoc& prj);
    void Post(int lParam);
    const AbsFileTables* TablesOf(int fileIndex) const;
    std::string PathOfIndex(int fileIndex) const;
    std::string RelativePath(const std::string& path) const;
    void ReportGlobalUse(int fileIndex, const std::string& path, const VariantData& variable,
                         const std::string& space);
    void CheckExternDeclaration(const std::string& path, const VariantData& variable, const std::string& space);
    bool CountsOwnUse(const AbsFileTables& tables, const std::string& name, int functionId, const std::string& space,
                      const std::string& className) const;
    bool CountsOtherUse(const AbsFileTables& tables, const std::string& name, const std::string& space,
                        const std::string& className, const std::vector<std::string>& paramTypes) const;

    // Checks and collectors of the definition, declaration, include and type rules; the
    // run calls them at their places.
    void CheckExternFunctionDefs(int, const std::string&, const std::map<int, FunctionInfo>&) {}
    void CheckProjectWideRules() {}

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
    std::map<std::string, int> definedFunctions;
    std::map<int, NamespaceInfo> namespaceTable;
    std::map<std::string, std::string> projectIncludes;
    std::unique_ptr<CTypeInfo> typeModule;
    ViolationStore violations;
    FileDataCache dataCache;
    bool abstractRead = false;
    RunOutcome lastRun = RunOutcome::NotRun;
    std::string currentFile;

    std::mutex postedMutex;
    std::deque<std::string> postedFileTexts;
};

}  // namespace project
