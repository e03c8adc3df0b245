#pragma once
// The comprehensive evaluation of the current file (质量分析 > 综合质量分析): a file run of
// the file in mode 1 with all four report steps on, whatever the settings' report boxes,
// since the user asked for the whole evaluation; its rules and thresholds are those the
// tree's last build read, as for every run of the tree.
#include "app/reports/analysis_run.h"
#include "app/ui/shell/analysis_host.h"
#include "app/ui/shell/frame_state.h"
#include "app/ui/shell/project_tree.h"

namespace ui {

// Sets every input of a file run of the frame's current file; the caller starts it.
void ConfigureEvaluationRun(reports::AnalysisRun& run, const FrameState& state, const ProjectTree& tree);
// The run as the analysis host is told of it: a rule check of the current file in mode 1.
AnalysisRequest EvaluationRequest(const FrameState& state, int nodeId);

}  // namespace ui
