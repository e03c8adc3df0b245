#pragma once
// CControlFlow: the class that libpathwork.so exports. One object serves one source file at
// a time: it reads the file's intermediate files once (the load step), keeps its statement
// and function tables, cuts one function's records out of them for each graph request
// (AddOneDataObject) and answers record questions over the whole file.
//
// Loading: the tables are read again only when a request names another source file (its
// aux base path differs from the loaded one) or after Init; the same file keeps its tables.
// Everything a request creates (loader, slice) is released by the end of the request.
//
// Record lookups answer a miss with a value-initialised record (numbers 0, texts empty);
// callers test the field they compared. Nothing is reported and no exception leaves the
// library.
//
// The object is copyable; a copy holds its own tables and answers as the original does
// without reading any file. One object must not be used by two threads at once.
#include <memory>
#include <string>
#include <vector>

#include "core/stream/bren_stream.h"
#include "model/records/functions.h"
#include "model/records/statements.h"

class CBaseData;
namespace pathwork {
struct FlowState;
}

class __attribute__((visibility("default"))) CControlFlow {
public:
    CControlFlow();
    CControlFlow(const CControlFlow& other);
    CControlFlow& operator=(const CControlFlow& other);
    ~CControlFlow();

    // Forgets what was loaded, so that the next loading operation reads the intermediate
    // files again. Nothing else changes.
    void Init();
    // 1 when input data are used; nothing sets that, so 0.
    int GetIfUseInputData();
    // Stores the path limit of the enumeration unchecked (0 and negative values included).
    void SetMaxPathCount(int count);
    // Nodes of the graph of the last path enumeration; 0 before the first.
    int GetFunNodeCount();

private:
    // Tests and tools reach the private members through this one door.
    friend struct CControlFlowAccess;

    // ---- Load step (shared by the operations that build graphs) ----------------------------
    // Computes the aux base path of the source file (an absent root folder counts as empty),
    // loads the file's tables unless they are loaded already, and returns the base.
    std::string LoadSourceTables(const char* sourceFile, const char* rootFolder, const char* outputFolder);
    // Loads the statement and function tables of the source file whose intermediate files
    // start with auxBase, unless that file's tables are loaded already.
    void LoadStatementTables(const std::string& auxBase);

    // ---- Per-function slice ---------------------------------------------------------------
    // The records of the function with this id, re-keyed for the graph builder. An id that
    // the function table lacks gives a slice without the records selected by line range.
    std::unique_ptr<CBaseData> AddOneDataObject(int id);

    // ---- Record lookups over the whole file ---------------------------------------------------
    // Collections: every matching record in table order (empty when none).
    std::vector<ElseData> GetElseByIfBeginLine(int line);
    std::vector<CatchData> GetCatchByTryBeginLine(int line);
    std::vector<CaseData> GetCaseBySwitchBeginLine(int line);
    // Single records: the first match in table order.
    ElseIfData GetFirstElseIfByIfBeginLine(int line);
    ElseIfData GetNextElseIf(int line);
    ElseIfData GetElseIfByStartLine(int line);
    CaseData GetCaseByStartLine(int line);
    SwitchData GetSwitchByBeginLine(int line);
    SwitchData GetSwitchByStartLine(int line);
    ForData GetForByBeginLine(int line);
    ForData GetForByStartLine(int line);
    ForData GetForByEndLine(int line);
    WhileData GetWhileByBeginLine(int line);
    WhileData GetWhileByStartLine(int line);
    DoData GetDoByBeginLine(int line);
    DoData GetDoByStartLine(int line);
    GotoData GetGotoByBeginLine(int line);
    BreakData GetBreakByBeginLine(int line);
    // End line of the last catch of the try that the catch beginning at the line belongs
    // to; 0 when no catch begins there.
    int GetLastCatchEndLine(int line);
    // The first function (ascending id) with declStartLine < line < endLine.
    FunctionInfo GetFunInfoByLine(int line);
    // The function with this id.
    FunctionInfo GetFunInfoBySeq(int id);

    // ---- The exported block tree and graph ----------------------------------------------------
    // The block tree of the function with this id (0: of every function) from the file-wide
    // tables, in full mode (0) or essential mode (any other); it replaces that mode's tree.
    void BuildBlockTree(int id, int mode);
    // The graph of the function from the stored tree of the mode, into the node map (mode 0)
    // or the second node map (any other), which is emptied first. A function id without a
    // function record leaves the map empty.
    void GetFunPathGraph(int id, int mode);

    // ---- Source text ------------------------------------------------------------------------
    // The next token at or after `from`, read by the object's own token scanner; `echo` is
    // the scanner's flag. No token left: a range that begins at `end`.
    TokenRange get_token(BrenStream::iterator from, BrenStream::iterator end, bool echo);
    // The characters of the range, across block boundaries, of any length.
    std::string GetFirstTokenString(TokenRange range);

    std::unique_ptr<pathwork::FlowState> state;
};
