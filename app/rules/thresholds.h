#pragma once
// The metric thresholds of met_val.xml as a run uses them: metric id -> effective value.
// The file's root element holds the threshold group as its first child; each child of the
// group is one threshold with the attributes `id` and `default` and, as its first child
// element, the user's value. The effective value is the user's value when its text reads as
// a number of at least 1, else `default`. Element names are not compared.
#include <map>
#include <string>

namespace app::rules {

// The thresholds of met_val.xml in the program folder; empty when the file is missing,
// unreadable or holds no threshold group. Of two thresholds with one id the later wins, as
// in the parser library's reading of the same file.
std::map<int, int> LoadThresholds(const std::string& programFolder);

// The same for the threshold file at a path.
std::map<int, int> ReadThresholds(const std::string& path);

}  // namespace app::rules
