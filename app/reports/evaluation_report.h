#pragma once
// The quality evaluation report ("_eva_rep.txt"): five scores for the file and for each
// function, from what the run's rule check and threshold reports left: 25 less a penalty
// per rule violation, a quarter of each threshold table's total, and their sum. A
// threshold report that did not run scores 0.
#include <string>

#include "app/reports/analysis_run.h"

namespace reports {

struct EvaluationScores {
    float ruleCheck = 0;
    float readability = 0;
    float maintainability = 0;
    float testability = 0;
    double total = 0;
};

// The file level charges 1 for severity 1 or no definition, 0.2 for 2, 0.05 otherwise;
// the function level 1, 0.1 and nothing.
float RuleCheckScore(const ViolationList& violations, const std::map<int, RuleDefInfo>& definitions,
                     bool fileLevel);
EvaluationScores FileEvaluationScores(const AnalysisRun& run);
EvaluationScores FunctionEvaluationScores(const AnalysisRun& run, int functionId);

std::string BuildFileEvaluationSection(const AnalysisRun& run);
std::string BuildFunctionEvaluationSection(const AnalysisRun& run);
// 1 when written or when `force` is false and the report exists (nothing done then);
// 0 when the report could not be written.
int WriteEvaluationReport(AnalysisRun& run, bool force);
AnalysisRun::Step MakeEvaluationStep();

}  // namespace reports
