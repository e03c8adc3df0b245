#pragma once
// probe project check [--prog DIR] [--kind N] [--include-file PATH]... [--messages] PRJFILE:
// a project check run over a loaded folder project; probe project metrics [--prog DIR]
// [--messages] PRJFILE: its project metric run (cmd_project_check.cpp).
#include "tools/probe/probe.h"

namespace project_check_command {

int RunCheck(const probe::Args& args);
int RunMetrics(const probe::Args& args);

}  // namespace project_check_command
