#pragma once
// probe project check [--prog DIR] [--kind N] [--messages] PRJFILE: a project check run over
// a loaded folder project (cmd_project_check.cpp).
#include "tools/probe/probe.h"

namespace project_check_command {

int RunCheck(const probe::Args& args);

}  // namespace project_check_command
