// The per-entity files of the checker's run, in their designed order. Every file is
// attempted; the step fails when any of them fails.
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/entity_file_writers.h"

bool CAuxFileWriter::WriteEntityFiles(const FileTables& tables, const std::string& auxBase) {
    using Step = bool (*)(const FileTables&, const std::string&);
    static constexpr Step kSteps[] = {
        writer::WriteBlaFile, writer::WriteAnoFile,     writer::WriteFuiFile, writer::WriteFunRetFiles,
        writer::WriteOfuFile, writer::WriteFdeFile,     writer::WriteVarFile, writer::WriteVusSodFiles,
        writer::WriteTypFile, writer::WriteEnmFile,     writer::WriteFvaFile, writer::WriteLgeFile,
        writer::WriteConFile,
    };
    bool ok = true;
    for (Step step : kSteps) ok = step(tables, auxBase) && ok;
    return ok;
}
