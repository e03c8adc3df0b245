#pragma once
// The settings of kelvo.ini that a loading run takes: one "key=value" line each, the value a
// decimal integer. A missing file, key or number, or a value outside its range, leaves the
// default.
#include <string>

namespace project {

struct LoadSettings {
    int includePolicy = 0;   // _include_deal_style: 0 stop at a missing include, 1 go on
    int maxFileCount = 50;   // _max_file_count: 1 to 10000
};

LoadSettings ReadLoadSettings(const std::string& programFolder);

}  // namespace project
