#pragma once
// The first stage's main-file run as the pipeline sets it up, shared by the probe
// commands that need a preprocessed main file.
#include <string>

class CFirstStageParser;

namespace probe {

// An absolute, normalised path ("" stays "").
std::string AbsolutePath(const std::string& path);
// Sets up parser for source (data files from program, mode flag 1, the given missing-include
// policy) and preprocesses it; the first stage's result.
int RunFirstStage(CFirstStageParser& parser, const std::string& source, const std::string& root,
                  const std::string& program, int policy);

}  // namespace probe
