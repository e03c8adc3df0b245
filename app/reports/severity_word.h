#pragma once
// The word a report and the quality page give a rule's severity: "最严重" for 1 down to "低"
// for 5, empty for any other number.
#include <array>

namespace reports {

inline const char* SeverityWord(int severity) {
    static constexpr std::array<const char*, 5> kWords{"最严重", "严重", "一般", "较低", "低"};
    return severity >= 1 && severity <= 5 ? kWords[severity - 1] : "";
}

}  // namespace reports
