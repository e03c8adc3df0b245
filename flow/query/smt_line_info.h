#pragma once
// SmtLineInfo: one statement that a reader of a stored path meets.
#include <string>

struct SmtLineInfo {
    int line = 0;
    // 3 assignment, 4 for condition, 5 while condition, 6 do condition, 7 case label,
    // 8 if or else-if condition.
    int code = 0;
    std::string text{};

    bool operator==(const SmtLineInfo&) const = default;
};
