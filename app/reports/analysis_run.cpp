/*
 * Runs one analysis on a worker thread and reports it as messages to the window that Start looks
 * up. Start settles what the worker reads; Work then chooses the call tree, the whole project or
 * one source file. A file run loads its data set and goes through the table of report steps, while
 * a project run calls its three operations in turn. Stop requests are checked between steps, and
 * after one PostDone sends nothing.
 */
#include "app/reports/analysis_run.h"

#include "app/reports/evaluation_report.h"
#include "app/reports/maintainability_report.h"
#include "app/reports/metric_step.h"
#include "app/reports/project_operations.h"
#include "app/reports/readability_report.h"
#include "app/reports/rule_check_step.h"
#include "app/reports/testability_report.h"

#include "platform/messages.h"
#include "platform/paths.h"

namespace reports {

namespace {

// Progress sub-states of the report steps 0 to 5.
constexpr std::intptr_t kStepStart = 2;
constexpr std::intptr_t kStepEnd = 0;
// The progress code of the report steps as a whole: sub-state 0 when they all ran,
// kStepsFailed when a step whose failure ends the run failed.
constexpr std::uintptr_t kAllStepsProgress = 6;
constexpr std::intptr_t kStepsFailed = 1;

// Sent with WM_ANLY_DONE, so this 5 does not clash with progress code 5.
constexpr std::uintptr_t kFileRunDone = 5;
constexpr std::uintptr_t kProjectRunDone = 102;

// An empty slot counts as success (1), so its start and end messages are still posted.
int RunSlot(const AnalysisRun::Step& step, AnalysisRun& run) { return step ? step(run) : 1; }

void RunSlot(const AnalysisRun::ProjectOperation& operation, AnalysisRun& run) {
    if (operation) operation(run);
}

}  // namespace

AnalysisRun::AnalysisRun() {
// Each row of the included table expands to one assignment of its writer to its slot; the other
// columns play no part here.
#define KELVO_REPORT_STEP(slot, progress, on, report, onFailure, writer) steps.slot = writer;
#include "app/reports/report_step_table.inc"
#undef KELVO_REPORT_STEP
    projectOperations = MakeProjectOperations();
}

AnalysisRun::~AnalysisRun() {
    // The worker uses this object, so it must have ended before the members go; asking first lets
    // it end early.
    RequestStop();
    Wait();
}

void AnalysisRun::Start() {
    if (started) return;
    started = true;
    window = platform::FindWindow(platform::kAnlyInfoWindow);
    resolvedSwitches = switches ? *switches : ReadStepSwitches(folders.programFolder);
    if (currentFile.empty()) currentFile = sourceFile;
    if (log) log->BeginRun(sourceFile, currentFile);
    SetProjectFilePaths();
    // Comes last, because the worker reads the fields set above without a lock. workerEnded is set
    // after Work returns, even when no done message was sent.
    worker = platform::WorkerThread([this] {
        Work();
        workerEnded = true;
    });
}

void AnalysisRun::Wait() {
    if (worker.joinable()) worker.join();
}

void AnalysisRun::Post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) const {
    if (window != 0) platform::PostMessage(window, msg, wParam, lParam);
}

void AnalysisRun::PostDone(std::uintptr_t code) {
    if (StopRequested()) return;
    Post(platform::WM_ANLY_DONE, code, 0);
    postedDone = true;
}

void AnalysisRun::ShowCurrentFile(const std::string& path) const {
    if (log) log->SetCurrentFile(path);
}

void AnalysisRun::PostWithCurrentFile(std::uintptr_t wParam, std::intptr_t lParam, const std::string& path) const {
    // Without a window no message would follow, and the lone note would stay at the front of the
    // log's queue.
    if (window == 0) return;
    if (log) log->NotePostedFile(wParam, lParam, path);
    platform::PostMessage(window, platform::WM_ANLY_PROGRESS, wParam, lParam);
}

void AnalysisRun::ShowLastClassName(const std::string& name) const {
    if (log) log->SetLastClassName(name);
}

void AnalysisRun::AddProjectViolation(const std::string& path, int sourceLine, int formattedLine,
                                      rules::RuleId rule, const std::string& message) {
    reports::AddProjectViolation(results.projectViolations, folders, path, sourceLine, formattedLine, rule,
                                 message);
}

std::string AnalysisRun::ProjectName(const std::string& projectFolder) {
    std::string folder = projectFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // "/home/demo//" gives "demo"; "/" holds no name and gives an empty one, which leaves the
    // project file paths unset.
    return folder == "/" ? std::string() : platform::FileName(folder);
}

void AnalysisRun::SetProjectFilePaths() {
    const std::string name = ProjectName(folders.projectFolder);
    if (name.empty()) return;
    const std::string folder = platform::JoinPath(folders.outputFolder, name);
    projectFilePath = platform::JoinPath(folder, name + ".prj");
    abstractFilePath = platform::JoinPath(folder, name + ".abs");
}

void AnalysisRun::Work() {
    if (mode == kCallTreeMode) {
        RunCallTree();
    } else if (sourceFile.empty()) {
        RunProject();
    } else {
        RunFile();
    }
}

void AnalysisRun::RunProject() {
    RunSlot(projectOperations.loadProjectAbstract, *this);
    if (StopRequested()) return;
    Post(platform::WM_ANLY_PROGRESS, 100, 0);
    RunSlot(projectOperations.checkProject, *this);
    Post(platform::WM_ANLY_PROGRESS, 100, 1);
    if (StopRequested()) return;
    Post(platform::WM_ANLY_PROGRESS, 101, 0);
    RunSlot(projectOperations.computeProjectMetrics, *this);
    Post(platform::WM_ANLY_PROGRESS, 101, 1);
    // Needs no stop check before it, as PostDone makes its own.
    PostDone(kProjectRunDone);
}

void AnalysisRun::RunFile() {
    dataSet = loadDataSet(folders, sourceFile);
    if (!dataSet) {
        // A failed load ends the run with error code 0 and no done message.
        Post(platform::WM_ANLY_ERROR, 0, 1);
        return;
    }
    classTable = dataSet->GetClassMap();
    functionTable = dataSet->GetFunctionMap();
    if (log) {
        std::map<int, std::string> names;
        for (const auto& [id, function] : functionTable) names.emplace(id, function.name);
        // Handed over before the steps run, because the entries for codes 8 and 11 look names up
        // by number.
        log->SetFunctionNames(std::move(names));
        log->AppendToBottom("\r\n开始生成分析报告【" + sourceFile + "】......\r\n\r\n正在创建度量指标报告......\r\n");
    }
    if (RunReportSteps()) {
        Post(platform::WM_ANLY_PROGRESS, kAllStepsProgress, kStepEnd);
        PostDone(kFileRunDone);
    }
    dataSet.reset();
}

bool AnalysisRun::RunReportSteps() {
    for (const ReportStepRow& row : kReportStepTable) {
        // A row without a switch always runs.
        if (row.switchedOn != nullptr && !(resolvedSwitches.*row.switchedOn)) continue;
        if (StopRequested()) return false;
        const auto progress = static_cast<std::uintptr_t>(row.progress);
        Post(platform::WM_ANLY_PROGRESS, progress, kStepStart);
        if (RunSlot(steps.*row.slot, *this) == 1) {
            Post(platform::WM_ANLY_PROGRESS, progress, kStepEnd);
        } else if (row.onFailure == kEndsRun) {
            // The log shows (6, 1) as a failed analysis, and returning false keeps RunFile from
            // posting the done message.
            Post(platform::WM_ANLY_PROGRESS, kAllStepsProgress, kStepsFailed);
            return false;
        } else {
            // The progress number doubles as the error code: when step 3 fails, the log shows
            // error text 3 and the loop goes on with the next row.
            Post(platform::WM_ANLY_ERROR, progress, 1);
        }
    }
    // A stop during the last step must also hold back the closing messages.
    return !StopRequested();
}

}  // namespace reports
