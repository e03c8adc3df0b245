#pragma once
// What `probe rules` and `probe report` share: the files of a SOURCE or PRJFILE operand and
// one file run with the metric and rule-check steps, set up as the navigation tree sets it up.
#include <optional>
#include <string>
#include <vector>

#include "app/reports/analysis_run.h"

namespace probe_rule_run {

struct RuleRunOptions {
    std::string program;
    std::string root;
    bool allRules = false;
};

// The operand's files: a ".prj" gives its FileInfo files in index order (and the root its
// SrcFolder names, when no root was given), anything else is the one source. Nothing when the
// project file cannot be read (the message is on standard error).
std::optional<std::vector<std::string>> OperandFiles(const std::string& operand, RuleRunOptions& options);

// Sets a run up for one source: the folders, the file kind, the mode, the optional steps
// off, the catalogue and thresholds of the program folder (every catalogue rule with
// allRules), and a rule-check slot that keeps its result and its time in `outcome`.
struct StepOutcome {
    int result = 0;
    double seconds = 0;
};
void ConfigureRuleRun(reports::AnalysisRun& run, const RuleRunOptions& options, const std::string& source, int mode,
                      StepOutcome& outcome);

// True when the rule catalogue of every file's kind can be read; otherwise each one that
// cannot is named with its reason on standard error for command, and no file may run: a
// run without its catalogue would find no violation and score every file clean.
bool CataloguesReadable(const char* command, const RuleRunOptions& options, const std::vector<std::string>& files);

// True when the source has parse results in the program folder (as the run would look for
// them); otherwise says so on standard error for command.
bool WasParsed(const char* command, const RuleRunOptions& options, const std::string& source);

// The source's path relative to the root, or the path itself outside one.
std::string RelativeSource(const RuleRunOptions& options, const std::string& source);

}  // namespace probe_rule_run
