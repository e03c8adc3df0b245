#include "app/project/loading_run.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <system_error>
#include <utility>

#include "app/project/project_paths.h"
#include "core/paths/aux_path.h"
#include "metrics/anly_sta.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"

namespace project {

namespace {

// Runs a step and adds its duration to a total.
template <typename Step>
auto Timed(double& total, Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    struct AddOnExit {
        double& total;
        std::chrono::steady_clock::time_point start;
        ~AddOnExit() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } add{total, start};
    return step();
}

constexpr int kLoaderFileKind = 100;  // every file is loaded as C, whatever its extension
constexpr int kSaveEvery = 10;
constexpr int kNodeIdBase = 20000;  // a file's node id is its Index plus this

// The decimal value of an Index; one that is not a number, or too large to be a node id,
// counts as 0.
int IndexNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    (void)end;
    if (error != std::errc() || number > std::numeric_limits<int>::max() - kNodeIdBase) {
        return 0;
    }
    return number;
}

}  // namespace

LoadingRun::LoadingRun(std::string programFolder, ReformFunction reform, int includePolicy)
    : programFolder(std::move(programFolder)),
      reform(std::move(reform)),
      includePolicy(includePolicy),
      log(this->programFolder, includePolicy) {}

LoadingRun::~LoadingRun() {
    if (worker.joinable()) {
        worker.join();
    }
}

std::string LoadingRun::Start() {
    if (std::string refusal = ProjectDocuments::RootRefusal(rootFolder); !refusal.empty()) {
        return refusal;
    }
    documents.emplace(programFolder, rootFolder, reparse == 1);
    database.emplace(*documents, sourceFiles, rootFolder);
    for (const auto& [path, number] : sourceFiles) {
        outcomes[path] = FileOutcome{};
    }
    // The dialog first shows the folder opened, or the one file.
    if (!rootFolder.empty()) {
        log.SetInitialCurrentFile(rootFolder);
    } else if (!sourceFiles.empty()) {
        log.SetInitialCurrentFile(sourceFiles.begin()->first);
    }
    worker = std::thread([this] { LoadThreadProc(); });
    return {};
}

void LoadingRun::Finish() {
    if (worker.joinable()) {
        worker.join();
    }
    if (documents) {
        documents->SaveIfModified();
    }
}

void LoadingRun::Post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    const platform::WindowHandle window = platform::FindWindow(platform::kLoadInfoWindow);
    if (window == 0) {
        return;
    }
    log.NotePosted(msg, wParam, lParam, displayPath);
    platform::PostMessage(window, msg, wParam, lParam);
}

void LoadingRun::LoadThreadProc() {
    std::string projectFolder;
    if (!rootFolder.empty()) {
        projectFolder = documents->CreateProjectFolder();
    }
    Post(platform::WM_ANLY_PROGRESS, 6, 0);
    const std::string firstSource = sourceFiles.empty() ? std::string() : sourceFiles.begin()->first;
    if (documents->OpenProjectFile(projectFolder, firstSource)) {
        documents->OpenAbstractFile(projectFolder, firstSource);
        ParseSourceFiles();
    }
    Post(platform::WM_ANLY_DONE, 0, 0);
}

void LoadingRun::ParseSourceFiles() {
    const SourceFileSet files = sourceFiles;
    for (const auto& [source, number] : files) {
        FileOutcome& outcome = outcomes[source];
        displayPath = ProjectRelativePath(source, rootFolder);
        Post(platform::WM_ANLY_PROGRESS, 0, 0);
        const std::string auxBase = GetAuxFilePath(rootFolder, source, programFolder);
        outcome.auxBasePath = auxBase;
        const bool reused = IsReusable(source, auxBase, outcome);
        if (!reused && !ParseOneFile(source, auxBase, outcome)) {
            continue;
        }
        outcome.kind = reused ? FileOutcome::Kind::Reused : FileOutcome::Kind::Parsed;
        Timed(times.load, [&] { LoadFileData(source, auxBase, !reused, outcome); });
        log.ShortenIfLong(filesLoaded);
        Post(platform::WM_ANLY_PROGRESS, 0, reused ? 1 : 2);
        if (!reused && filesLoaded >= maxFileCount) {
            limitReached = true;
            if (confirmLimit) {
                confirmLimit(kLimitMessage);
            }
            return;
        }
    }
    if (!rootFolder.empty()) {
        FileUseTreeStep();
    }
}

// A folder project's file-use tree, after the last file.
void LoadingRun::FileUseTreeStep() {
    ProjectDatabase::FileUseTreeInput tree;
    tree.projectFiles = GetProjectFileTable();
    log.SetProjectFileTable(tree.projectFiles);
    Post(platform::WM_ANLY_PROGRESS, 8, 0);
    tree.programFolder = programFolder;
    // A tree of earlier runs stands only while every file of this run was reused: a file
    // parsed now may be new to the project or call other files than before.
    tree.rebuild = reparse == 1 || filesLoaded > 0;
    tree.progress = [this](int nodeId) { Post(platform::WM_ANLY_PROGRESS, 8, nodeId); };
    Timed(times.tree, [&] { database->BuildFileUseTree(tree); });
    Post(platform::WM_ANLY_PROGRESS, 8, -1);
}

// An earlier run's results serve when reparse is off, the file's .qk exists, the abstract
// names the file, and that .qk is the file's own: a single-file project keeps its files by
// the source's stem, so /y/a.c's results stand where /x/a.c's would.
bool LoadingRun::IsReusable(const std::string& source, const std::string& auxBase, FileOutcome& outcome) {
    if (reparse != 0 || !platform::IsRegularFile(auxBase + ".qk") || !FindWholePath(source)) {
        return false;
    }
    CFlowDataLoader loader;
    loader.LoadFlowFile(auxBase, 0);
    const int unit = GetFileIndex(source, loader.GetFilePathMap());
    outcome.unitNumber = unit;
    return unit > 0;
}

bool LoadingRun::ParseOneFile(const std::string& source, const std::string& auxBase, FileOutcome& outcome) {
    if (!rootFolder.empty()) {
        ProjectDocuments::CreateAuxFolder(auxBase);
    }
    ProjectDocuments::CreateFileAuxHeader(auxBase);
    log.BeginFile(displayPath, auxBase);
    const int result = Timed(times.parse, [&] {
        return reform(source.c_str(), rootFolder.empty() ? nullptr : rootFolder.c_str(), programFolder.c_str(), 1,
                      includePolicy, 0);
    });
    outcome.parseResult = result;
    if (result <= 0) {
        outcome.kind = FileOutcome::Kind::Failed;
        failedFiles.insert(source);
        Post(platform::WM_ANLY_ERROR, 0, 0);
        return false;
    }
    Post(platform::WM_ANLY_PROGRESS, 7, 0);
    Timed(times.metrics, [&] { return ComputeFunMetrics(source, auxBase); });
    Post(platform::WM_ANLY_PROGRESS, 7, 1);
    return true;
}

int LoadingRun::ComputeFunMetrics(const std::string& source, const std::string& auxBase) {
    CFlowDataLoader().ClearFloFile(auxBase);  // pathwork appends this file's flow edges to it
    platform::RemoveFile(auxBase + "_fun.met");
    CAnlySta metrics;
    metrics.SetMaxPathCount(kMaxPathCount);
    return metrics.GetAllFunMetric(rootFolder.c_str(), source.c_str(), programFolder.c_str());
}

void LoadingRun::LoadFileData(const std::string& source, const std::string& auxBase, bool newFile,
                              FileOutcome& outcome) {
    if (!newFile && reparse != 1) {
        return;  // a reused file adds nothing
    }
    ++filesLoaded;
    CFlowDataLoader loader;
    loader.SetAppFolder(programFolder);
    loader.SetSourcePath(source);
    loader.SetAuxBasePath(auxBase);
    loader.SetFileKind(kLoaderFileKind);
    loader.LoadFlowFile(auxBase, 0);
    loader.LoadRetFunFile(auxBase);
    loader.LoadVarFnmFile(auxBase);
    loader.LoadVarFile(auxBase);
    loader.LoadVarUseFile(auxBase);
    loader.LoadFuiFile(auxBase);
    loader.LoadFdeFile(auxBase);
    const int unit = GetFileIndex(source, loader.GetFilePathMap());
    outcome.unitNumber = unit;
    if (unit > 0) {
        FeedDatabase(loader, source, unit);
    }
    if (filesLoaded % kSaveEvery == 0) {
        documents->SaveBoth();
    }
}

// The file's tables go to the file table, the per-file cache and the abstract.
void LoadingRun::FeedDatabase(CFlowDataLoader& loader, const std::string& source, int unitNumber) {
    CurrentFileTables current;
    current.functions = loader.GetFunctionMap();
    current.classes = loader.GetClassMap();
    current.namespaces = loader.GetNamespaceMap();
    current.functionNames = loader.GetFnmListCopy();
    current.declarations = loader.GetFdeMap();
    database->SetCurrentFile(current);
    AbstractInput input;
    input.source = source;
    input.unitNumber = unitNumber;
    input.fileIndex = database->BuildFileTable(source, unitNumber);
    for (const VariantData& variable : loader.GetVariantList()) {
        input.variables.emplace(variable.id, variable);
    }
    input.variableUsers = loader.GetVarUseIndexMap();
    input.functions = std::move(current.functions);
    input.variableUses = loader.GetVarUseMap();
    ProjectDatabase::AddFileScopeUsers(input.variableUses, input.variableUsers);
    ProjectDatabase::AddDeclarationUsersToDefinitions(input.variables, input.variableUsers);
    input.calls = loader.GetFuiMap();
    database->CacheFileTables(source, FileTableData{input.functions, std::move(current.namespaces),
                                                    std::move(current.classes), input.variables,
                                                    input.variableUses, input.calls, std::move(current.declarations)});
    for (auto& [key, call] : ProjectDatabase::BuildInlineFunMap(loader.GetVarUseMap2(), input.functions)) {
        input.calls.emplace(key, std::move(call));
    }
    database->BuildRelations(input);
}

int LoadingRun::GetFileIndex(const std::string& source, const std::map<int, std::string>& fileTable) {
    const std::string wanted = platform::NormalizePath(source);
    for (const auto& [number, path] : fileTable) {
        if (platform::NormalizePath(path) == wanted) {
            return number;
        }
    }
    return -1;
}

bool LoadingRun::FindWholePath(const std::string& path) {
    CXmlDoc& abstract = documents->AbstractDocument();
    abstract.SetCursor(0, 0, 0);
    if (!abstract.SeekElement()) {
        return false;
    }
    abstract.SetCursor(0, abstract.GetCursor().current, 0);
    while (abstract.SeekChildElement()) {
        if (abstract.GetChildAttribute("WholePath") == path) {
            return true;
        }
    }
    return false;
}

std::map<int, std::string> LoadingRun::GetProjectFileTable() {
    std::map<int, std::string> table;
    CXmlDoc& projectFile = documents->ProjectDocument();
    projectFile.SetCursor(0, 0, 0);
    if (!projectFile.SeekElement() || !projectFile.SeekChildElement("FileInfo")) {
        return table;
    }
    projectFile.Descend();  // FileInfo becomes the current element
    while (projectFile.SeekChildElement()) {
        table.emplace(IndexNumber(projectFile.GetChildAttribute("Index")) + kNodeIdBase,
                      projectFile.GetChildAttribute("WholePath"));
    }
    return table;
}

}  // namespace project
