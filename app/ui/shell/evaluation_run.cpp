#include "app/ui/shell/evaluation_run.h"

#include "app/reports/data_sets.h"
#include "app/reports/rule_run_setup.h"

namespace ui {

void ConfigureEvaluationRun(reports::AnalysisRun& run, const FrameState& state, const ProjectTree& tree) {
    const bool singleFile = state.projectFolderPath.empty();
    const int kind = singleFile ? state.singleFileKind : reports::GetFileKind(state.currentFilePath);
    run.SetSourceFile(state.currentFilePath);
    run.SetProjectFolder(state.projectFolderPath);
    run.SetOutputFolder(state.programFolder);
    run.SetProgramFolder(state.programFolder);
    run.SetFileKind(kind);
    run.SetMode(reports::AnalysisRun::kReportFileMode);
    run.SetMaxPathCount(state.settings.maxFunAnlyPathCount);
    run.SetStepSwitches({true, true, true, true});
    reports::SetRuleInputs(run, tree.CatalogueFor(kind), tree.thresholds);
}

}  // namespace ui
