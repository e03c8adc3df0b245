#pragma once
// CBaseData: the statement records of one function, re-keyed so that the block tree and
// the graph builder find a record by its line without walking the file. It is filled once
// by its setters (CControlFlow::AddOneDataObject calls them in the order below) and read
// only through its lookups afterwards.
//
// Selection: a record that names its function (funSeq) is kept when that id is the slice's;
// the others when their line lies strictly between the function's declStartLine and
// endLine. Every table keeps the first record of a key, in the order of the setter's
// argument. Every lookup returns copies; a miss returns a value-initialised record whose
// marker field says so: beginLine 0, or -1 for the try family and synchronized blocks,
// ordinal -1 for GetChainElseIf.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flow/file_tables.h"
#include "flow/slice/slice_indexes.h"
#include "model/records/conditions.h"
#include "model/records/exceptions.h"
#include "model/records/functions.h"
#include "model/records/statements.h"

namespace pathwork {

struct SliceTables {
    std::shared_ptr<const FunctionTable> functions = std::make_shared<const FunctionTable>();  // by id
    std::map<int, IfData> ifs{};                 // by startLine
    std::map<int, ElseIfData> elseIfs{};         // by startLine
    std::map<int, ElseData> elses{};             // by startLine
    std::map<int, SwitchData> switches{};        // by startLine
    std::map<int, CaseData> cases{};             // by beginLine
    std::map<int, ForData> fors{};               // by startLine
    std::map<int, WhileData> whiles{};           // by startLine
    std::map<int, DoData> dos{};                 // by startLine
    std::map<int, BreakData> breaks{};           // by breakLine
    std::map<int, RetData> returns{};            // by line
    std::map<int, ExitData> exits{};             // by the call's line
    std::map<int, GotoData> gotos{};             // by gotoLine
    std::map<std::string, LabelData> labels{};   // by labelName
    std::map<int, ContinueData> continues{};     // by continueLine
    std::map<int, TryData> tries{};              // by beginLine
    std::map<int, CatchData> catches{};          // by beginLine
    std::map<int, ThrowData> throws{};           // by throwLine
    std::map<int, FinallyData> finallies{};      // by beginLine
    std::map<int, SyncData> syncs{};             // by beginLine
    // Conditional expressions and calls: nothing fills them, so their son lists are empty.
    std::map<int, CondOpData> condExps{};
    std::map<int, FunUseData> calls{};
};

}  // namespace pathwork

class CBaseData {
public:
    CBaseData() = default;

    // ---- Setters, in the order a slice is filled -------------------------------------------
    // Each replaces its table with the records of the argument it keeps; the argument
    // holds records in the order of the file-wide table they come from.
    void SetFunInfoMap(std::shared_ptr<const pathwork::FunctionTable> functions);
    void SetIfList(int id, std::vector<IfData> records);
    void SetElseIfList(int id, std::vector<ElseIfData> records);
    void SetElseList(int id, std::vector<ElseData> records);
    void SetSwitchList(int id, std::vector<SwitchData> records);
    void SetCaseList(int id, std::vector<CaseData> records);
    void SetForMap(int id, std::vector<ForData> records);
    void SetWhileList(int id, std::vector<WhileData> records);
    void SetDoList(int id, std::vector<DoData> records);
    void SetBreakList(int start, int end, std::vector<BreakData> records);
    // Every return of the function, its funId set to id; nothing when id is 0.
    void SetReturnList(int id, std::vector<RetData> records);
    void SetExitMap(int start, int end, std::vector<ExitData> records);
    void SetGotoList(int start, int end, std::vector<GotoData> records);
    void SetLabelMap(int start, int end, std::vector<LabelData> records);
    void SetContinueMap(int start, int end, std::vector<ContinueData> records);
    void SetTryMap(int start, int end, std::vector<TryData> records);
    void SetCatchMap(int start, int end, std::vector<CatchData> records);
    void SetThrowMap(int start, int end, std::vector<ThrowData> records);
    void SetFinallyMap(int start, int end, std::vector<FinallyData> records);
    void SetSyncMap(int start, int end, std::vector<SyncData> records);

    // ---- Single records -----------------------------------------------------------------------
    FunctionInfo GetFunInfoBySeq(int id) const;
    IfData GetIfByBeginLine(int line) const;
    ElseData GetElseByBeginLine(int line) const;
    ElseIfData GetElseIfByStartLine(int line) const;
    ElseIfData GetElseIfByBeginLine(int line) const;
    ElseIfData GetNextElseIf(int prevBeginLine) const;
    SwitchData GetSwitchByStartLine(int line) const;
    SwitchData GetSwitchByBeginLine(int line) const;
    CaseData GetCaseByBeginLine(int line) const;
    CaseData GetCaseByStartLine(int line) const;
    ForData GetForByStartLine(int line) const;
    ForData GetForByBeginLine(int line) const;
    WhileData GetWhileByStartLine(int line) const;
    WhileData GetWhileByBeginLine(int line) const;
    DoData GetDoByStartLine(int line) const;
    DoData GetDoByBeginLine(int line) const;
    BreakData GetBreakByBeginLine(int line) const;
    GotoData GetGotoByBeginLine(int line) const;
    LabelData GetLabelByName(const std::string& name) const;
    ContinueData GetContinueByBeginLine(int line) const;
    TryData GetTryByBeginLine(int line) const;
    CatchData GetCatchByBeginLine(int line) const;
    ThrowData GetThrowByBeginLine(int line) const;
    FinallyData GetFinallyByBeginLine(int line) const;
    SyncData GetSyncByBeginLine(int line) const;

    // ---- Collections, in ascending key order -----------------------------------------------
    std::vector<CaseData> GetCaseListBySwitchBeginLine(int switchBeginLine) const;
    std::vector<CatchData> GetCatchListByTryBeginLine(int tryBeginLine) const;
    // The else-ifs of the if beginning at ifBeginLine; with a bound above 0 only those
    // whose startLine is below it.
    std::vector<ElseIfData> GetElseIfListByIfBeginLine(int ifBeginLine, int bound) const;

    // ---- Son lists: the records of one kind that the block starting at the line holds ---------
    std::vector<IfData> GetSonIfList(int line) const;
    std::vector<ElseData> GetSonElseList(int line) const;
    std::vector<ElseIfData> GetSonElseIfList(int line) const;
    std::vector<WhileData> GetSonWhileList(int line) const;
    std::vector<ForData> GetSonForList(int line) const;
    std::vector<DoData> GetSonDoList(int line) const;
    std::vector<SwitchData> GetSonSwitchList(int line) const;
    std::vector<CaseData> GetSonCaseList(int line) const;
    std::vector<TryData> GetSonTryList(int line) const;
    std::vector<CatchData> GetSonCatchList(int line) const;
    std::vector<FinallyData> GetSonFinallyList(int line) const;
    std::vector<RetData> GetSonReturnList(int line) const;
    std::vector<BreakData> GetSonBreakList(int line) const;
    std::vector<GotoData> GetSonGotoList(int line) const;
    std::vector<ContinueData> GetSonContinueList(int line) const;
    std::vector<ThrowData> GetSonThrowList(int line) const;
    std::vector<LabelData> GetSonLabelList(int line) const;
    std::vector<SyncData> GetSonSyncList(int line) const;
    std::vector<ExitData> GetSonExitList(int line) const;
    std::vector<CondOpData> GetSonCondExpList(int line) const;
    std::vector<FunUseData> GetSonCallList(int line) const;

    // ---- If chains and the try family ----------------------------------------------------------
    // The else-if that follows line L in an if chain: for an if's begin line its last
    // else-if in start-line order, for an else-if's begin line the next one; ordinal -1
    // when none.
    ElseIfData GetChainElseIf(int line) const;
    // The else that closes the chain of the if or else-if beginning at the line.
    ElseData GetChainElse(int line) const;
    // End line of the last catch of the try that the catch beginning at the line belongs
    // to; 0 when no catch begins there.
    int GetLastCatchEndLine(int catchBeginLine) const;
    // The finally of the try (the last with the highest key when there are several).
    FinallyData GetFinallyByTryBeginLine(int tryBeginLine) const;

    // Read-only view of the tables, for tools and tests.
    const pathwork::SliceTables& InspectTables() const { return tables; }

private:
    pathwork::SliceTables tables;
    // Lookups by a field other than a table's key; emptied by every setter. Filled by the
    // lookups, which do not change the tables.
    mutable pathwork::SliceIndexes indexes;
};
