#pragma once
// The rule inputs of a run taken from a rule catalogue of the program folder: the rules
// selected, their definitions as the reports read them, and the metric thresholds. The
// navigation tree and the probe set their runs up through this one place.
#include <map>

#include "app/reports/analysis_run.h"
#include "app/rules/rule_catalogue.h"

namespace reports {

// Hands the run the catalogue's selected rules, their definitions as the reports read them
// (header, source, severity), and the thresholds.
void SetRuleInputs(AnalysisRun& run, const app::rules::RuleCatalogue& catalogue, std::map<int, int> thresholds);

}  // namespace reports
