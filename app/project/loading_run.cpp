#include "app/project/loading_run.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "app/project/load_failure.h"
#include "app/project/load_settings.h"
#include "app/project/project_paths.h"
#include "core/paths/aux_path.h"
#include "core/paths/file_kind.h"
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

constexpr int kLoaderFileKind = FILE_KIND_C;  // every file is loaded as C, whatever its extension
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

// The outermost folder on the way to folder that does not exist yet; empty when it exists.
std::string FirstMissingFolder(const std::string& folder) {
    std::string missing;
    for (std::string at = folder; !at.empty() && !platform::IsDirectory(at); at = platform::ParentFolder(at)) {
        missing = at;
        if (platform::ParentFolder(at) == at) {
            break;
        }
    }
    return missing;
}

// Removes folder and its parents up to and including last, each only while it is empty.
void RemoveEmptyFoldersUpTo(const std::string& folder, const std::string& last) {
    for (std::string at = folder;; at = platform::ParentFolder(at)) {
        std::error_code error;
        if (!std::filesystem::is_empty(at, error) || error || !std::filesystem::remove(at, error)) {
            return;
        }
        if (at == last || at.size() <= last.size()) {
            return;
        }
    }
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
    projectLock.Release();
}

std::string LoadingRun::Start() {
    if (std::string refusal = ProjectDocuments::RootRefusal(rootFolder); !refusal.empty()) {
        return refusal;
    }
    if (rootFolder.empty() && sourceFiles.size() == 1) {
        if (std::string refusal = SingleFileRefusal(platform::FileName(sourceFiles.begin()->first)); !refusal.empty()) {
            return refusal;
        }
    }
    documents.emplace(programFolder, rootFolder, reparse == 1);
    documents->SetSaveObserver(saveObserver);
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
    worker = platform::WorkerThread([this] { LoadThreadProc(); }, workerStackSize);
    return {};
}

void LoadingRun::Finish() {
    if (worker.joinable()) {
        worker.join();
    }
    if (documents) {
        documents->SaveIfModified();
    }
    projectLock.Release();
}

void LoadingRun::Post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam, const std::string& failureReason) {
    const platform::WindowHandle window = platform::FindWindow(platform::kLoadInfoWindow);
    if (window == 0) {
        return;
    }
    log.NotePosted(msg, wParam, lParam, displayPath, failureReason);
    platform::PostMessage(window, msg, wParam, lParam);
}

void LoadingRun::LoadThreadProc() {
    std::string projectFolder;
    if (!rootFolder.empty()) {
        projectFolder = documents->CreateProjectFolder();
    }
    Post(platform::WM_ANLY_PROGRESS, 6, 0);
    LockProject(projectFolder);
    const std::string firstSource = sourceFiles.empty() ? std::string() : sourceFiles.begin()->first;
    if (documents->OpenProjectFile(projectFolder, firstSource)) {
        documents->OpenAbstractFile(projectFolder, firstSource);
        ParseSourceFiles();
    }
    Post(platform::WM_ANLY_DONE, 0, 0);
}

void LoadingRun::ParseSourceFiles() {
    TakeOutStaleFiles();
    listedInProject = database->ProjectFilePaths();
    listedInAbstract = database->AbstractFilePaths();
    const SourceFileSet files = sourceFiles;
    int place = 0;
    for (const auto& [source, number] : files) {
        if (stopRequested.load()) {
            StopBetweenFiles();
            return;
        }
        FileOutcome& outcome = outcomes[source];
        displayPath = ProjectRelativePath(source, rootFolder);
        if (fileStarted) {
            fileStarted(++place, static_cast<int>(files.size()), displayPath);
        }
        Post(platform::WM_ANLY_PROGRESS, 0, 0);
        const std::string auxBase = GetAuxFilePath(rootFolder, source, programFolder);
        outcome.auxBasePath = auxBase;
        const EarlierResults earlier = FindEarlierResults(source, auxBase, outcome);
        const bool reused = earlier != EarlierResults::None;
        if (!reused && !ParseOneFile(source, auxBase, outcome)) {
            continue;
        }
        outcome.kind = !reused                               ? FileOutcome::Kind::Parsed
                       : earlier == EarlierResults::Unlisted ? FileOutcome::Kind::Reentered
                                                             : FileOutcome::Kind::Reused;
        const bool entersDatabase = outcome.kind != FileOutcome::Kind::Reused;
        if (entersDatabase) NoteProjectChanged();
        Timed(times.load, [&] { LoadFileData(source, auxBase, entersDatabase, outcome); });
        log.ShortenIfLong(filesLoaded);
        Post(platform::WM_ANLY_PROGRESS, 0, reused ? 1 : 2);
        if (!reused && ++filesParsed >= maxFileCount) {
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

// A stop keeps what the documents hold so far but leaves the project incomplete: the stored
// file-use tree and project results no longer describe the files, so the next run computes
// them again.
void LoadingRun::StopBetweenFiles() {
    stopped = true;
    database->DropStoredResults();
}

// A folder project's file-use tree, after the last file.
void LoadingRun::FileUseTreeStep() {
    ProjectDatabase::FileUseTreeInput tree;
    tree.projectFiles = GetProjectFileTable();
    log.SetProjectFileTable(tree.projectFiles);
    Post(platform::WM_ANLY_PROGRESS, 8, 0);
    tree.programFolder = programFolder;
    // A tree of earlier runs stands only while this run changed nothing: a file parsed now
    // may be new to the project or call other files than before.
    tree.rebuild = reparse == 1 || projectChanged;
    tree.markComplete = ListsEveryLoadedFile(tree.projectFiles);
    tree.progress = [this](int nodeId) { Post(platform::WM_ANLY_PROGRESS, 8, nodeId); };
    Timed(times.tree, [&] { database->BuildFileUseTree(tree); });
    Post(platform::WM_ANLY_PROGRESS, 8, -1);
}

// The lock beside the .prj; without a project folder (a single-file project) there is none.
void LoadingRun::LockProject(const std::string& projectFolder) {
    const std::string name = GetProjectName(projectFolder);
    if (projectFolder.empty() || name.empty()) return;
    projectLock.Acquire(platform::JoinPath(projectFolder, name + ".lock"));
}

// A folder project's documents list no file that is not among this run's sources.
void LoadingRun::TakeOutStaleFiles() {
    if (rootFolder.empty()) return;
    std::set<std::string> stale;
    for (const std::set<std::string>& listed : {database->ProjectFilePaths(), database->AbstractFilePaths()}) {
        for (const std::string& path : listed) {
            if (sourceFiles.count(path) == 0) stale.insert(path);
        }
    }
    if (stale.empty()) return;
    NoteProjectChanged();
    database->RemoveFiles(stale);
    removedFiles.insert(stale.begin(), stale.end());
}

// The first change of the run drops the stored results, before any save can write them
// next to the changed files.
void LoadingRun::NoteProjectChanged() {
    if (projectChanged) return;
    projectChanged = true;
    database->DropStoredResults();
}

// Every file whose data is in the project (parsed, reused or entered again with a unit
// file number) has its File in the project file table.
bool LoadingRun::ListsEveryLoadedFile(const std::map<int, std::string>& projectFiles) const {
    std::set<std::string> listed;
    for (const auto& [nodeId, path] : projectFiles) listed.insert(path);
    for (const auto& [source, outcome] : outcomes) {
        const bool loaded = outcome.kind == FileOutcome::Kind::Parsed || outcome.kind == FileOutcome::Kind::Reused ||
                            outcome.kind == FileOutcome::Kind::Reentered;
        if (loaded && outcome.unitNumber.value_or(0) > 0 && listed.count(source) == 0) return false;
    }
    return true;
}

// An earlier run's results serve when reparse is off, the file's .qk exists, a project
// document names the file, and that .qk is the file's own: a single-file project keeps its
// files by the source's stem, so /y/a.c's results stand where /x/a.c's would. They are
// Listed when both documents name the file; when one of them does not (it was damaged and
// set aside, or lost) the file has to enter the documents again.
LoadingRun::EarlierResults LoadingRun::FindEarlierResults(const std::string& source, const std::string& auxBase,
                                                          FileOutcome& outcome) {
    const bool inProject = listedInProject.count(source) != 0;
    const bool inAbstract = listedInAbstract.count(source) != 0;
    if (reparse != 0 || !platform::IsRegularFile(auxBase + ".qk") || (!inProject && !inAbstract)) {
        return EarlierResults::None;
    }
    CFlowDataLoader loader;
    loader.LoadFlowFile(auxBase, 0);
    const int unit = GetFileIndex(source, loader.GetFilePathMap());
    outcome.unitNumber = unit;
    if (unit <= 0) return EarlierResults::None;
    return inProject && inAbstract ? EarlierResults::Listed : EarlierResults::Unlisted;
}

bool LoadingRun::ParseOneFile(const std::string& source, const std::string& auxBase, FileOutcome& outcome) {
    // A binary file is no source: srcparse would read it as text and take it for parsed.
    if (std::string refusal = UnparsableReason(source); !refusal.empty()) {
        outcome.failureReason = std::move(refusal);
        MarkFailed(source, outcome);
        return false;
    }
    const std::string firstMadeFolder = FirstMissingFolder(platform::ParentFolder(auxBase));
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
        FailFile(source, auxBase, firstMadeFolder, outcome);
        return false;
    }
    Post(platform::WM_ANLY_PROGRESS, 7, 0);
    Timed(times.metrics, [&] { return ComputeFunMetrics(source, auxBase); });
    Post(platform::WM_ANLY_PROGRESS, 7, 1);
    return true;
}

// srcparse removes what it wrote for a failed source; the run removes what it made for it:
// the include header and the folders it made for the source's files.
void LoadingRun::FailFile(const std::string& source, const std::string& auxBase, const std::string& firstMadeFolder,
                          FileOutcome& outcome) {
    outcome.failureReason = LoadFailureReason(source, ReadLoadSettings(programFolder).lineLimit, log.LiveFileErrors());
    platform::RemoveFile(auxBase + "_file_aux_incl.h");
    if (!firstMadeFolder.empty()) {
        RemoveEmptyFoldersUpTo(platform::ParentFolder(auxBase), firstMadeFolder);
    }
    MarkFailed(source, outcome);
}

void LoadingRun::MarkFailed(const std::string& source, FileOutcome& outcome) {
    outcome.kind = FileOutcome::Kind::Failed;
    failedFiles.insert(source);
    // A project loaded afresh would not list it: its earlier data leaves the documents.
    if (listedInProject.count(source) != 0 || listedInAbstract.count(source) != 0) {
        NoteProjectChanged();
        database->RemoveFiles({source});
        removedFiles.insert(source);
    }
    Post(platform::WM_ANLY_ERROR, 0, 0, outcome.failureReason);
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
        FeedDatabase(loader, source, GetFileNumbers(source, loader.GetFilePathMap()));
    }
    // Each save writes both documents whole, so a save every tenth file would cost the
    // square of the project's size; the gap doubles after each save instead (the 10th,
    // 20th, 40th ... file), which keeps all saves within twice the cost of the last one.
    // The end of the run, a stop included, saves them as well.
    if (filesLoaded == nextSaveAt) {
        documents->SaveBoth();
        nextSaveAt *= 2;
    }
}

// The file's tables go to the file table, the per-file cache and the abstract.
void LoadingRun::FeedDatabase(CFlowDataLoader& loader, const std::string& source,
                              const std::set<int>& unitNumbers) {
    CurrentFileTables current;
    current.functions = loader.GetFunctionMap();
    current.classes = loader.GetClassMap();
    current.namespaces = loader.GetNamespaceMap();
    current.functionNames = loader.GetFnmListCopy();
    current.declarations = loader.GetFdeMap();
    database->SetCurrentFile(current);
    AbstractInput input;
    input.source = source;
    input.unitNumbers = unitNumbers;
    input.fileIndex = database->BuildFileTable(source, unitNumbers);
    for (const VariantData& variable : loader.GetVariantList()) {
        input.variables.emplace(variable.id, variable);
    }
    input.variableUsers = loader.GetVarUseIndexMap();
    input.functions = std::move(current.functions);
    input.variableUses = loader.GetVarUseMap();
    ProjectDatabase::AddFileScopeUsers(input.variableUses, input.variableUsers);
    ProjectDatabase::AddBlockExterns(loader.GetVariantMap(), input.variableUses, input.variables, input.variableUsers);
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
    const std::set<int> numbers = GetFileNumbers(source, fileTable);
    return numbers.empty() ? -1 : *numbers.begin();
}

std::set<int> LoadingRun::GetFileNumbers(const std::string& source, const std::map<int, std::string>& fileTable) {
    const std::string wanted = platform::NormalizePath(source);
    std::set<int> numbers;
    for (const auto& [number, path] : fileTable) {
        if (platform::NormalizePath(path) == wanted) numbers.insert(number);
    }
    return numbers;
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
