#pragma once
// DESIGN parser/writer/: the intermediate file writer. FileTables (file_tables.h) is what
// it writes; each file has its own .cpp (listed below); a record's layout is not here but
// in model/auxformat/layouts/, which the loader reads through too.
//
// CAuxFileWriter: turns the tables that srcparse's stages build for one source file into
// the intermediate files of the auxfiles folder, which every other deliverable reads back.
// It holds no analysis: every record is formatted from its layout, declared once in
// model/auxformat/layouts/ (the loader reads the records through the same layouts).
//
// Three stages use a writer of their own in one run: the driver creates .vio, the
// reformatter writes .fnm, .lin, .inc and appends to .vio (both hand their few tables over
// through the setters), the rule checker's run hands every other table over as one
// FileTables value, which the pipeline gives to WriteAllAuxFiles.
//
// Every file is built in memory and reaches the disk in one step: a new file through a
// temporary file beside it and a rename, an append at the file's end, cut back when it
// fails (AuxFileOutput); so a failed write leaves the earlier file whole; each
// write operation returns false when any of its files could not be written, and the other
// files are still written.
//
// The definitions are split by file:
//   aux_file_writer.cpp   setters, WriteAllAuxFiles, the observer
//   qk_header_records.cpp, qk_statement_records.cpp, qk_declaration_records.cpp,
//   qk_edge_records.cpp   .qk (its four blocks and the edges) and .for
//   vio_file.cpp          .vio
//   fnm_file.cpp          .fnm
//   function_files.cpp    .fun, .ret, .fui, .ofu, .fde
//   variable_files.cpp    .var, .vus, .sod, .typ, .enm, .fva
//   line_files.cpp        .bla, .ano, .lge, .con
//   lin_inc_files.cpp     .lin, .inc
//   sys_file.cpp          .sys
//   entity_files.cpp      WriteEntityFiles
//   record_text.h         what the files share: paths, joined lists, leading line breaks
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "parser/writer/aux_file_output.h"
#include "parser/writer/file_tables.h"

class CAuxFileWriter {
public:
    using ViolationMap = FileTables::ViolationMap;
    using LineMap = FileTables::LineMap;

    CAuxFileWriter() = default;

    // ---- The driver's and the reformatter's hand-over ----------------------------------
    // Each fills its table of the writer's own FileTables, which the operations without a
    // FileTables argument write.
    void SetViolationMap(ViolationMap violations) { handed.violationMap = std::move(violations); }
    void SetSecondViolationMap(ViolationMap violations) { handed.secondViolationMap = std::move(violations); }
    void SetFunNameTable(std::vector<FunNameData> table) { handed.funNameTable = std::move(table); }
    void SetIncludeTable(std::map<int, IncludeStateData> table) { handed.includeTable = std::move(table); }
    void SetLineMap(LineMap map) { handed.lineMap = std::move(map); }

    // ---- Observation -------------------------------------------------------------------
    // Called at the start of each of the five write operations that the stages call
    // (WriteAllAuxFiles, CreateVioFile, AppendVioFile, WriteFnmFile, WriteLinIncFiles),
    // before a file is touched, with the tables to be written. Lets a round-trip check keep
    // what each writer was given; none by default. Not for concurrent runs.
    using WriteObserver = void (*)(const FileTables& tables, std::string_view operation, const std::string& auxBase);
    static void SetWriteObserver(WriteObserver observer);

    // ---- Write operations ------------------------------------------------------------
    // Each takes the aux base path and returns false when one of its files could not be
    // written (the others are written all the same).

    // Everything of the checker's run, in this order: CreateQkFile, AppendStatementRecords,
    // AppendEdgeRecords, AppendVioFile, AppendIncludeRecords (not for file kind 103),
    // WriteEntityFiles, WriteSysFile. Fails when any step fails.
    bool WriteAllAuxFiles(const FileTables& tables, const std::string& auxBase);
    // .vio: created with one 003 record per entry of the second violation map.
    bool CreateVioFile(const std::string& auxBase) { return CreateVioFile(handed, auxBase); }
    bool CreateVioFile(const FileTables& tables, const std::string& auxBase);
    // .vio: 001 records of the violation map, then 002 records of the second map, appended.
    bool AppendVioFile(const std::string& auxBase) { return AppendVioFile(handed, auxBase); }
    bool AppendVioFile(const FileTables& tables, const std::string& auxBase);
    bool WriteFnmFile(const std::string& auxBase) { return WriteFnmFile(handed, auxBase); }
    bool WriteFnmFile(const FileTables& tables, const std::string& auxBase);
    // .lin, then .inc.
    bool WriteLinIncFiles(const std::string& auxBase) { return WriteLinIncFiles(handed, auxBase); }
    bool WriteLinIncFiles(const FileTables& tables, const std::string& auxBase);

    // .qk block 1: header line and the records of the settings and single tables.
    static bool CreateQkFile(const FileTables& tables, const std::string& auxBase);
    // .for, and .qk block 2: statement, declaration and class records; fills the edge table.
    bool AppendStatementRecords(const FileTables& tables, const std::string& auxBase);
    // .qk block 3: records 004 to 007; builds the call edge list on the way.
    bool AppendEdgeRecords(const FileTables& tables, const std::string& auxBase);
    // .qk block 4: records 060.
    static bool AppendIncludeRecords(const FileTables& tables, const std::string& auxBase);
    // The per-entity files: .bla, .ano, .fui, .fun and .ret, .ofu, .fde, .var, .vus and
    // .sod, .typ, .enm, .fva, .lge, .con.
    static bool WriteEntityFiles(const FileTables& tables, const std::string& auxBase);
    // .sys: the declarations merged from included headers.
    static bool WriteSysFile(const FileTables& tables, const std::string& auxBase);

    // ---- Edges -------------------------------------------------------------------------
    // The statement kinds of AddBranchEdges: if or else if, while, for, case, do.
    enum StatementKind { kIf = 1, kWhile = 3, kFor = 4, kCase = 5, kDo = 6 };
    // Adds the edges of one branch statement (a StatementKind) under key line k.
    void AddBranchEdges(const FileTables& tables, int keyLine, int statementKind, int lineA, int lineB, int lineC,
                        bool hasElse);
    // Fills the call edge list from the function-use and function tables.
    void AddCallEdges(const FileTables& tables);
    // Searches of the block-line set.
    static int FindLineInRange(const std::set<int>& blockLines, int line, int low, int high);
    static int FindLineAfter(const std::set<int>& blockLines, int line);

private:
    void NotifyObserver(const FileTables& tables, std::string_view operation, const std::string& auxBase) const;
    // .for, and the records 009, 013 and 015 into the open .qk.
    bool WriteForFile(const FileTables& tables, writer::AuxFileOutput& qk, const std::string& auxBase);
    // The records of 017 to 041 and 292 that follow the loops.
    void WriteJumpAndBranchRecords(const FileTables& tables, writer::AuxFileOutput& qk);

    // The tables the driver and the reformatter hand over through the setters.
    FileTables handed;
    // Tables the writer fills itself while it writes .qk.
    std::multimap<int, EdgeData> edgeTable;  // 004, by the statement's key line
    std::vector<EdgeData> callEdgeList;      // 006
};
