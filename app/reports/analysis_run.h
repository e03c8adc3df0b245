#pragma once
// DESIGN app/reports/: one analysis run as a plain class, with the window that shows it
// kept apart. AnalysisRun (this header) holds the inputs, runs one of three kinds of run
// on a worker thread it owns, and keeps the working state and the results; AnalysisLog
// (analysis_log.h) handles the "ANLYINFOWINDOW" messages and keeps the displayed fields;
// data_sets.h gives the per-file services, call_tree.h the call-relation trees.
//
// The run kind: mode 4 builds call-relation trees; any other mode runs the project run
// when the source file is empty and the file run otherwise. The run posts its messages to
// the window registered under "ANLYINFOWINDOW" (looked up once, when the run starts).
//
// The report steps and the project operations are slots that their own code fills; an
// empty report step returns 1, an empty project operation does nothing. The six report
// steps are the rows of report_step_table.inc (slot, progress code, switch, report, what a
// failure does, writer): a new run has each row's writer in its slot (metric_step.h,
// threshold_report.h, rule_check_step.h, evaluation_report.h) and runs them in the rows'
// order; the project analyzer's operations are in the project slots (project_operations.h).
//
// Threads: the worker alone writes the working state and the results; read the results
// only after Wait() and only when the run posted its done message. A stop request is
// honoured between steps (steps may poll StopRequested() between their functions); a
// stopped run posts no done message. The destructor requests a stop and joins.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/reports/analysis_log.h"
#include "app/reports/call_tree.h"
#include "app/reports/data_sets.h"
#include "app/reports/report_file.h"
#include "app/reports/run_results.h"
#include "app/reports/step_switches.h"
#include "model/loader/flow_data_loader.h"
#include "platform/thread_stack.h"
#include "platform/window_registry.h"

namespace reports {

class AnalysisRun {
public:
    using Step = std::function<int(AnalysisRun&)>;
    using ProjectOperation = std::function<void(AnalysisRun&)>;
    // Makes the data set of a file; LoadFileDataSet unless a caller replaces it.
    using DataSetLoader = std::function<std::unique_ptr<CFlowDataLoader>(const RunFolders&, const std::string&)>;

    // The report steps of a file run, a slot a row of report_step_table.inc.
    struct ReportSteps {
#define KELVO_REPORT_STEP(slot, progress, on, report, onFailure, writer) Step slot;
#include "app/reports/report_step_table.inc"
#undef KELVO_REPORT_STEP
    };
    // The project-level operations the project run calls, in order.
    struct ProjectOperations {
        ProjectOperation loadProjectAbstract;
        ProjectOperation checkProject;
        ProjectOperation computeProjectMetrics;
    };

    static constexpr int kCallTreeMode = 4;
    static constexpr int kReportFileMode = 1;

    AnalysisRun();
    ~AnalysisRun();
    AnalysisRun(const AnalysisRun&) = delete;
    AnalysisRun& operator=(const AnalysisRun&) = delete;

    // ---- Inputs, set before Start ------------------------------------------------------
    void SetSourceFile(std::string path) { sourceFile = std::move(path); }
    void SetProjectFolder(std::string folder) { folders.projectFolder = std::move(folder); }
    void SetOutputFolder(std::string folder) { folders.outputFolder = std::move(folder); }
    void SetProgramFolder(std::string folder) { folders.programFolder = std::move(folder); }
    // The file a call-tree run builds; the source file when not set.
    void SetCurrentFile(std::string path) { currentFile = std::move(path); }
    void SetFileKind(int kind) { fileKind = kind; }
    void SetMode(int value) { mode = value; }
    void SetTreeNode(int node) { treeNode = node; }
    void SetMaxPathCount(int count) { maxPathCount = count; }
    // Accepted and kept; it changes nothing in a run.
    void SetCallTreeOption(int option) { callTreeOption = option; }
    // Without it the switches come from kelvo.ini in the program folder.
    void SetStepSwitches(StepSwitches value) { switches = value; }
    void SetSelectedRules(std::map<int, int> rules) { selectedRules = std::move(rules); }
    void SetThresholds(std::map<int, int> limits) { thresholds = std::move(limits); }
    void SetRuleDefs(std::map<int, RuleDefInfo> defs) { ruleDefs = std::move(defs); }
    void SetIncludeFiles(std::map<std::string, int> files) { includeFiles = std::move(files); }
    void SetProjectFiles(std::map<int, std::string> files) { projectFiles = std::move(files); }
    void SetFileCallTrees(FileCallTrees trees) { results.fileCallTrees = std::move(trees); }
    void SetNamespaceCallTrees(NamespaceCallTrees trees) { results.namespaceCallTrees = std::move(trees); }
    void SetReportSteps(ReportSteps value) { steps = std::move(value); }
    void SetProjectOperations(ProjectOperations value) { projectOperations = std::move(value); }
    void SetDataSetLoader(DataSetLoader value) { loadDataSet = std::move(value); }
    // The log the worker writes its opening lines and current-file updates to (optional;
    // it must outlive the run).
    void SetLog(AnalysisLog* value) { log = value; }

    // ---- Running ---------------------------------------------------------------------
    // Derives the project file paths and starts the worker; a run starts once.
    void Start();
    void RequestStop() { stopRequested = true; }
    bool StopRequested() const { return stopRequested; }
    // Waits for the worker to end.
    void Wait();
    // True once the worker posted its done message.
    bool PostedDone() const { return postedDone; }
    // True once the worker has returned, so that Wait() and the destructor return at once.
    bool WorkerEnded() const { return workerEnded; }

    // ---- Results (after Wait) --------------------------------------------------------
    std::map<int, FunMetRecord> GetFunctionMetrics() const { return results.functionMetrics; }
    FileMetricData GetFileMetrics() const { return results.fileMetrics; }
    std::map<int, ClassMetricRecord> GetClassMetrics() const { return results.classMetrics; }
    std::map<int, NamespaceMetricRecord> GetNamespaceMetrics() const { return results.namespaceMetrics; }
    std::map<int, std::map<int, FlowNodeEdges>> GetFloMap() const { return results.floMap; }
    ViolationList GetFileViolations() const { return results.fileViolations; }
    std::map<int, ViolationList> GetFunctionViolations() const { return results.functionViolations; }
    std::map<int, ViolationList> GetClassViolations() const { return results.classViolations; }
    std::map<int, ViolationList> GetNamespaceViolations() const { return results.namespaceViolations; }
    ProjectViolations GetProjectViolations() const { return results.projectViolations; }
    ProjectMetricData GetProjectMetrics() const { return results.projectMetrics; }
    FileCallTrees GetFileCallTrees() const { return results.fileCallTrees; }
    NamespaceCallTrees GetNamespaceCallTrees() const { return results.namespaceCallTrees; }

    // ---- For the steps and project operations (worker thread) -------------------------
    const std::string& SourceFile() const { return sourceFile; }
    const RunFolders& Folders() const { return folders; }
    int FileKind() const { return fileKind; }
    int Mode() const { return mode; }
    int MaxPathCount() const { return maxPathCount; }
    int CallTreeOption() const { return callTreeOption; }
    const StepSwitches& Switches() const { return resolvedSwitches; }
    const std::map<int, int>& SelectedRules() const { return selectedRules; }
    const std::map<int, int>& Thresholds() const { return thresholds; }
    const std::map<int, RuleDefInfo>& RuleDefs() const { return ruleDefs; }
    const std::map<std::string, int>& IncludeFiles() const { return includeFiles; }
    const std::map<int, std::string>& ProjectFiles() const { return projectFiles; }
    const std::string& ProjectFilePath() const { return projectFilePath; }
    const std::string& AbstractFilePath() const { return abstractFilePath; }
    // The data set of a file run, null outside one.
    CFlowDataLoader* CurrentDataSet() const { return dataSet.get(); }
    // Hands the data set over to the last step that reads it, which may then move its tables
    // out; CurrentDataSet() is null afterwards.
    std::unique_ptr<CFlowDataLoader> TakeDataSet() { return std::move(dataSet); }
    const std::map<int, ClassInfo>& ClassTable() const { return classTable; }
    const FunctionTable& FunctionTableCopy() const { return functionTable; }
    RunResults& MutableResults() { return results; }
    const RunResults& Results() const { return results; }
    void ChangeFileKind(int kind) { fileKind = kind; }
    // Posts a message to the run's window (skipped when there is none).
    void Post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) const;
    // The current-file field of the log, set before a message that shows it.
    void ShowCurrentFile(const std::string& path) const;
    // Posts a progress message whose entry shows `path` as the current file, whenever the
    // log handles it.
    void PostWithCurrentFile(std::uintptr_t wParam, std::intptr_t lParam, const std::string& path) const;
    void ShowLastClassName(const std::string& name) const;
    // Records a project-level violation (the project checks' entry point).
    void AddProjectViolation(const std::string& path, int sourceLine, int formattedLine, rules::RuleId rule,
                             const std::string& message);

    // The project files' paths: output folder, project name, then the project name with
    // ".prj" or ".abs"; both empty for a single-file project.
    static std::string ProjectName(const std::string& projectFolder);

private:
    void Work();
    void RunFile();
    void RunProject();
    void RunCallTree();
    // Runs the report steps in the table's order, each one whose switch is on between its
    // start and end progress; true when they ran to the end, false when the run was stopped
    // or a step whose failure ends the run failed.
    bool RunReportSteps();
    void BuildFileCallTree(const std::string& path);
    void BuildNamespaceCallTree(const std::string& path, int namespaceId);
    CallTreeInputs LoadCallTreeInputs(const std::string& path) const;
    void SetProjectFilePaths();
    void PostDone(std::uintptr_t code);

    // Inputs.
    std::string sourceFile;
    std::string currentFile;
    RunFolders folders;
    int fileKind = FILE_KIND_C;
    int mode = 1;
    int treeNode = 0;
    // The path limit of a metric computation; until the caller sets one, the loading run's.
    int maxPathCount = 3000;
    int callTreeOption = 0;
    std::optional<StepSwitches> switches;
    std::map<int, int> selectedRules;
    std::map<int, int> thresholds;
    std::map<int, RuleDefInfo> ruleDefs;
    std::map<std::string, int> includeFiles;
    std::map<int, std::string> projectFiles;
    ReportSteps steps;
    ProjectOperations projectOperations;
    DataSetLoader loadDataSet = LoadFileDataSet;
    AnalysisLog* log = nullptr;

    // Working state.
    platform::WindowHandle window = 0;
    StepSwitches resolvedSwitches;
    std::string projectFilePath;
    std::string abstractFilePath;
    std::unique_ptr<CFlowDataLoader> dataSet;
    std::map<int, ClassInfo> classTable;
    FunctionTable functionTable;
    RunResults results;

    bool started = false;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> postedDone{false};
    std::atomic<bool> workerEnded{false};
    platform::WorkerThread worker;
};

// What a failing report step does to the rest of the run.
enum ReportStepFailure {
    kEndsRun,  // the later steps are skipped and the run posts no done message
    kGoesOn,   // the run posts the step's error and takes the next step
};

// One row of report_step_table.inc, as the run reads it.
struct ReportStepRow {
    AnalysisRun::Step AnalysisRun::ReportSteps::*slot;
    int progress;
    bool StepSwitches::*switchedOn;  // null: the step always runs
    const char* reportSuffix;
    ReportStepFailure onFailure;
};

// The switch column of a step that every file run takes.
inline constexpr bool StepSwitches::*kAlwaysOn = nullptr;

// The report steps in the order a file run takes them.
inline constexpr ReportStepRow kReportStepTable[] = {
#define KELVO_REPORT_STEP(slot, progress, on, report, onFailure, writer) \
    {&AnalysisRun::ReportSteps::slot, progress, on, report, onFailure},
#include "app/reports/report_step_table.inc"
#undef KELVO_REPORT_STEP
};

}  // namespace reports
