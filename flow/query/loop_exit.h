#pragma once
// QKLoopData: the loop that one step of a path leaves through the loop's end line.
#include <map>
#include <string>

#include "model/records/statements.h"

struct QKLoopData {
    int beginLine = -1;  // -1: the step leaves no loop (start line and kind then mean nothing)
    int startLine = 0;
    int endLine = -1;
    // 1 / 0: the condition is a constant whose integer part is / is not 0; -1: not constant,
    // no loop left, or the replay bound met.
    int conditionValue = -1;
    int loopKind = 0;  // 3 while, 6 do, 4 for
    std::string text1{};
    std::string text2{};
    std::map<int, ForData> forLoops{};
};
