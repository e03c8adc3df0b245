#pragma once
// FileTables: everything the intermediate file writer writes for one source file, as one
// value. The rule checker's handlers fill one in place and its run hands it over; the
// pipeline gives it to CAuxFileWriter::WriteAllAuxFiles by const reference. The driver and
// the reformatter hand the few tables they fill through the writer's setters, which fill
// the writer's own FileTables.
//
// Each table says the file and record it becomes (the layouts are in
// model/auxformat/layouts/). A vector keeps the order the stage appended; a map and a set
// are ordered by key.
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/file_kind.h"
#include "model/records/records.h"

struct FileTables {
    using ViolationMap = std::multimap<int, ViolationEntry>;
    // Conditional expressions by (operator line, running number), so that two on one line
    // keep a record each.
    using CondOpTable = std::map<std::pair<int, int>, CondOpData>;
    // File number (0 the main file) -> source line -> the formatted lines it gave.
    using LineMap = std::map<int, std::map<int, LineRangeEntry>>;
    // The seven counts of .qk record 205 (parser/writer/count_summary.h).
    using CountSummary = std::array<int, 7>;

    // ---- Settings --------------------------------------------------------------------------
    int fileKind = FILE_KIND_C;    // FILE_KIND_C, _CPP, _HEADER or _JAVA
    int sourceLineCount = 0;       // .qk 000: lines of the main source file
    int formattedLineCount = 0;    // .qk 000: lines of the formatted text
    int sourceBlankLineCount = 0;  // .qk 000: blank lines of the main source file
    bool definesMain = false;      // .qk 011: a function named main is defined
    bool declaresBOOL = false;     // .qk 061: a declaration or parameter has the type BOOL
    bool declaresBool = false;     // .qk 061: one has the type bool
    CountSummary countSummary{};   // .qk 205, written when its first count is above 0

    // ---- .qk, .for and the edge records ------------------------------------------------------
    std::map<int, ForData> forTable;                       // .for, 009
    std::vector<WhileData> whileTable;                     // 013
    std::vector<DoData> doTable;                           // 015
    std::vector<ConditionData> unreachableRanges;          // 016
    std::multimap<std::string, int> gotoLabelTable;        // 017
    std::vector<std::array<int, 3>> addedBraceList;        // 018: block kind, statement number, keyword line
    std::multimap<std::string, LabelData> labelTable;      // 019, by label name
    std::map<int, ContinueData> continueTable;             // 020, by continue line
    std::vector<BreakData> breakTable;                     // 021
    std::vector<SwitchData> switchTable;                   // 022
    std::vector<CaseData> caseTable;                       // 023
    std::vector<ElseData> elseTable;                       // 024
    std::vector<IfData> ifTable;                           // 029
    std::vector<UnionData> unionTable;                     // 030
    std::vector<std::pair<int, int>> intPairList;          // 031
    std::vector<StructData> structTable;                   // 037
    std::multimap<int, int> localDeclTable;                // 039: function number -> line
    std::vector<GotoData> gotoTable;                       // 040
    std::multimap<int, ExitData> exitCallTable;            // 041, by calling function
    std::map<int, ClassInfo> classTable;                   // 055 (C++ and Java sources)
    std::map<int, NamespaceInfo> namespaceTable;           // 056
    std::map<int, TryData> tryTable;                       // 057
    std::map<int, ThrowData> throwTable;                   // 058
    std::map<int, CatchData> catchTable;                   // 059
    std::set<std::string> includeNames;                    // 060 (not for Java sources)
    std::map<int, std::string> returnTable;                // 107: variable number -> name
    std::map<int, std::string> braceLayoutTable;           // 283
    std::vector<ElseIfData> elseIfTable;                   // 292
    std::map<int, std::string> lineFileMap;                // 295: formatted line -> source file
    std::map<std::string, StorageData> storageTable;       // 296, by tag name
    CondOpTable condOpTable;                               // 008 and edge record 007
    std::multimap<int, LogicOpData> logicOpTable;          // edge record 005
    std::set<int> blockLines;                              // searched while edge records 004 are built
    // Records whose layouts readers of .qk know but that nothing in this system fills.
    std::set<int> intSet;                                          // 026
    std::vector<int> intList;                                      // 033
    std::map<int, std::string> javaTextMap;                        // 073, Java sources only
    std::map<int, FinallyData> finallyTable;                       // 290
    std::map<int, SyncData> syncTable;                             // 291
    std::multimap<std::string, JavaMethodData> javaMethodTable;    // 293, Java sources only
    std::map<std::string, Kind294Data> namedScopeTable;            // 294

    // ---- The other files ---------------------------------------------------------------------
    ViolationMap violationMap;         // .vio 001
    ViolationMap secondViolationMap;   // .vio 002 (the first stage's: 003)
    std::vector<FunNameData> funNameTable;                 // .fnm
    std::map<int, FunctionInfo> functionTable;             // .fun, .ret; call edges 006
    std::map<int, FunUseData> funUseTable;                 // .fui; call edges 006
    std::multimap<int, LibCallData> libCallTable;          // .ofu, by function body
    std::multimap<std::string, FunDeclData> funDeclTable;  // .fde
    std::map<int, VariantData> varTable;                   // .var
    std::multimap<int, VarUseData> varUseTable;            // .vus
    std::vector<TypedefData> typedefTable;                 // .typ
    std::vector<EnumData> enumTable;                       // .enm
    std::vector<ConditionPartData> conditionPartTable;     // .con
    std::vector<LogicExpData> logicExpTable;               // .lge
    std::vector<AnotateData> commentTable;                 // .ano
    std::set<int> blankLines;                              // .bla
    LineMap lineMap;                                       // .lin
    std::map<int, IncludeStateData> includeTable;          // .inc
    // Declarations merged from the included headers (.sys).
    std::map<std::string, StructData> sysStructTable;         // 001
    std::map<std::string, UnionData> sysUnionTable;           // 002
    std::multimap<std::string, TypedefData> sysTypedefTable;  // 003, by the type they name
    std::map<std::string, EnumData> sysEnumTable;             // 004
    std::map<std::string, VariantData> sysVariableTable;      // 005: variables and functions
};
