#pragma once
// The tables that the main intermediate file (.qk, with .for) fills, held by value in
// the loader. A list keeps file order; a map keeps the first record of a key; a
// multimap keeps every record, equal keys in file order.
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/loader/flow_records.h"
#include "model/records/records.h"

struct FlowTables {
    FileBaseInfo fileBaseInfo{};                               // 000 (and the .ano and .bla counts)
    int srcLineCount = 0;                                      // 000, column 6
    int srcBlankLineCount = 0;                                 // 000, column 18
    std::map<std::pair<int, int>, CondOpData> condOpMap{};     // 008, by (operator line, number)
    std::map<int, ForData> forMap{};                           // 009, by incrLine
    bool definesMain = false;                                  // 011: the file defines main
    std::vector<WhileData> whileList{};                        // 013
    std::vector<DoData> doList{};                              // 015
    std::vector<ConditionData> unreachableRanges{};            // 016
    std::multimap<std::string, int> gotoLabelMap{};            // 017, name to line
    std::vector<MarkerRecord> addedBraceList{};                // 018
    std::multimap<std::string, LabelData> labelMap{};          // 019, by label name
    std::map<int, ContinueData> continueMap{};                 // 020, by continueLine
    std::vector<BreakData> breakList{};                        // 021
    std::vector<SwitchData> switchList{};                      // 022
    std::vector<CaseData> caseList{};                          // 023
    std::vector<ElseData> elseList{};                          // 024
    std::vector<int> kind25List{};                             // 025
    std::set<int> kind26Set{};                                 // 026
    std::set<int> kind28Set{};                                 // 028
    std::vector<IfData> ifList{};                              // 029
    std::vector<UnionData> unionList{};                        // 030 (and later .sys)
    std::vector<std::pair<int, int>> intPairList{};            // 031
    std::vector<int> kind33List{};                             // 033
    std::vector<Kind34Record> kind34List{};                    // 034
    std::vector<int> kind35List{};                             // 035
    std::vector<int> kind36List{};                             // 036
    std::vector<StructData> structList{};                      // 037 (and later .sys)
    std::multimap<int, int> localDeclMap{};                    // 039, function number to line
    std::vector<GotoData> gotoList{};                          // 040
    std::multimap<int, ExitData> exitCallMap{};                // 041, by calling function
    std::map<int, ClassInfo> classMap{};                       // 055, by class id
    std::map<int, NamespaceInfo> namespaceMap{};               // 056, by namespace id
    std::map<int, TryData> tryMap{};                           // 057, by beginLine
    std::map<int, ThrowData> throwMap{};                       // 058, by throwLine
    std::map<int, CatchData> catchMap{};                       // 059, by beginLine
    std::vector<std::string> includeNames{};                   // 060, included files
    bool declaresBOOL = false;                                 // 061: a BOOL declaration
    bool declaresBool = false;                                 // 061: a bool declaration
    std::map<int, std::string> javaTextMap{};                  // 073 (Java sources only)
    std::map<int, std::string> returnTextMap{};                // 107: variable number to name
    std::array<int, 7> halsteadCounts{};                       // 205
    std::map<int, FinallyData> finallyMap{};                   // 290, by beginLine
    std::map<int, SyncData> syncMap{};                         // 291, by its first number
    std::vector<ElseIfData> elseIfList{};                      // 292
    std::multimap<std::string, JavaMethodData> javaMethodMap{}; // 293, by name
    std::map<std::string, Kind294Data> namedScopeMap{};        // 294, by name
    std::map<int, std::string> filePathMap{};                  // 295, file number to path
    std::map<std::string, StorageData> storageMap{};           // 296, by name
    std::map<int, ForClauseTexts> forClauseMap{};              // .for, by the for's beginLine
    std::multimap<int, EdgeData> blockRecordMap{};             // 004-007, read on first use
};
