// The function-name file (.fnm): one record per function definition the reformatter found.
#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

// Turns funNameTable into .fnm, one numbered record per entry in the order the vector holds them.
// The parameter types go in as one comma-joined text beside the fields of the entry, and Commit
// alone decides the result.
bool CAuxFileWriter::WriteFnmFile(const FileTables& tables, const std::string& auxBase) {
    NotifyObserver(tables, "WriteFnmFile", auxBase);
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".fnm"), writer::AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (const FunNameData& function : tables.funNameTable) {
        writer::WriteRecord(out, start.Next(), model::auxformat::layouts::kFnm, function,
                            {{"paramTypes", writer::JoinTexts(function.paramTypes, ',')}});
    }
    return out.Commit();
}
