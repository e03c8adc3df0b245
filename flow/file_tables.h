#pragma once
// The statement and function tables of one source file as CControlFlow keeps them after
// its load step: copies of the loader's tables, in the loader's order (lists in file order,
// maps in key order, multimaps with equal keys in file order).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/records/exceptions.h"
#include "model/records/functions.h"
#include "model/records/statements.h"

namespace pathwork {

using FunctionTable = std::map<int, FunctionInfo>;

struct FileTables {
    // Shared, never changed after the load: every slice of the file reads the same table
    // without copying it, and a copy of the object shares it as it would share a value.
    std::shared_ptr<const FunctionTable> functions = std::make_shared<const FunctionTable>();

    std::vector<IfData> ifList{};
    std::vector<ElseData> elseList{};
    std::vector<WhileData> whileList{};
    std::vector<DoData> doList{};
    std::vector<CaseData> caseList{};
    std::vector<SwitchData> switchList{};
    std::map<int, ForData> forMap{};                      // by incrLine
    std::vector<BreakData> breakList{};
    std::map<int, ContinueData> continueMap{};            // by continueLine
    std::multimap<int, ExitData> exitCallMap{};           // by calling function
    std::vector<GotoData> gotoList{};
    std::multimap<std::string, LabelData> labelMap{};     // by label name
    std::map<int, SyncData> syncMap{};                    // by ordinal
    std::vector<ElseIfData> elseIfList{};
    // The try family: the load step leaves them empty (the designed data flow never hands
    // them over), so try, catch, throw and finally blocks do not reach the graphs.
    std::map<int, TryData> tryMap{};
    std::map<int, CatchData> catchMap{};
    std::map<int, ThrowData> throwMap{};
    std::map<int, FinallyData> finallyMap{};

    const FunctionTable& Functions() const { return *functions; }
};

}  // namespace pathwork
