#include "app/reports/rule_run_setup.h"

namespace reports {

namespace {

// The catalogue's definitions as a run's reports read them (header, source, severity).
std::map<int, RuleDefInfo> RunRuleDefinitions(const app::rules::RuleCatalogue& catalogue) {
    std::map<int, RuleDefInfo> definitions;
    for (const auto& [id, rule] : catalogue.definitions) {
        definitions.emplace(id, RuleDefInfo{rule.header, rule.source, rule.severity});
    }
    return definitions;
}

}  // namespace

void SetRuleInputs(AnalysisRun& run, const app::rules::RuleCatalogue& catalogue, std::map<int, int> thresholds) {
    run.SetSelectedRules(catalogue.selected);
    run.SetRuleDefs(RunRuleDefinitions(catalogue));
    run.SetThresholds(std::move(thresholds));
}

}  // namespace reports
