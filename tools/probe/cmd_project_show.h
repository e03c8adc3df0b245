#pragma once
// probe project show FILE: the content of a project file (.prj) or project abstract (.abs)
// one record per line (cmd_project_show.cpp).
#include "tools/probe/probe.h"

namespace project_show_command {

int RunShow(const probe::Args& args);

}  // namespace project_show_command
