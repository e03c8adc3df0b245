#pragma once
// DESIGN model/loader/: the intermediate data loader. CFlowDataLoader (this header) owns
// the tables (flow_tables.h, line_tables.h, record_tables.h, result_tables.h); each file
// has its reader, *_records.cpp or result_files.cpp, reading records through the layouts
// of model/auxformat/layouts/ (record_reader.h); link_passes.cpp links tables afterwards.
//
// CFlowDataLoader: everything the analyses know about one source file after srcparse
// parsed it, read back from the file's intermediate files into typed tables. Getters
// hand out copies; one object serves one source file.
//
// Loading never fails as a whole: a missing or empty file leaves its tables empty, a
// damaged record is dropped. What could not be read is noted in GetLoadResult().
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/file_kind.h"
#include "model/loader/flow_records.h"
#include "model/loader/flow_tables.h"
#include "model/loader/line_tables.h"
#include "model/loader/load_result.h"
#include "model/loader/result_tables.h"
#include "model/loader/source_locator.h"
#include "model/loader/rule_table.h"
#include "model/loader/record_tables.h"
#include "model/records/records.h"

namespace model::loader {
class RecordLine;
class ViolationContext;
}

class CFlowDataLoader {
public:
    // File kinds of the source file.
    static constexpr int kFileKindC = FILE_KIND_C;
    static constexpr int kFileKindCpp = FILE_KIND_CPP;
    static constexpr int kFileKindHeader = FILE_KIND_HEADER;
    static constexpr int kFileKindJava = FILE_KIND_JAVA;

    CFlowDataLoader() = default;

    // Settings. A new aux base path (one that differs from the stored one) starts the
    // loader afresh: every table, count and flag read for the previous file is dropped,
    // so a caller that moves on to another file never sees the old file's data.
    void SetAuxBasePath(std::string path);
    void SetAppFolder(std::string folder) { appFolder = std::move(folder); }
    void SetSourcePath(std::string path) { sourcePath = std::move(path); }
    void SetFileKind(int kind) { fileKind = kind; }

    // Reads the intermediate files of one source file in their fixed order, then runs the
    // link passes of the file's language.
    void LoadAll(std::string auxBase);

    // Link passes: copy into each class record the variables, declarations and function
    // definitions whose owner id names the class (and, for Java, into each record 293 the
    // declarations of its id). The containers they fill are replaced, never added to.
    void LinkCppData();
    void LinkJavaData();
    void LinkJavaDeclData();

    // The main intermediate file: aux base + ".qk", with ".for" read first. Any mode
    // other than 0 reads nothing.
    void LoadFlowFile(std::string auxBase, int mode = 0);
    // Only the .qk records of the given kinds, each filed as LoadFlowFile files it, for a
    // reader that needs a few of its tables; .for is not read. No kinds: nothing is read.
    void LoadFlowFileKinds(std::string auxBase, std::span<const int> kinds);
    // aux base + ".for": the clause texts of the for statements.
    void LoadForFile(std::string auxBase);
    // Records 004 to 007 of aux base + ".qk" into the block-record table.
    void LoadBlockRecords(std::string auxBase);

    // What the reads so far could not read.
    const model::loader::LoadResult& GetLoadResult() const { return loadResult; }
    // Read-only view of every table, for tools and tests that look at the tables that
    // no getter hands out.
    const FlowTables& InspectTables() const { return flowTables; }

    // Getters: each returns a copy.
    FileBaseInfo GetFileBaseInfo() const { return flowTables.fileBaseInfo; }
    int GetSrcLineCount() const { return flowTables.srcLineCount; }
    int GetSrcBlankLineCount() const { return flowTables.srcBlankLineCount; }
    bool GetKind11Flag() const { return flowTables.definesMain; }
    int* GetHalsteadCounts(int* counts) const;
    std::map<std::pair<int, int>, CondOpData> GetKind8Map() const { return flowTables.condOpMap; }
    std::map<int, ForData> GetForMap() const { return flowTables.forMap; }
    std::vector<WhileData> GetWhileList() const { return flowTables.whileList; }
    std::vector<DoData> GetDoList() const { return flowTables.doList; }
    std::multimap<std::string, int> GetKind17Map() const { return flowTables.gotoLabelMap; }
    std::vector<MarkerRecord> GetKind18List() const { return flowTables.addedBraceList; }
    std::multimap<std::string, LabelData> GetLabelMap() const { return flowTables.labelMap; }
    std::map<int, ContinueData> GetContinueMap() const { return flowTables.continueMap; }
    std::vector<BreakData> GetBreakList() const { return flowTables.breakList; }
    std::vector<SwitchData> GetSwitchList() const { return flowTables.switchList; }
    std::vector<CaseData> GetCaseList() const { return flowTables.caseList; }
    std::vector<ElseData> GetElseList() const { return flowTables.elseList; }
    std::set<int> GetKind26Set() const { return flowTables.kind26Set; }
    std::vector<IfData> GetIfList() const { return flowTables.ifList; }
    std::vector<ElseIfData> GetElseIfList() const { return flowTables.elseIfList; }
    std::vector<UnionData> GetUnionList() const { return flowTables.unionList; }
    std::vector<std::pair<int, int>> GetKind31List() const { return flowTables.intPairList; }
    std::vector<Kind34Record> GetKind34List() const { return flowTables.kind34List; }
    std::vector<StructData> GetStructList() const { return flowTables.structList; }
    std::multimap<int, int> GetKind39Map() const { return flowTables.localDeclMap; }
    std::vector<GotoData> GetGotoList() const { return flowTables.gotoList; }
    std::multimap<int, ExitData> GetKind41Map() const { return flowTables.exitCallMap; }
    std::map<int, ClassInfo> GetClassMap() const { return flowTables.classMap; }
    std::map<int, NamespaceInfo> GetNamespaceMap() const { return flowTables.namespaceMap; }
    std::map<int, SyncData> GetKind291Map() const { return flowTables.syncMap; }
    std::map<int, std::string> GetKind73Map() const { return flowTables.javaTextMap; }
    std::map<int, std::string> GetKind107Map() const { return flowTables.returnTextMap; }
    std::multimap<std::string, JavaMethodData> GetKind293Map() const { return flowTables.javaMethodMap; }
    std::map<std::string, Kind294Data> GetKind294Map() const { return flowTables.namedScopeMap; }
    std::map<int, std::string> GetFilePathMap() const { return flowTables.filePathMap; }
    // Tables of the data model that no reader fills: always empty.
    std::map<int, int> GetEmptyIntMap() const { return unfilledIntMap; }
    std::vector<AnotateData> GetEmptyRecordList() const { return unfilledRecordList; }
    std::map<int, std::string> GetEmptyStringMapA() const { return unfilledTextMapA; }
    std::map<int, std::string> GetEmptyStringMapB() const { return unfilledTextMapB; }
    // Reads the block records on first use (again while the table is empty).
    std::multimap<int, EdgeData> GetBlockRecordMap();

    // ---- Line, comment and include records -------------------------------------------
    // Each takes the aux base path. The .ano, .bla, .con, .lge and .inc readers empty their
    // table first, even when the file is missing; .lin and .ins only add.
    void LoadAnoFile(std::string auxBase);
    void LoadBlaFile(std::string auxBase);
    void LoadConFile(std::string auxBase);
    void LoadLgeFile(std::string auxBase);
    void LoadLinFile(std::string auxBase);
    // .lin for the way back alone (GetSourceLocation, GetSourceLocator): the formatted-line
    // table as LoadLinFile fills it, without the per-file table, which GetFormattedLine and
    // the violation reader need. On a loader that read .lin before it is LoadLinFile.
    void LoadLinFormattedLines(std::string auxBase);
    void LoadIncFile(std::string auxBase);
    void LoadInsFile(std::string auxBase);
    // Rebuilds the formatted-line table from the per-file line table: included files
    // (numbers above 0) claim a formatted line before the main file (0).
    void BuildLineTable();

    std::vector<AnotateData> GetAnotateList() const { return lineTables.anotateList; }
    std::set<int> GetBlankLineSet() const { return lineTables.blankLineSet; }
    std::vector<ConditionPartData> GetConList() const { return lineTables.conList; }
    std::vector<LogicExpData> GetLgeList() const { return lineTables.lgeList; }
    std::map<int, IncludeData> GetIncludeMap() const { return lineTables.includeMap; }
    // Full path to include name of every include record of kind 4; the lowest file
    // number wins a path.
    std::map<std::string, std::string> GetIncludeNameMap() const;
    // The source line of a formatted line, and in `path` the file that holds it (left as
    // it was when the file number has no path). A line without an entry is returned as it
    // is, `path` untouched.
    int GetSourceLocation(int formattedLine, std::string& path) const;
    // The tables GetSourceLocation reads, copied for a holder that outlives the loader.
    model::loader::SourceLocator GetSourceLocator() const;
    // The first formatted line of a source line of a file; the source line itself when
    // the line tables hold no entry for it.
    int GetFormattedLine(int sourceLine, int fileNumber) const;
    const LineTables& InspectLineTables() const { return lineTables; }

    // ---- Rule tables -------------------------------------------------------------------
    // The program folder's crule.rul and java_rule.rul; the argument is not used. Rows
    // already read keep their number. Without a program folder nothing is read.
    void LoadRuleFile(std::string auxBase);
    void LoadJavaRuleFile(std::string auxBase);
    const std::map<int, RuleTableEntry>& InspectRuleTable() const { return ruleTable; }

    // ---- Result files ------------------------------------------------------------------
    // .vio into the two violation tables (emptied first). Needs the file-path table
    // (.qk), the function table and the line tables (LoadLinFile) read before it.
    void LoadVioFile(std::string auxBase);
    // _fun.met into the function-metric table; ids already read keep their record.
    void LoadFunMetFile(std::string auxBase);
    // .flo into the flow map; functions and from lines already read keep their entry.
    void LoadFloFile(std::string auxBase);
    // Leaves an empty .flo for pathwork to append to.
    void ClearFloFile(std::string auxBase);
    // The last file number whose path equals `path`; -1 when none does.
    int FindFileNumberByPath(const std::string& path) const;
    // True when a function's lines hold `line`: declaration start <= line < end line.
    bool IsLineInFunction(int line) const;
    // The first function, in id order, whose lines hold `line` strictly inside
    // (declaration start < line < end line); none when no function does.
    std::optional<FunctionInfo> GetFunInfoByLine(int line) const;
    // Path numbers to node counts from `fileBase` + ".dat" (fun_node.dat); the table is
    // emptied first, a path number read twice keeps its first count.
    void LoadFunNodeFile(std::string fileBase);
    std::map<int, int> GetFunNodeMap() const { return resultTables.funNodeMap; }

    std::multimap<int, ViolationEntry> GetVioMap() const { return resultTables.scopedViolations; }
    std::multimap<int, ViolationEntry> GetVioMap2() const { return resultTables.fileViolations; }
    std::map<int, FunMetRecord> GetFunMetMap() const { return resultTables.funMetMap; }
    std::map<int, std::map<int, FlowNodeEdges>> GetFloMap() const { return resultTables.floMap; }
    // Read-only view of the result tables, for the holders that copy several of them.
    const ResultTables& InspectResultTables() const { return resultTables; }
    // ---- Function, call, variable, use, declaration and type records -----------------
    // Readers: each takes the aux base path; a missing or empty file leaves the tables
    // it empties empty.
    // .fun with .ret into the function map.
    void LoadRetFunFile(std::string auxBase);
    // The return statements of one function, read from the .ret file at `retPath`.
    std::vector<RetData> ReadRetRecords(std::string retPath, int functionId);
    // .fnm into the function-name list; parameters come from the variable map, so .var
    // is read first.
    void LoadVarFnmFile(std::string auxBase);
    // .fnm as a map from function id to name; the tables are untouched.
    std::map<int, std::string> LoadFnmFile(std::string auxBase);
    // .fui into the call map and the calls-by-caller map.
    void LoadFuiFile(std::string auxBase);
    // .ofu into the library-call map.
    void LoadOfuFile(std::string auxBase);
    // .var into the variable map, the global-variable list and the parameters by
    // function, then the member lists of the loaded unions, structs and classes.
    void LoadVarFile(std::string auxBase);
    void AttachMemberVariables();
    // .vus into the use map, the pointer-target map and the global-use index.
    void LoadVarUseFile(std::string auxBase);
    // .fde into the declaration map.
    void LoadFdeFile(std::string auxBase);
    // .enm, .typ: the file's own enums and typedefs. .sys: the headers' declarations,
    // appended to the struct, union, enum and typedef lists.
    void LoadEnumFile(std::string auxBase);
    void LoadTypFile(std::string auxBase);
    void LoadSysFile(std::string auxBase);

    // Read-only view of these tables, for tools and tests.
    const RecordTables& InspectRecordTables() const { return recordTables; }

    // Getters: each returns a copy.
    std::map<int, FunctionInfo> GetFunctionMap() const { return recordTables.functionMap; }
    std::vector<FunNameData> GetFnmList() const { return recordTables.fnmList; }
    std::vector<FunNameData> GetFnmListCopy() const { return recordTables.fnmList; }
    std::map<int, FunUseData> GetFuiMap() const { return recordTables.fuiMap; }
    std::vector<FunUseData> GetFuiList() const;
    std::multimap<int, FunUseData> GetCallsByCallerMap() const { return recordTables.callsByCaller; }
    std::map<int, VariantData> GetVariantMap() const { return recordTables.variantMap; }
    std::vector<VariantData> GetVariantList() const { return recordTables.globalVariables; }
    std::map<int, std::map<int, VariantData>> GetFunParamMap() const { return recordTables.funParamMap; }
    std::multimap<int, VarUseData> GetVarUseMap() const { return recordTables.varUseMap; }
    std::map<int, VarUseData> GetVarUseMap2() const { return recordTables.pointerTargetMap; }
    std::map<int, std::map<int, int>> GetVarUseIndexMap() const { return recordTables.globalUseIndex; }
    std::multimap<std::string, FunDeclData> GetFdeMap() const { return recordTables.fdeMap; }
    std::vector<EnumData> GetEnumList() const { return recordTables.enumList; }
    std::vector<TypedefData> GetTypedefList() const { return recordTables.typedefList; }

    // ---- Handing the tables over ---------------------------------------------------------
    // For the one holder that takes over what was read once nothing more is read through the
    // loader: each moves its tables out whole, and the loader's are left empty.
    FlowTables ReleaseFlowTables() { return std::exchange(flowTables, {}); }
    RecordTables ReleaseRecordTables() { return std::exchange(recordTables, {}); }
    LineTables ReleaseLineTables() { return std::exchange(lineTables, {}); }
    ResultTables ReleaseResultTables() { return std::exchange(resultTables, {}); }

private:
    using RecordLine = model::loader::RecordLine;

    // Empties the tables that a read of .qk starts from.
    void ClearFlowTables();
    // Hands the line to the parser of its kind; false for a kind that is not read here.
    bool DispatchFlowRecord(int kind, RecordLine& line);
    void NoteBadRecord(const std::string& path, int lineNumber, int kind, const std::string& what);
    // .qk with .for, or without .for only the records of `onlyKinds` when it names any.
    void ReadFlowFile(const std::string& auxBase, std::span<const int> onlyKinds);
    // Hands each whole .lin record to record(fileNumber, sourceLine, range), in file order.
    template <class Record>
    void ReadLinRecords(const std::string& auxBase, Record&& record);

    // The record kinds of .qk, by group: each returns false for a kind it does not read,
    // else true, having filed the record when the whole line was read.
    bool ReadSettingRecord(int kind, RecordLine& line);      // block 1 (flow_file_reader.cpp)
    bool ReadTableRecord(int kind, RecordLine& line);        // texts by number, flags, counts
    bool ReadStatementRecord(int kind, RecordLine& line);    // flow_statement_records.cpp
    bool ReadDeclarationRecord(int kind, RecordLine& line);  // flow_declaration_records.cpp
    bool ReadClassRecord(RecordLine& line);
    bool ReadNamespaceRecord(RecordLine& line);
    bool ReadJavaMethodRecord(RecordLine& line);
    // Files the value of one of the number records 025, 026, 028, 033, 035, 036.
    void StoreNumber(int kind, int value);

    // Hands the loaded members to the union, struct and class records that have a group.
    void SetMemberLists(const std::map<int, std::vector<VariantData>>& unionMembers,
                        const std::map<int, std::vector<VariantData>>& structMembers,
                        const std::map<int, std::vector<VariantData>>& classMembers);
    // Notes a damaged record of one of the files above (no record code).
    void NoteBadLine(const std::string& path, std::size_t lineNumber, const std::string& what);

    std::string auxBasePath;
    std::string appFolder;
    std::string sourcePath;
    int fileKind = kFileKindC;
    FlowTables flowTables;
    RecordTables recordTables;
    model::loader::LoadResult loadResult;

    // Reads one rule table file into the rule table.
    void LoadRuleTable(const std::string& fileName);
    // Files one .vio record into its table.
    void FileViolation(int code, ViolationEntry entry, const model::loader::ViolationContext& context);

    LineTables lineTables;
    std::map<int, RuleTableEntry> ruleTable;
    ResultTables resultTables;

    // Part of the data model callers copy, filled by nothing.
    std::map<int, int> unfilledIntMap;
    std::vector<AnotateData> unfilledRecordList;
    std::map<int, std::string> unfilledTextMapA;
    std::map<int, std::string> unfilledTextMapB;
};
