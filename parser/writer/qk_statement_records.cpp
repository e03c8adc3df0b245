// Block 2 of .qk: the loops (with .for), branches, jumps and labels, and, through
// qk_declaration_records.cpp, the declaration, class and exception records between them.
// The edges of the branch statements are added on the way.
#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/qk_declaration_records.h"
#include "parser/writer/record_text.h"

namespace layouts = model::auxformat::layouts;
using writer::kRecordStart;
using writer::WriteRecord;

// The for loops go to .for and, only when .for was written, to .qk with their edges; the
// while and do loops follow in any case.
bool CAuxFileWriter::WriteForFile(const FileTables& tables, writer::AuxFileOutput& qk, const std::string& auxBase) {
    std::string forLines;
    std::string forRecords;
    writer::RecordStart start;
    int position = 0;
    for (const auto& [incrLine, loop] : tables.forTable) {
        forRecords += kRecordStart;
        forRecords += FormatRecord(layouts::kFor, loop);
        forLines += start.Next();
        forLines += FormatRecord(layouts::kForClauses, loop, {{"ordinal", ++position}});
    }
    bool forWritten = writer::ReplaceFileContent(auxBase + ".for", forLines);
    if (forWritten) {
        qk.Write(forRecords);
        for (const auto& [incrLine, loop] : tables.forTable) {
            AddBranchEdges(tables, loop.condLine, kFor, loop.beginLine, loop.startLine, loop.endLine, false);
        }
    }
    for (const WhileData& loop : tables.whileTable) {
        WriteRecord(qk, kRecordStart, layouts::kWhile, loop);
        AddBranchEdges(tables, loop.beginLine, kWhile, loop.beginLine, loop.startLine, loop.endLine, false);
    }
    for (const DoData& loop : tables.doTable) {
        WriteRecord(qk, kRecordStart, layouts::kDo, loop);
        AddBranchEdges(tables, loop.condLine, kDo, loop.beginLine, loop.startLine, loop.whileLine, false);
    }
    return forWritten;
}

void CAuxFileWriter::WriteJumpAndBranchRecords(const FileTables& tables, writer::AuxFileOutput& qk) {
    int ordinal = 0;
    for (const auto& [name, line] : tables.gotoLabelTable) {
        WriteRecord(qk, kRecordStart, layouts::kGotoLabel, {{"ordinal", ++ordinal}, {"line", line}, {"name", name}});
    }
    ordinal = 0;
    for (const auto& [name, label] : tables.labelTable) {
        WriteRecord(qk, kRecordStart, layouts::kLabel, label, {{"ordinal", ++ordinal}, {"labelName", name}});
    }
    ordinal = 0;
    for (const auto& [line, jump] : tables.continueTable) {
        WriteRecord(qk, kRecordStart, layouts::kContinue, jump, {{"ordinal", ++ordinal}, {"continueLine", line}});
    }
    writer::WriteNumberedRecords(qk, writer::QkRecordStart(), layouts::kBreak, tables.breakTable);
    for (const SwitchData& branch : tables.switchTable) WriteRecord(qk, kRecordStart, layouts::kSwitch, branch);
    for (const CaseData& label : tables.caseTable) {
        WriteRecord(qk, kRecordStart, layouts::kCase, label);
        AddBranchEdges(tables, label.switchBeginLine, kCase, label.beginLine, label.startLine, label.endLine, false);
    }
    for (const ElseData& branch : tables.elseTable) WriteRecord(qk, kRecordStart, layouts::kElse, branch);
    ordinal = 0;
    for (const IfData& branch : tables.ifTable) {
        WriteRecord(qk, kRecordStart, layouts::kIf, branch, {{"ordinal", ++ordinal}});
        AddBranchEdges(tables, branch.beginLine, kIf, branch.beginLine, branch.startLine, branch.endLine,
                       branch.hasElse);
    }
}

// When .qk cannot be appended to, the edge table is left as it was, so no edge stands
// without its statement records.
bool CAuxFileWriter::AppendStatementRecords(const FileTables& tables, const std::string& auxBase) {
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kAppend);
    std::multimap<int, EdgeData> edgesBefore = edgeTable;
    bool forWritten = WriteForFile(tables, qk, auxBase);
    WriteJumpAndBranchRecords(tables, qk);
    writer::WriteTypeAndCallRecords(tables, qk);
    writer::WriteClassAndExceptionRecords(tables, qk);
    int ordinal = 0;
    for (const ElseIfData& branch : tables.elseIfTable) {
        WriteRecord(qk, kRecordStart, layouts::kElseIf, branch, {{"ordinal", ++ordinal}});
        AddBranchEdges(tables, branch.beginLine, kIf, branch.beginLine, branch.startLine, branch.endLine,
                       branch.hasElse);
    }
    writer::WriteNamedScopeRecords(tables, qk);
    if (!qk.Commit()) {
        edgeTable = std::move(edgesBefore);
        return false;
    }
    return forWritten;
}
