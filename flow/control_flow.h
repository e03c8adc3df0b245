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
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/stream/bren_stream.h"
#include "flow/graph/flow_node.h"
#include "flow/query/loop_exit.h"
#include "flow/query/smt_line_info.h"
#include "model/records/declarations.h"
#include "model/records/exceptions.h"
#include "model/records/functions.h"
#include "model/records/statements.h"
#include "model/records/variable_uses.h"

class CBaseData;
struct nodNew;
namespace pathwork {
struct FlowState;
class PathGraph;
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
    // Whether GetAllFunPath appends each graph to the source's .flo (the default). A caller
    // that only reads the paths, such as the rule check, turns it off and writes no file.
    void SetFlowGraphWritten(bool written);
    // Nodes of the graph of the last GetAllFunPath; 0 before the first.
    int GetFunNodeCount();
    // Whether a bound of its own cut the last path enumeration (GetAllFunPath or a
    // path-to-line query) short: the 1,000,000 stored paths under a larger path limit, the
    // 1,000,000 paths a path-to-line walk may drop, or the step budget that keeps a walk
    // through a graph without end nodes (an endless loop after many decisions) from trying
    // every prefix. Its stored paths are then not all the walk would find under the path
    // limit: a path count is no complete count, an empty result no unreachable line.
    bool GetIfPathWalkCut();

    // ---- Function paths --------------------------------------------------------------------
    // Builds the graph of the function with this id, appends it to the source's .flo (the
    // flag is written into every record; see SetFlowGraphWritten), and stores the paths from the body start line to
    // every end node under the path limit; the number of stored paths. The three texts are
    // kept for the queries below; a null root folder counts as empty.
    int GetAllFunPath(const char* rootFolder, const char* sourceFile, const char* outputFolder, int id, int flag);
    // Builds the function's graph into the node map only (no file, no paths); 0.
    int GetFunAllNode(const char* rootFolder, const char* sourceFile, const char* outputFolder, int id, int flag);
    // The parameters of the function: each name with its variable number (the first of a
    // name wins). Empty unless the variable tables are loaded.
    std::map<std::string, int> GetFunParamList(int id);

    // ---- Node and path queries ------------------------------------------------------------------
    // The smallest line above 0 of the node map (which 0) or of the second node map; the
    // largest line when none is above 0; -1 for an empty map.
    int GetFunFlowOriginLine(int which);
    // Writes the node's successors ("%6d%6d": line, link code, a line each) to temp_data.txt
    // beside the source's intermediate files; their number (0 when the file cannot be made).
    int GetDstNodes(int nodeLine, int which);
    // The successors that GetDstNodes writes, in the same order, handed over in memory: for
    // a caller in the same process that walks a whole graph, one file per node is the cost.
    // Empty for a line without entry.
    std::vector<DstNode> GetDstNodeList(int nodeLine, int which);
    // Writes the node count of every stored path to OUTPUT/auxfiles/fun_node.dat (the folder
    // made when missing; the file replaced whole or left as it was); the path count.
    int GetPathNodeCount(int id);
    // True when the stored path ends on a real line whose node type is none of 3, 4 and 6
    // (it runs off the function without a return): then count, coming in as the capacity of
    // `lines`, goes out as the path's node count, and at most capacity lines are written.
    // A path that leaves a block closing on the function's last line ("} }") for the exit
    // node, not through a return, exit call or throw, runs off the function too: its last
    // line is written as the function's end line.
    bool GetLackReturnPath(int key, int& count, int* lines);
    // The average line density of the stored paths (the running maximum of the per-line
    // counts, averaged over the counted lines; NaN when no line is counted); out[0] gets the
    // largest count.
    float GetFunLinePathAverageDensity(int* out);

    // ---- Variables along paths ---------------------------------------------------------------
    // Whether the stored path references the variable on a line after startLine once it has
    // passed startLine; true when it never passes it or the key is unknown.
    bool IfSpecPathHaveRefFromSpecStart(int startLine, int key, int unused, int variableId);
    // The uses of the assignment and reference tables on the lines of the stored path, by
    // line and use number. count comes in as the capacity of the three arrays and goes out
    // as the number of uses; at most capacity entries are written. Always 1.
    int GetVarUseInfoInSpecPath(int key, int& count, int* lines, int* useIds, int* useTypes);
    // The same uses' numbers into OUTPUT/auxfiles/temp_data.txt; 1 when at least one was
    // written, 0 otherwise or when the file cannot be made.
    int GetVarUseInfoInSpecPath(int key);

    // ---- Paths to a given line ----------------------------------------------------------------
    // The paths from the start of the function that holds the line to that line, on the
    // analysis builder's graph: a path ends where it reaches the line, passes it in line
    // order, or meets an else or else-if at or after it. The first call on an object (and
    // the first after Init or on another file) also loads the variable tables, the
    // variable-use map, the struct and union lists and OUTPUT/specinfo.txt. Stores at most
    // the path limit + 1 paths (never more than 1,000,000); the number stored. A line in no
    // function builds nothing and gives 0.
    int GetAllPathToSpecLine(const char* rootFolder, const char* sourceFile, const char* outputFolder, int line);
    // The same on the exported builder's graph, loop-aware: when a loop holds the line, a
    // path that reaches it runs on until it comes back to the loop's start line, so the
    // stored path covers one pass through the loop.
    int GetAllUltiPathToSpecLine(const char* rootFolder, const char* sourceFile, const char* outputFolder, int line);

    // ---- Path conditions and assignments --------------------------------------------------------
    // The assignments and branch conditions that a reader of the stored path meets, in path
    // order (lines between two nodes linked in line order only below `line`). The taken
    // tests read the node kinds that the exported builder writes (48 after a taken if, 47
    // after a taken else-if), so the texts are meant for paths of GetAllUltiPathToSpecLine;
    // on paths of the analysis builder every if and else-if reads as not taken.
    // An unstored key: null, and count, codes and lines untouched. Otherwise count comes in
    // as the capacity of codes and lines (null arrays are skipped) and goes out as the number
    // of texts; at most capacity codes and lines are written. The result holds that many
    // texts, each in a buffer of at least 2,000 characters and never shorter than its text;
    // the caller frees each buffer and then the array with delete[], or with FreeConStrArray.
    char** GetSpecPathConStrAndAssignStr(int line, int key, int& count, int* codes, int* lines);
    // Frees a result of GetSpecPathConStrAndAssignStr with its count; null is allowed.
    static void FreeConStrArray(char** texts, int count);
    // Whether an assignment on the lines of the stored path (its nodes but the last, and
    // below `line` the lines between nodes linked in line order) assigns the variable.
    // False for an unstored key.
    bool IfPathHaveSpecVarAssign(int line, int key, int unused, int variableId);

    // ---- Ultimate path conditions --------------------------------------------------------------
    // The branch conditions that the stored path takes, in ultimate form: the walk enters
    // the assignments of the lines it passes (after the constant globals) and replays a loop
    // whose exit it takes while the loop's condition is constantly true, at most 1,000
    // times in one call (past that the loop counts as not constant). A
    // non-empty text adds a last record (last line, 8, its ultimate form). An unstored key:
    // null, count, codes and lines untouched. Otherwise count comes in as the capacity of
    // codes and lines (null arrays are skipped) and goes out as the number of texts; the
    // buffers are as for GetSpecPathConStrAndAssignStr (free with FreeConStrArray).
    char** GetSpecPathUltimateConStr(int line, int key, int& count, int* codes, int* lines, char* text);

    // ---- Block tree and graph -------------------------------------------------------------------
    // The block tree of the function with this id (0: of every function) from the file-wide
    // tables, in full mode (0) or essential mode (any other); it replaces that mode's tree.
    void BuildBlockTree(int id, int mode);
    // The graph of the function from the stored tree of the mode, into the node map (mode 0)
    // or the second node map (any other), which is emptied first. A function id without a
    // function record leaves the map empty.
    void GetFunPathGraph(int id, int mode);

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
    // Empties the tables of the longer load of the path-to-line queries.
    void ForgetLineQueryTables();

    // ---- Function paths after the load --------------------------------------------------------
    // The analysis builder's graph of the function, built from a slice of the loaded tables.
    NodeMap BuildAnalysisGraph(int id, int flag);
    // What GetAllFunPath does after the load, up to the enumeration: graph, .flo, assignments,
    // parameters, current function record; the graph to enumerate.
    std::shared_ptr<const pathwork::PathGraph> PrepareFunPaths(const std::string& auxBase, int id, int flag);
    // PrepareFunPaths and the storing enumeration; the number of stored paths.
    int FindFunPaths(const std::string& auxBase, int id, int flag);

    // ---- Paths to a given line after the load ---------------------------------------------------
    // The longer load of the path-to-line queries, once per loaded file.
    void LoadLineQueryTables(const std::string& auxBase);
    // Stores the three argument texts; the aux base path they name.
    std::string StoreLineQueryArguments(const char* rootFolder, const char* sourceFile, const char* outputFolder);
    // What both queries do after the arguments: load, current function (none: nothing is
    // built and the result is 0), graph of either builder, assignments, parameters, walk.
    int FindPathsToLine(const std::string& auxBase, int line, bool loopAware);
    // The enumerations from the start node (only its line is read; a start node always has
    // link code 3 and node type -1). A loop start line of 0 or below means no loop.
    void FindAllPathToSpecLine(DstNode start, int predecessorLine, int targetLine);
    void FindAllUltiPathToSpecLine(DstNode start, int predecessorLine, int targetLine, int loopStartLine);
    // Over every loop of the file: the line lies in (start, end] of a while or for or in
    // (begin, end] of a do.
    bool IfInLoopBlock(int line);
    // Some while or for starts on the line, or some do begins on it.
    bool IfLoopBlockStartLine(int line);
    // The start line of the first while, else the begin line of the first do, else the start
    // line of the first for (line order) that holds the line strictly inside; -1 for none.
    int GetAnceLoopStartLineByLine(int line);
    // The index of the first node on the line; -1 for none.
    int GetNodeIndexByLine(FlowPath nodes, int line);

    // ---- Condition texts -------------------------------------------------------------------------
    // The list with the record of the branch node on `line` of this kind appended, as is when
    // the next kind takes the branch and as !(...) otherwise; unchanged for other kinds or an
    // empty condition.
    std::vector<SmtLineInfo> AppendOneConStr(int line, int kind, int nextKind, std::vector<SmtLineInfo> list);
    std::string GetSpecBlockCon(int line, int type);
    // The condition of the block of this type whose start line (for: condition part) is line.
    std::string GetSpecBlockConWithType(int line, int type);
    // The condition of the statement beginning on the line (if, else-if, else, while, do,
    // case, for, in this order).
    std::string GetSpecBlockConWithoutType(int line);
    // The condition that leads into the if or else-if beginning on the line: an else-if's
    // reads as the chain before it, "||", its own.
    std::string GetSpecIfCon(int beginLine);

    // ---- Variable-use selections ----------------------------------------------------------------
    void GetFunAssignVarSeqList(int id, int line);
    void GetUltiFunAssignVarSeqList(int id, int line);
    void GetFunRefVarSeqList(int id, int line);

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

    // ---- Source text ------------------------------------------------------------------------
    // The next token at or after `from`, read by the object's own token scanner; `echo` is
    // the scanner's flag. No token left: a range that begins at `end`.
    TokenRange get_token(BrenStream::iterator from, BrenStream::iterator end, bool echo);
    // The characters of the range, across block boundaries, of any length.
    std::string GetFirstTokenString(TokenRange range);

    // ---- Macro expansion -----------------------------------------------------------------------
    // The two parts joined, with one blank between a name or number end and a name, number
    // or "*" start; either part empty: the other.
    std::string CombinTwoStrPart(std::string first, std::string second);
    // The body with each formal parameter replaced by its actual ("#" before one quotes it;
    // "__VA_ARGS__" takes the actuals from the "..." position on, joined by ","). A formal
    // without an actual becomes empty; "__VA_ARGS__" without "..." stays as it is.
    std::string GetPosterReplaceMacroVal(std::string body, std::vector<std::string> actuals,
                                         std::vector<std::string> formals);
    // Whether the macro name is followed by "()" that does not end at `end`; out gets the
    // text after the ")" (empty when false).
    bool IfEmptyParmMacroUse(TokenRange name, BrenStream::iterator end, std::string& out);
    // The arguments of the macro use after `name` (at least `wanted` of them when a list
    // is cut off, reading on over further lists); out gets the text after the closing ")".
    // An unclosed list ends at `end` with the arguments read so far.
    std::vector<std::string> GetActualParmList(TokenRange name, BrenStream::iterator end, int wanted,
                                               std::string& out, int unused);

    // ---- Ultimate values of expressions ----------------------------------------------------------
    // The text with every variable that the ultimate value table gives a value replaced by
    // it, folded to one "%f" number where everything is constant. A text that gives no tree
    // (or one too deep to walk) comes back as it is with the computed flag cleared.
    std::string GetUltimateExpStr(std::string text);
    // The dispatcher: the ultimate text of the subtree (empty for an absent node or a kind
    // without a handler).
    std::string GetUltiInfoFromExpBinTree(nodNew* node, nodNew* parent, int depth);
    std::string DealCommonOper(nodNew* node, nodNew* parent);
    std::string DealPPSSOper(nodNew* node, nodNew* parent, int depth);
    std::string DealNegPosOper(nodNew* node, nodNew* parent, int depth);
    std::string DealCastOper(nodNew* node, nodNew* parent, int depth);
    std::string DealSmallKhOper(nodNew* node, nodNew* parent, int depth);
    std::string DealDouOper(nodNew* node, nodNew* parent, int depth);
    std::string DealTriOper(nodNew* node, nodNew* parent, int depth);
    std::string DealAddrOper(nodNew* node, nodNew* parent, int depth);
    std::string DealFunUseOper(nodNew* node, nodNew* parent, int depth);
    std::string DealDkhOper(nodNew* node, nodNew* parent, int depth);
    std::string DealSetValOper(nodNew* node, std::string op, int depth);
    // Member access and dereference: the value the path gave the member or the object
    // reached (see below), else the access as text with the computed flag cleared.
    std::string DealObjOper(nodNew* node, nodNew* parent, int depth);
    std::string DealPointerOper(nodNew* node, nodNew* parent, int depth);
    // Binary operators (folding, pointer offset forms) and subscripts (element values).
    std::string DealCommonDoubleEyeOper(nodNew* node, nodNew* parent, std::string op, int depth);
    std::string DealMidKHOper(nodNew* node, nodNew* parent, int depth);
    // The value of a constant expression text (constant 1), else -1.0 (constant 0).
    double GetConExpVal(std::string text, int& constant);
    // Whether the operand still denotes an array after the subscripts and dereferences
    // applied to it.
    bool IfAddrOperand(nodNew* node, nodNew* parent, int depth);
    // The text from its first character that is not white space (a line feed is kept).
    static std::string TrimLeadingBlanks(std::string text);
    // The variable with this sequence number; an empty record when none.
    VariantData GetVariantBySeq(int seq);

    // ---- Array element values ----------------------------------------------------------------
    // The index texts of the first subscript chain of an access text: a[1][b[2]] gives 1, b[2].
    std::vector<std::string> GetArrayElemIndexStr(std::string target);
    // The element of a whole brace initialiser that the indexes (outermost first) select,
    // as written; empty when the text ends before it.
    std::string GetSpecElemValFromWhole(std::vector<std::string> indexes, std::string whole);
    // The value the path gave the element that the access text names (found 1), else the
    // access text (found 0). Reads the index list of the subscript being resolved.
    std::string GetArrayUltimatStr(std::string name, std::string access, int& found);
    // The same for an access inside a token stream, from its name token; empty when no
    // value is known.
    std::string GetArrayUltimatStr(TokenRange name, BrenStream::iterator end, int& found);
    std::string GetArrayNameFromExp(nodNew* node);
    std::vector<std::string> GetElemIndexFromArrayExp(nodNew* node);
    std::string GetArrayWholeOperandStr(std::string name, std::vector<std::string> indexes);
    bool GetIfAllElemComputed(std::vector<std::string> texts);
    int GetArrayFirstDimBound(std::string text);
    // The per-dimension indexes of a flat element offset, row-major over the bounds.
    std::vector<int> GetArrayElemIndexStrFromUltiIndex(int offset, std::vector<std::string> bounds);

    // ---- Pointer values ---------------------------------------------------------------------
    // The value the path gave the object that the dereference text reaches: an assignment
    // of that very text or of the element base[indexes][offsets], or the element cut out of
    // a whole initialiser of the base (found 1); else the dereference text, found untouched.
    std::string GetPointerUltimateStr(std::string text, std::string addressOperand, std::vector<std::string> offsets,
                                      int& found);
    // The base pointer name of a dereference chain: *p and *(*(p@1)@2) give p, **pp nothing.
    std::string GetUltimateAddrOperand(nodNew* node);
    // The offsets of a dereference chain as written, innermost first: *(*(p@1)@2) gives 1, 2.
    std::vector<std::string> GetOffsetList(nodNew* node);
    // The value of a pointer variable itself (found 1), else its element [0]...[0] out of a
    // whole initialiser of `count` dimensions (found 1), else empty (found 0).
    std::string GetPurePointerVal(std::string name, int count, int& found);
    // The first token of the text that begins with a letter; empty when none.
    std::string GetPureNameFromPointerStr(std::string text, int& unused);

    // ---- Object and struct member values ----------------------------------------------------------
    // The value the path gave the member that the access text names: an assignment of the
    // access itself, or the member cut out of a whole initialiser of the base variable
    // through the member lists of its type (found 1); else the access text.
    std::string GetObjPropUltimatStr(std::string access, int& found);
    // The base name and the member names of an access chain on a plain name (s.in.x gives
    // s, in, x); empty for any other base.
    std::vector<std::string> GetObjPropListStr(std::string access);
    std::string GetPureVarNameFromObjName(std::string text);
    // The members of the struct (tried first) or union that the type text names; empty
    // when it names neither.
    std::vector<VariantData> GetDefinedPropList(std::string typeText);
    // The member of a whole initialiser at the positions (outermost first); found 1.
    std::string GetSpecPropValFromWhole(std::vector<int> positions, std::string whole, int& found);

    // ---- Ultimate path conditions (walk helpers) ---------------------------------------------------
    // The list with the ultimate record of the branch node on `line` appended.
    std::vector<SmtLineInfo> AppendOneUltiConStr(int line, int kind, int nextKind, std::vector<SmtLineInfo> list);
    // The loop that the step from `current` to `next` leaves through its end line, with its
    // condition's constant value (1, 0, or -1 when not constant); begin line -1 for none.
    QKLoopData GetLoopBlockByForcedExitNode(int current, int next);
    // Enters the increment assignments of the for loop that ends on the line.
    void DealForConChangeSta(int endLine);
    // Enters the record in the ultimate value table: value and target in ultimate form.
    void EnterUltimateAssignment(VarUseData record);
    // Enters every assignment record of the lines [first, end).
    void EnterAssignmentLines(long long first, long long end);
    // Puts the constant globals' assignments outside functions in the empty table.
    void EnterConstantGlobals();

    std::unique_ptr<pathwork::FlowState> state;
};
