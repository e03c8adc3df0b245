#include "app/ui/shell/evaluation_run.h"

#include "app/reports/data_sets.h"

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
    const app::rules::RuleCatalogue& catalogue = tree.CatalogueFor(kind);
    run.SetSelectedRules(catalogue.selected);
    std::map<int, reports::RuleDefInfo> definitions;
    for (const auto& [id, rule] : catalogue.definitions) {
        definitions.emplace(id, reports::RuleDefInfo{rule.header, rule.source, rule.severity});
    }
    run.SetRuleDefs(std::move(definitions));
    run.SetThresholds(tree.thresholds);
}

}  // namespace ui
