#pragma once
// StatementWork: what the handlers of the statement being read hand on from one part of it
// to the next: the line of the control statement whose expression is checked, a for loop's
// head, a switch's enum type, the try statement whose catch clauses are read.
#include <map>
#include <string>

#include "model/records/records.h"

struct StatementWork {
    bool staticLocalFlag = false;  // a 'static' preceded the statement being checked
    int controlStatementLine = 0;  // the statement whose expression the use records name

    // ---- The for head being read ----
    bool forConstantTrue = false;  // the head just read has a condition that always holds
    int forClauseIndex = 0;        // 1 init, 2 condition, 3 step while a head is read
    std::map<int, int> forConditionVariables;  // the variables the head's condition uses
    std::map<int, int> forHeaderReadSet;       // variables read in the head
    std::map<int, int> forHeaderWrittenSet;    // variables written in the head
    std::map<int, VariantData> loopConditionVariableMap;  // variables named in a loop condition

    // ---- The switch being read ----
    bool switchEnumFlag = false;  // the switch expression has an enum type
    std::string switchEnumType;   // that enum type, as the switch check found it

    // ---- The try statement being read ----
    int lastTryLine = 0;    // line of the latest try or __try; 0: none yet
    CatchData lastCatch{};  // the catch clause handled last
};
