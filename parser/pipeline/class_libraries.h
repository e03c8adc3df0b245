#pragma once
// The library class names of a C++ source's parse: the "[Standard Template Library]" section
// of Cppclass.dat in the program folder. The rule checker reads them as type names.
#include <map>
#include <string>

// Every line after the section's line is a name, a blank one too (it adds the empty name),
// up to the "[User Defined Class Library]" line; section lines are never names. A name maps
// to itself; a missing file gives no names.
std::map<std::string, std::string> ReadClassLibraries(const std::string& programFolder);
