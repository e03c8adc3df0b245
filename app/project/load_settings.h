#pragma once
// The settings of kelvo.ini that a loading run takes: one "key=value" line each, the value a
// decimal integer. A missing file, key or number, or a value outside its range, leaves the
// default.
#include <string>

namespace project {

struct LoadSettings {
    int includePolicy = 0;   // _include_deal_style: 0 stop at a missing include, 1 go on
    int maxFileCount = 50;   // _max_file_count: 1 to 10000
    // _max_file_len as srcparse reads it at every parse, which fails a source of more lines:
    // the first line that begins with the key decides; without a positive number there,
    // srcparse's own 50000.
    int lineLimit = 50000;
};

LoadSettings ReadLoadSettings(const std::string& programFolder);

}  // namespace project
