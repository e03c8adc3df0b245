#include "parser/writer/aux_file_writer.h"

#include "core/paths/file_kind.h"

namespace {

CAuxFileWriter::WriteObserver writeObserver = nullptr;

}  // namespace

void CAuxFileWriter::SetWriteObserver(WriteObserver observer) { writeObserver = observer; }

void CAuxFileWriter::NotifyObserver(const FileTables& tables, std::string_view operation,
                                    const std::string& auxBase) const {
    if (writeObserver) writeObserver(tables, operation, auxBase);
}

// Everything of the checker's run, in the designed order. Every step is attempted, so one
// file that cannot be written costs only that file; the run fails when any step fails.
bool CAuxFileWriter::WriteAllAuxFiles(const FileTables& tables, const std::string& auxBase) {
    NotifyObserver(tables, "WriteAllAuxFiles", auxBase);
    bool ok = CreateQkFile(tables, auxBase);
    ok = AppendStatementRecords(tables, auxBase) && ok;
    ok = AppendEdgeRecords(tables, auxBase) && ok;
    ok = AppendVioFile(tables, auxBase) && ok;
    if (tables.fileKind != FILE_KIND_JAVA) ok = AppendIncludeRecords(tables, auxBase) && ok;
    ok = WriteEntityFiles(tables, auxBase) && ok;
    ok = WriteSysFile(tables, auxBase) && ok;
    return ok;
}
