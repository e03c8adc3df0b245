#pragma once
// FunctionState: what the checker keeps for the function whose body it walks. The body
// walk starts from a fresh value (CheckFunctionDef), so nothing of one function leaks
// into the next.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/records/records.h"
#include "parser/checker/state/walk_records.h"

struct FunctionState {
    int breakCountAtStart = 0;                     // breaks of the file before this body
    std::map<int, LoopJumpEntry> loopJumpMap;      // loop line -> last line, flag, text
    std::multimap<int, GotoData> functionGotoMap;  // goto line -> block key, label
    std::map<int, int> argumentLineMap;
    std::map<int, int> parameterLineMap;
    std::vector<RetData> returnTypeList;
    std::string callNumberText;
    std::set<int> calleeNumberSet;  // the numbers already in the callee list
};
