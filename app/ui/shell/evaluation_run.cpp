/*
 * Prepares a file run for the current file and describes that same run to the analysis host. Both
 * functions use the current file path and the report-file mode, so a change to either must be made
 * in both.
 */
#include "app/ui/shell/evaluation_run.h"

#include "app/reports/rule_run_setup.h"
#include "app/ui/shell/report_commands.h"

namespace ui {

void ConfigureEvaluationRun(reports::AnalysisRun& run, const FrameState& state, const ProjectTree& tree) {
    const int kind = CurrentFileKind(state);
    run.SetProjectFiles(tree.nodePaths);
    run.SetSourceFile(state.currentFilePath);
    run.SetProjectFolder(state.projectFolderPath);
    run.SetOutputFolder(state.programFolder);
    run.SetProgramFolder(state.programFolder);
    run.SetFileKind(kind);
    run.SetMode(reports::AnalysisRun::kReportFileMode);
    run.SetMaxPathCount(state.settings.maxFunAnlyPathCount);
    run.SetStepSwitches({true, true, true, true});
    // The catalogue is chosen by the same kind the run was given, so rules and file kind agree.
    reports::SetRuleInputs(run, tree.CatalogueFor(kind), tree.thresholds);
}

AnalysisRequest EvaluationRequest(const FrameState& state, int nodeId) {
    return {AnalysisKind::RuleCheck, state.currentFilePath, nodeId, reports::AnalysisRun::kReportFileMode};
}

}  // namespace ui
