#pragma once
// Where the program lives, and the values it takes from its environment.
#include <string>
#include <vector>

namespace platform {

// The folder of the running executable (where the build puts the data files).
std::string ProgramFolder();
// The include folders of the environment: `include`, else `INCLUDE`, split on ';' and ':'.
std::vector<std::string> IncludeFolders();
// Splits text at any of the delimiter characters; empty pieces are dropped.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters);

}  // namespace platform
