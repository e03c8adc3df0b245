// The project check run: per project file its data set, the per-file checks in their order
// and the progress messages; then the project-wide checks and the saved store. A .prj that
// already holds PrjVioInfo is loaded instead.
#include "app/project/database_lookups.h"
#include "app/project/project_analyzer.h"
#include "app/project/project_paths.h"
#include "app/project/project_violation_entry.h"
#include "core/paths/file_kind.h"
#include "model/xml/xml_doc.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"

namespace project {

// The member initializers read this->projectFolder and its siblings because the parameters of the
// same names have already been moved from. This relies on the class declaring the folder members
// before absPath, prjPath and dataCache, since members are initialized in declaration order.
ProjectAnalyzer::ProjectAnalyzer(std::string projectFolder, std::string outputFolder, std::string programFolder,
                                 int fileKind)
    : projectFolder(std::move(projectFolder)),
      outputFolder(std::move(outputFolder)),
      programFolder(std::move(programFolder)),
      fileKind(fileKind),
      absPath(project::GetAbsFilePath(this->projectFolder, this->outputFolder)),
      prjPath(project::GetPrjFilePath(this->projectFolder, this->outputFolder)),
      dataCache(this->projectFolder, this->outputFolder, this->programFolder) {}

// Returns 0 on every path, so callers learn the outcome from LastRun(). It is reset first, so each
// early return leaves NotRun.
int ProjectAnalyzer::CheckProject() {
    lastRun = RunOutcome::NotRun;
    if (prjPath.empty()) return 0;
    CXmlDoc prj;
    prj.LoadFromFile(prjPath);
    prj.SetCursor(0, 0, 0);
    if (!prj.SeekElement()) return 0;
    // Stored violations take precedence: nothing is checked again while the .prj holds this
    // element, even if the sources have changed since.
    if (HoldsElement(prj, "PrjVioInfo")) {
        LoadProjectViolations();
        lastRun = RunOutcome::Loaded;
        return 0;
    }
    // Without the abstract every file would look unused, and that result would be stored.
    if (!abstractRead) return 0;
    // This loop must finish before the checks below, because they compare tables that CheckOneFile
    // fills one file at a time.
    for (const auto& [nodeId, path] : projectFiles) CheckOneFile(nodeId, path);
    Post(8);
    CheckExternDeclaredGlobals(externGlobals);
    Post(9);
    CheckExternFunctionDecls(externFunctions);
    Post(10);
    CheckUnusedIncludes(projectIncludes);
    Post(11);
    CheckDuplicateTypeDefs();
    Post(12);
    CheckUnusedTypeDefs();
    Post(13);
    SaveProjectViolations();
    // Cleared only after the last check, since recording a violation may still look up a source
    // line in the cache.
    dataCache.Clear();
    lastRun = RunOutcome::Checked;
    return 0;
}

// The root is current.
bool ProjectAnalyzer::HoldsElement(CXmlDoc& prj, const std::string& name) {
    // Moves the cursor through the root's children and leaves it on the match, or past the last
    // child when there is none.
    while (prj.SeekChildElement()) {
        if (prj.GetChildName() == name) return true;
    }
    return false;
}

void ProjectAnalyzer::CheckOneFile(int nodeId, const std::string& path) {
    // Abstract tables are keyed by file index: node id 20003 becomes 3, while an id not above the
    // base is taken as the index itself.
    const int fileIndex = nodeId > kFileNodeIdBase ? nodeId - kFileNodeIdBase : nodeId;
    const std::unique_ptr<CFlowDataLoader> data = LoadFileDataSet(path);
    if (!data) return;
    currentFile = path;
    Post(2);
    // Replaced for each file, so GetNamespaceWholeName answers only for the file being checked. It
    // has to be set before the checks that resolve namespace ids.
    namespaceTable = data->GetNamespaceMap();
    dataCache.RememberScopes(path, data->GetKind294Map());
    const std::vector<VariantData> variables = data->GetVariantList();
    const std::map<int, FunctionInfo> functions = data->GetFunctionMap();
    CheckExternGlobals(fileIndex, path, variables);
    Post(3);
    CheckExternFunctions(fileIndex, path, functions);
    Post(4);
    CheckFunctionNames(fileIndex, path, functions);
    Post(5);
    CheckExternFunctionDefs(fileIndex, path, functions);
    Post(6);
    // With the flag set, message 7 is skipped too, so the receiver cannot count on seeing it for
    // each file.
    if (!data->GetKind11Flag()) {
        CheckFileUsed(fileIndex, path, variables);
        Post(7);
    }
    CollectFileTables(path, *data);
}

// What the checks that span the project need of this file.
void ProjectAnalyzer::CollectFileTables(const std::string& path, const CFlowDataLoader& data) {
    externGlobals[path] = CollectExternGlobals(path, data.GetVariantList(), data.GetKind294Map());
    externFunctions[path] = CollectExternFunctionDecls(path, data.GetFdeMap(), &data);
    // Keyed by the included path rather than the include name, so a header that several files
    // include is held once.
    for (const auto& [name, included] : data.GetIncludeNameMap()) projectIncludes.emplace(included, included);
    TypeFileMap definitions = CollectTypeDefs(path, &data);
    // Reads the definitions just collected, so it must come before they are moved into the store.
    TypeFileMap uses = CollectTypeUses(path, definitions, &data);
    StoreTypeTables(path, std::move(definitions), std::move(uses));
}

std::unique_ptr<CFlowDataLoader> ProjectAnalyzer::LoadFileDataSet(const std::string& path) const {
    auto loader = std::make_unique<CFlowDataLoader>();
    const std::string auxBase = dataCache.AuxBaseOf(path);
    loader->SetFileKind(FileKindOfPath(path));
    loader->SetAppFolder(programFolder);
    loader->SetSourcePath(path);
    loader->LoadAll(auxBase);
    loader->LoadLinFile(auxBase);
    // The include-name table comes from the .inc, which the whole load does not read.
    loader->LoadIncFile(auxBase);
    return loader;
}

void ProjectAnalyzer::AddProjectViolation(const std::string& path, int sourceLine, int formattedLine,
                                          rules::RuleId rule, const std::string& text) {
    KeepProjectViolation(path, sourceLine, formattedLine, rule.Number(), text);
}

void ProjectAnalyzer::KeepProjectViolation(const std::string& path, int sourceLine, int formattedLine,
                                           int ruleNumber, const std::string& text) {
    if (sourceLine == 0 && formattedLine > 0) sourceLine = dataCache.SourceLine(path, formattedLine);
    violations.emplace(path, StoredProjectViolation(path, sourceLine, formattedLine, ruleNumber, text));
}

std::string ProjectAnalyzer::GetScopeNameAtLine(const std::string& path, int line) {
    // The first scope in table order that contains the line wins, even if a later one lies inside
    // it. A line outside every scope belongs to the file itself, hence the path as fallback.
    for (const auto& [name, scope] : dataCache.Scopes(path)) {
        if (scope.Contains(line)) return name;
    }
    return path;
}

std::string ProjectAnalyzer::GetNamespaceWholeName(int namespaceId) const {
    // The search starts at the entry keyed by the id and goes on to later keys if that record
    // carries another id. A missing key gives an empty name at once.
    for (auto it = namespaceTable.find(namespaceId); it != namespaceTable.end(); ++it) {
        if (it->second.namespaceId == namespaceId) return it->second.wholeName;
    }
    return {};
}

// Noted before it is posted, so the receiver takes the text that was current then.
void ProjectAnalyzer::Post(int wParam, int lParam) {
    if (poster) {
        poster(wParam, lParam, currentFile);
        return;
    }
    const platform::WindowHandle window = platform::FindWindow(platform::kAnlyInfoWindow);
    // Without a window no text is queued; otherwise it would be left over and handed out for a
    // later message.
    if (window == 0) return;
    {
        // Each posted message adds one text, so texts and messages stay paired only if the
        // receiver takes one per message. The lock covers just the queue and is released before
        // posting.
        std::lock_guard<std::mutex> lock(postedMutex);
        postedFileTexts.push_back(currentFile);
    }
    platform::PostMessage(window, platform::WM_ANLY_PROGRESS, wParam, lParam);
}

std::string ProjectAnalyzer::TakePostedFileText() {
    std::lock_guard<std::mutex> lock(postedMutex);
    if (postedFileTexts.empty()) return {};
    std::string text = std::move(postedFileTexts.front());
    postedFileTexts.pop_front();
    return text;
}

const AbsFileTables* ProjectAnalyzer::TablesOf(int fileIndex) const {
    // The pointer refers into abstractMap and is valid only while that entry stays; null means the
    // index has no tables.
    const auto found = abstractMap.find(fileIndex);
    return found == abstractMap.end() ? nullptr : &found->second;
}

std::string ProjectAnalyzer::PathOfIndex(int fileIndex) const {
    // Tested before the base is added, so the sum is formed only for indexes within the limit.
    // Index 3 looks up node id 20003, and an unknown file gives an empty path.
    if (fileIndex > kLargestNodeFileIndex) return {};
    const auto found = projectFiles.find(fileIndex + kFileNodeIdBase);
    return found == projectFiles.end() ? std::string() : found->second;
}

std::string ProjectAnalyzer::RelativePath(const std::string& path) const {
    return platform::GetRelativePath(path, projectFolder);
}

}  // namespace project
