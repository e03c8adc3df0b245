#pragma once
// One loading run: a worker thread parses the project's sources one by one through
// srcparse, has metrikon write each parsed file's _fun.met, and feeds each parsed file into
// the project documents. It reports to the window titled "LOADINFOWINDOW" through the
// platform layer (posted messages; srcparse sends its own while the worker waits) and ends
// by posting WM_ANLY_DONE, whose receiver calls Finish.
//
// The documents stay true to the folder: a file that either document lacks enters both
// again (from its intermediate files when they are whole, else parsed), a file no longer
// among the sources leaves both, and once a run changes the set of files or their data
// it drops what the .prj keeps for one set of files (file-use tree, project violations and
// metrics), so that the next project run computes them afresh. A folder project's run
// holds a lock beside its .prj from the opening of the documents to their last save; a
// second run of the same project waits for it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/project/load_log.h"
#include "app/project/project_database.h"
#include "app/project/project_documents.h"
#include "app/project/source_files.h"
#include "platform/file_lock.h"
#include "platform/thread_stack.h"

class CFlowDataLoader;

namespace project {

// srcparse's ReformSrcFile: source, root (null for a single file), program folder, mode,
// missing-include policy, an unused int. Above 0 when the file was parsed.
using ReformFunction = std::function<int(const char*, const char*, const char*, int, int, int)>;
// Shows the message at the file-count limit; the worker waits until it returns.
using LimitConfirmation = std::function<void(const std::string& text)>;
// Told on the worker before each source: its place in the run (from 1), the number of
// sources and its display path.
using FileStarted = std::function<void(int place, int total, const std::string& displayPath)>;

// What the run did with one source file.
struct FileOutcome {
    // Reentered: an earlier run's intermediate files serve, but a project document lacked
    // the file, so its data entered the documents again without a parse.
    enum class Kind { Skipped, Parsed, Reused, Reentered, Failed };
    Kind kind = Kind::Skipped;
    std::optional<int> parseResult;  // ReformSrcFile's result when it was called
    std::optional<int> unitNumber;   // the unit file number when it was looked up
    std::string auxBasePath;
    std::string failureReason;       // Failed: why, in words (load_failure.h)
};

// Where a run's time went, in seconds (for benchmarks and the probe).
struct StepTimes {
    double parse = 0;    // ReformSrcFile
    double metrics = 0;  // _fun.met
    double load = 0;     // the load step with the database builders
    double tree = 0;     // the file-use tree
};

class LoadingRun {
public:
    static constexpr int kDefaultMaxFileCount = 100;
    static constexpr int kMaxPathCount = 3000;
    static constexpr const char* kLimitMessage =
        "本次运行解析的文件个数已经达到设置的最大文件个数,系统将停止解析剩余文件！\r\n"
        "如需继续解析，请关闭当前应用后重新启动本漏扫工具！";

    LoadingRun(std::string programFolder, ReformFunction reform, int includePolicy);
    // Waits for the worker.
    ~LoadingRun();
    LoadingRun(const LoadingRun&) = delete;
    LoadingRun& operator=(const LoadingRun&) = delete;

    void SetOpenPath(const std::string& rootFolder) { this->rootFolder = rootFolder; }
    void SetSourceFiles(const SourceFileSet& files) { sourceFiles = files; }
    void SetMaxFileCount(int count) { maxFileCount = count; }
    void SetReparse(int flag) { reparse = flag; }
    void SetLimitConfirmation(LimitConfirmation confirm) { confirmLimit = std::move(confirm); }
    // Test seam: told before each document's new text replaces the old one on disk.
    void SetSaveObserver(SaveObserver observer) { saveObserver = std::move(observer); }
    void SetFileStarted(FileStarted started) { fileStarted = std::move(started); }
    // The stack the worker is given (platform::kWorkerStackSize unless set): a source too
    // deep for it fails alone, named, and the run goes on.
    void SetWorkerStackSize(std::size_t bytes) { workerStackSize = bytes; }

    // What the dialog shows; its Handle is the receiver's handler.
    LoadLog& Log() { return log; }

    // Asks the worker to stop: it ends before the next source (never inside one), without
    // the file-use tree, and the documents keep the files loaded so far. Any thread.
    void RequestStop() { stopRequested.store(true); }
    // True when the run ended early because of RequestStop.
    bool Stopped() const { return stopped; }

    // Starts the worker; empty on success, else why the run cannot start (nothing is written).
    std::string Start();
    // The end step: waits for the worker and saves the documents a builder changed.
    void Finish();

    // Results, read after Finish.
    const std::map<std::string, FileOutcome>& Outcomes() const { return outcomes; }
    const std::set<std::string>& GetFailedFiles() const { return failedFiles; }
    // Files the documents listed that are no longer among the sources, or failed now:
    // taken out of both documents.
    const std::set<std::string>& RemovedFiles() const { return removedFiles; }
    // True when the run changed the set of files or their data, and so dropped the stored
    // project results.
    bool ProjectChanged() const { return projectChanged; }
    std::string GetProjectFilePath() const { return documents ? documents->ProjectFilePath() : std::string(); }
    // Made by Start.
    const std::optional<ProjectDocuments>& Documents() const { return documents; }
    // The builders of the project database and their tables.
    const std::optional<ProjectDatabase>& Database() const { return database; }
    bool LimitReached() const { return limitReached; }
    int FilesLoaded() const { return filesLoaded; }
    const StepTimes& Times() const { return times; }

    // The unit file number of source in its translation unit's file table: the first number
    // whose path is the source's full path (both normalised); -1 when none is.
    static int GetFileIndex(const std::string& source, const std::map<int, std::string>& fileTable);
    // Every such number: a source that includes itself has one per reading of its text.
    static std::set<int> GetFileNumbers(const std::string& source, const std::map<int, std::string>& fileTable);
    // True when a direct child of the abstract document's root has WholePath == path (exact).
    bool FindWholePath(const std::string& path);
    // Node id (Index + 20000) to WholePath of every File below the .prj's FileInfo.
    std::map<int, std::string> GetProjectFileTable();

private:
    void LoadThreadProc();
    void ParseSourceFiles();
    void FileUseTreeStep();
    void StopBetweenFiles();
    void LockProject(const std::string& projectFolder);
    void TakeOutStaleFiles();
    void NoteProjectChanged();
    bool ListsEveryLoadedFile(const std::map<int, std::string>& projectFiles) const;
    // What an earlier run left for the file: nothing usable, results both documents list,
    // or results that a document lacks.
    enum class EarlierResults { None, Listed, Unlisted };
    EarlierResults FindEarlierResults(const std::string& source, const std::string& auxBase, FileOutcome& outcome);
    bool ParseOneFile(const std::string& source, const std::string& auxBase, FileOutcome& outcome);
    void FailFile(const std::string& source, const std::string& auxBase, const std::string& firstMadeFolder,
                  FileOutcome& outcome);
    void MarkFailed(const std::string& source, FileOutcome& outcome);
    int ComputeFunMetrics(const std::string& source, const std::string& auxBase);
    void LoadFileData(const std::string& source, const std::string& auxBase, bool newFile, FileOutcome& outcome);
    void FeedDatabase(CFlowDataLoader& loader, const std::string& source, const std::set<int>& unitNumbers);
    void Post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam, const std::string& failureReason = {});

    const std::string programFolder;
    const ReformFunction reform;
    const int includePolicy;
    std::string rootFolder;
    SourceFileSet sourceFiles;
    int maxFileCount = kDefaultMaxFileCount;
    int reparse = 0;
    LimitConfirmation confirmLimit;
    SaveObserver saveObserver;
    FileStarted fileStarted;

    LoadLog log;
    std::optional<ProjectDocuments> documents;
    std::optional<ProjectDatabase> database;
    std::string displayPath;
    int filesLoaded = 0;
    std::int64_t nextSaveAt = 10;  // the count of loaded files at which the documents are saved next
    int filesParsed = 0;  // the file-count limit counts these alone
    StepTimes times;
    bool limitReached = false;
    std::atomic<bool> stopRequested{false};
    bool stopped = false;
    std::set<std::string> failedFiles;
    std::set<std::string> removedFiles;
    // The paths each document listed when the parse loop began.
    std::set<std::string> listedInProject;
    std::set<std::string> listedInAbstract;
    bool projectChanged = false;
    platform::FileLock projectLock;
    std::map<std::string, FileOutcome> outcomes;
    std::size_t workerStackSize = platform::kWorkerStackSize;
    platform::WorkerThread worker;
};

}  // namespace project
