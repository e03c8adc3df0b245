#pragma once
// CAuxFileWriter: turns the tables that srcparse's stages build for one source file into
// the intermediate files of the auxfiles folder, which every other deliverable reads back.
// It owns the layout of every such file and holds no analysis: a stage hands over its
// tables through the setters (each replaces the table with a copy) and calls one write
// operation with the aux base path; the file is that path followed by its suffix.
//
// Three stages use a writer of their own in one run: the driver creates .vio, the
// reformatter writes .fnm, .lin, .inc and appends to .vio, the rule checker's run writes
// everything else through WriteAllAuxFiles.
//
// Every file is built in memory and reaches the disk through a temporary file beside it
// and a rename (AuxFileOutput), so a failed write leaves the earlier file whole; each
// write operation returns false when any of its files could not be written, and the other
// files are still written. Texts follow the one convention of model/auxformat/aux_text.h.
//
// The definitions are split by file:
//   aux_file_writer.cpp   construction, setters, WriteAllAuxFiles
//   qk_header_records.cpp, qk_statement_records.cpp, qk_declaration_records.cpp,
//   qk_edge_records.cpp, for_file.cpp      .qk (its four blocks and the edges) and .for
//   vio_file.cpp          .vio
//   fnm_file.cpp          .fnm
//   function_files.cpp    .fun, .ret, .fui, .ofu, .fde
//   variable_files.cpp    .var, .vus, .sod, .typ, .enm, .fva
//   line_files.cpp        .bla, .ano, .lge, .con
//   lin_inc_files.cpp     .lin, .inc
//   sys_file.cpp          .sys
//   entity_files.cpp      WriteEntityFiles
//   record_text.h         what the files share: paths, joined lists, leading line breaks
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records/records.h"
#include "parser/writer/aux_file_output.h"

class CAuxFileWriter {
public:
    using ViolationMap = std::multimap<int, ViolationEntry>;
    // Conditional expressions by (operator line, running number), so that two on one
    // line keep a record each.
    using CondOpTable = std::map<std::pair<int, int>, CondOpData>;
    // The line map: file number (0 the main file) -> source line -> the formatted lines it gave.
    using LineMap = std::map<int, std::map<int, LineRangeEntry>>;

    // The seven counts of .qk record 205, in the order SetCountSummary takes them.
    using CountSummary = std::array<int, 7>;

    CAuxFileWriter() = default;

    // ---- Settings -------------------------------------------------------------------
    void SetFileKind(int kind);  // 100 C (the initial value), 101 C++, 102 header, 103 Java
    void SetFlowHeader1(int value);
    void SetFlowHeader2(int value);
    void SetFlowHeader3(int value);
    void SetFlowFlag(bool value);
    void SetCheckerFlag1(bool value);
    void SetCheckerFlag2(bool value);
    void SetCountSummary(int totalOperators, int totalOperands, int distinctOperators, int distinctOperands,
                         int distinctVocabulary, int totalVocabulary, int operationFactors);

    // ---- Tables of .qk, .for and the edge records -----------------------------------
    void SetForTable(std::map<int, ForData> table);
    void SetWhileTable(std::vector<WhileData> table);
    void SetDoTable(std::vector<DoData> table);
    void SetConditionTable(std::vector<ConditionData> table);
    void SetGotoLabelTable(std::multimap<std::string, int> table);
    void SetLineTripleList(std::vector<std::array<int, 3>> list);
    void SetLabelTable(std::multimap<std::string, LabelData> table);
    void SetContinueTable(std::map<int, ContinueData> table);
    void SetBreakTable(std::vector<BreakData> table);
    void SetSwitchTable(std::vector<SwitchData> table);
    void SetCaseTable(std::vector<CaseData> table);
    void SetElseTable(std::vector<ElseData> table);
    void SetIfTable(std::vector<IfData> table);
    void SetUnionTable(std::vector<UnionData> table);
    void SetIntPairList(std::vector<std::pair<int, int>> list);
    void SetStructTable(std::vector<StructData> table);
    void SetLocalDeclTable(std::multimap<int, int> table);
    void SetGotoTable(std::vector<GotoData> table);
    void SetLibCallLineTable(std::multimap<int, ExitData> table);
    void SetClassTable(std::map<int, ClassInfo> table);
    void SetNamespaceTable(std::map<int, NamespaceInfo> table);
    void SetTryTable(std::map<int, TryData> table);
    void SetThrowTable(std::map<int, ThrowData> table);
    void SetCatchTable(std::map<int, CatchData> table);
    void SetIncludeList(std::set<std::string> names);
    void SetReturnTable(std::map<int, std::string> table);
    void SetBraceLayoutTable(std::map<int, std::string> table);
    void SetElseIfTable(std::vector<ElseIfData> table);
    void SetLineFileMap(std::map<int, std::string> table);
    void SetStorageTable(std::map<std::string, StorageData> table);
    void SetCondOpTable(CondOpTable table);
    void SetLogicOpTable(std::multimap<int, LogicOpData> table);
    void SetBlockLookupMap(std::set<int> lines);

    // ---- Tables of the other files ---------------------------------------------------
    void SetViolationMap(ViolationMap violations);
    void SetSecondViolationMap(ViolationMap violations);
    void SetFunNameTable(std::vector<FunNameData> table);
    void SetFunctionTable(std::map<int, FunctionInfo> table);
    void SetFunUseTable(std::map<int, FunUseData> table);
    void SetLibCallTable(std::multimap<int, LibCallData> table);
    void SetFunDeclTable(std::multimap<std::string, FunDeclData> table);
    void SetVarTable(std::map<int, VariantData> table);
    void SetVarUseTable(std::multimap<int, VarUseData> table);
    void SetTypedefTable(std::vector<TypedefData> table);
    void SetEnumTable(std::vector<EnumData> table);
    void SetConditionPartTable(std::vector<ConditionPartData> table);
    void SetLogicExpTable(std::vector<LogicExpData> table);
    void SetAnotateTable(std::vector<AnotateData> table);
    void SetBlankLines(std::set<int> lines);
    void SetLineMap(LineMap map);
    void SetIncludeTable(std::map<int, IncludeStateData> table);
    void SetSysStructTable(std::map<std::string, StructData> table);
    void SetSysUnionTable(std::map<std::string, UnionData> table);
    void SetSysTable3(std::map<std::string, EnumData> table);          // enums by name
    void SetSysTable4(std::multimap<std::string, TypedefData> table);  // typedefs by the type they name
    void SetSysTable5(std::map<std::string, VariantData> table);       // variables and functions by name

    // ---- Tables that are stored and written nowhere ----------------------------------
    void SetEnumValueTable(std::vector<EnumData> table);
    void SetSpareRecordTable(std::vector<std::string> table);
    void SetSpareMap1(std::map<int, int> map);
    void SetSpareMap2(std::map<int, int> map);

    // ---- Observation -------------------------------------------------------------------
    // Called at the start of each of the five write operations below that the stages call
    // (WriteAllAuxFiles, CreateVioFile, AppendVioFile, WriteFnmFile, WriteLinIncFiles),
    // before a file is touched, with the tables the stage handed over. Lets a round-trip
    // check keep what each writer was given; none by default. Not for concurrent runs.
    using WriteObserver = void (*)(const CAuxFileWriter& writer, std::string_view operation,
                                   const std::string& auxBase);
    static void SetWriteObserver(WriteObserver observer);
    // Read access to the tables, for that check only.
    friend struct AuxFileWriterTables;

    // ---- Write operations ------------------------------------------------------------
    // Each takes the aux base path and returns false when one of its files could not be
    // written (the others are written all the same).

    // Everything of the checker's run, in this order: CreateQkFile, AppendStatementRecords,
    // AppendEdgeRecords, AppendVioFile, AppendIncludeRecords (not for FileKind 103),
    // WriteEntityFiles, WriteSysFile. Fails when any step fails.
    bool WriteAllAuxFiles(std::string auxBase);
    // .vio: created with one 003 record per entry of the second violation map.
    bool CreateVioFile(std::string auxBase);
    // .vio: 001 records of the violation map, then 002 records of the second map, appended.
    bool AppendVioFile(std::string auxBase);
    bool WriteFnmFile(std::string auxBase);
    // .lin, then .inc.
    bool WriteLinIncFiles(std::string auxBase);

    // .qk block 1: header line and the records of the settings and single tables.
    bool CreateQkFile(std::string auxBase);
    // .for, and .qk block 2: statement, declaration and class records; fills the edge table.
    bool AppendStatementRecords(std::string auxBase);
    // .qk block 3: records 004 to 007; builds the call edge list on the way.
    bool AppendEdgeRecords(std::string auxBase);
    // .qk block 4: records 060.
    bool AppendIncludeRecords(std::string auxBase);
    // The per-entity files: .bla, .ano, .fui, .fun and .ret, .ofu, .fde, .var, .vus and
    // .sod, .typ, .enm, .fva, .lge, .con.
    bool WriteEntityFiles(std::string auxBase);
    // .sys: the declarations merged from included headers.
    bool WriteSysFile(std::string auxBase);

    // ---- Edges -------------------------------------------------------------------------
    // Adds the edges of one branch statement (kind 1 if or else if, 3 while, 4 for, 5 case,
    // 6 do) under key line k.
    void AddBranchEdges(int keyLine, int statementKind, int lineA, int lineB, int lineC, bool hasElse);
    // Fills the call edge list from the function-use and function tables.
    void AddCallEdges();
    // Searches of the block-line set.
    int FindLineInRange(int line, int low, int high) const;
    int FindLineAfter(int line) const;

    // ---- Steps of the .qk writers --------------------------------------------------------
    // .for, and the records 009, 013 and 015 into the open .qk.
    bool WriteForFile(writer::AuxFileOutput& qk, const std::string& auxBase);
    void WriteClassRecords(writer::AuxFileOutput& qk);
    void WriteJavaClassRecords(writer::AuxFileOutput& qk);
    void WriteJavaMethodRecords(writer::AuxFileOutput& qk);
    // The keys of an int set in ascending order, in decimal, joined by ",".
    static std::string JoinIntSet(std::map<int, int> set);

private:
    void NotifyObserver(std::string_view operation, const std::string& auxBase) const;

    // Steps of WriteEntityFiles, one per file (or pair of files).
    bool WriteBlaFile(const std::string& auxBase) const;
    bool WriteAnoFile(const std::string& auxBase) const;
    bool WriteFuiFile(const std::string& auxBase) const;
    bool WriteFunRetFiles(const std::string& auxBase) const;
    bool WriteOfuFile(const std::string& auxBase) const;
    bool WriteFdeFile(const std::string& auxBase) const;
    bool WriteVarFile(const std::string& auxBase) const;
    bool WriteVusSodFiles(const std::string& auxBase) const;
    bool WriteTypFile(const std::string& auxBase) const;
    bool WriteEnmFile(const std::string& auxBase) const;
    bool WriteFvaFile(const std::string& auxBase) const;
    bool WriteLgeFile(const std::string& auxBase) const;
    bool WriteConFile(const std::string& auxBase) const;

    // Settings.
    int fileKind = 100;
    int flowHeader1 = 0;
    int flowHeader2 = 0;
    int flowHeader3 = 0;
    bool flowFlag = false;
    bool checkerFlag1 = false;
    bool checkerFlag2 = false;
    CountSummary countSummary{};

    // Tables of .qk, .for and the edge records.
    std::map<int, ForData> forTable;
    std::vector<WhileData> whileTable;
    std::vector<DoData> doTable;
    std::vector<ConditionData> conditionTable;
    std::multimap<std::string, int> gotoLabelTable;
    std::vector<std::array<int, 3>> lineTripleList;
    std::multimap<std::string, LabelData> labelTable;
    std::map<int, ContinueData> continueTable;
    std::vector<BreakData> breakTable;
    std::vector<SwitchData> switchTable;
    std::vector<CaseData> caseTable;
    std::vector<ElseData> elseTable;
    std::vector<IfData> ifTable;
    std::vector<UnionData> unionTable;
    std::vector<std::pair<int, int>> intPairList;
    std::vector<StructData> structTable;
    std::multimap<int, int> localDeclTable;
    std::vector<GotoData> gotoTable;
    std::multimap<int, ExitData> libCallLineTable;
    std::map<int, ClassInfo> classTable;
    std::map<int, NamespaceInfo> namespaceTable;
    std::map<int, TryData> tryTable;
    std::map<int, ThrowData> throwTable;
    std::map<int, CatchData> catchTable;
    std::set<std::string> includeList;
    std::map<int, std::string> returnTable;
    std::map<int, std::string> braceLayoutTable;
    std::vector<ElseIfData> elseIfTable;
    std::map<int, std::string> lineFileMap;
    std::map<std::string, StorageData> storageTable;
    CondOpTable condOpTable;
    std::multimap<int, LogicOpData> logicOpTable;
    std::set<int> blockLineSet;

    // Tables of .qk records that nothing in this system fills; their layouts stay fixed
    // because readers of .qk know them.
    std::set<int> intSet;                                      // 026
    std::vector<int> intVector;                                // 033
    std::map<int, std::string> javaTextMap;                    // 073, Java only
    std::map<int, FinallyData> finallyTable;                   // 290
    std::map<int, SyncData> syncTable;                         // 291
    std::map<std::string, Kind294Data> kind294Table;           // 294
    std::multimap<std::string, JavaMethodData> javaMethodTable;  // 293, Java only

    // Tables the writer fills itself while it writes .qk.
    std::multimap<int, EdgeData> edgeTable;  // 004, by the statement's key line
    std::vector<EdgeData> callEdgeList;      // 006

    // Tables of the other files.
    ViolationMap violationMap;
    ViolationMap secondViolationMap;
    std::vector<FunNameData> funNameTable;
    std::map<int, FunctionInfo> functionTable;
    std::map<int, FunUseData> funUseTable;
    std::multimap<int, LibCallData> libCallTable;
    std::multimap<std::string, FunDeclData> funDeclTable;
    std::map<int, VariantData> varTable;
    std::multimap<int, VarUseData> varUseTable;
    std::vector<TypedefData> typedefTable;
    std::vector<EnumData> enumTable;
    std::vector<ConditionPartData> conditionPartTable;
    std::vector<LogicExpData> logicExpTable;
    std::vector<AnotateData> anotateTable;
    std::set<int> blankLines;
    LineMap lineMap;
    std::map<int, IncludeStateData> includeTable;
    std::map<std::string, StructData> sysStructTable;
    std::map<std::string, UnionData> sysUnionTable;
    std::map<std::string, EnumData> sysEnumTable;
    std::multimap<std::string, TypedefData> sysTypedefTable;
    std::map<std::string, VariantData> sysVariableTable;

    // Stored, written nowhere.
    std::vector<EnumData> enumValueTable;
    std::vector<std::string> spareRecordTable;
    std::map<int, int> spareMap1;
    std::map<int, int> spareMap2;
};
