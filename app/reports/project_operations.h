#pragma once
// The project run's operations on the project analyzer: read the project abstract, check
// the project (or load the stored violations) and count the project metrics (or load them),
// each result handed to the run. One analyzer per run, made by the first operation from the
// run's folders and the files the run was given (or, without them, those its .prj lists),
// with the run's include files; its progress goes through the run to the run's log.
#include "app/reports/analysis_run.h"

namespace reports {

AnalysisRun::ProjectOperations MakeProjectOperations();

}  // namespace reports
