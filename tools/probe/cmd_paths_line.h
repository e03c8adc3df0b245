#pragma once
// probe paths AUXBASE --to LINE: the path-to-line form of `probe paths`.
#include "tools/probe/probe.h"

namespace paths_line_command {

// True when the arguments ask for the path-to-line form.
bool WantsPathsToLine(const probe::Args& args);
int RunPathsToLine(const probe::Args& args);

}  // namespace paths_line_command
