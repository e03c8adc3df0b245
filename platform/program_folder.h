#pragma once
// Where the program lives, and the values it takes from its environment.
#include <string>
#include <vector>

namespace platform {

// The folder of the running executable (where the build puts the data files).
std::string ProgramFolder();
// The include folders of the environment: `include`, else `INCLUDE`, split on ';' and ':'.
// When neither is set, the system compiler's default include folders, recorded by the
// build in its search order (the C compiler's, then those that C++ adds).
std::vector<std::string> IncludeFolders();
// The system compiler's default include folders as the build recorded them.
std::vector<std::string> CompilerIncludeFolders();
// Splits text at any of the delimiter characters; empty pieces are dropped.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters);

}  // namespace platform
