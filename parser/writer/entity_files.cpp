// The per-entity files of the checker's run, in their designed order. Every file is
// attempted; the step fails when any of them fails.
#include "parser/writer/aux_file_writer.h"

bool CAuxFileWriter::WriteEntityFiles(std::string auxBase) {
    using Step = bool (CAuxFileWriter::*)(const std::string&) const;
    static constexpr Step kSteps[] = {
        &CAuxFileWriter::WriteBlaFile, &CAuxFileWriter::WriteAnoFile,     &CAuxFileWriter::WriteFuiFile,
        &CAuxFileWriter::WriteFunRetFiles, &CAuxFileWriter::WriteOfuFile, &CAuxFileWriter::WriteFdeFile,
        &CAuxFileWriter::WriteVarFile, &CAuxFileWriter::WriteVusSodFiles, &CAuxFileWriter::WriteTypFile,
        &CAuxFileWriter::WriteEnmFile, &CAuxFileWriter::WriteFvaFile,     &CAuxFileWriter::WriteLgeFile,
        &CAuxFileWriter::WriteConFile,
    };
    bool ok = true;
    for (Step step : kSteps) ok = (this->*step)(auxBase) && ok;
    return ok;
}
