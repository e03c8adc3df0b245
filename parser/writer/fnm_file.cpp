// The function-name file (.fnm): one record per function definition the reformatter found.
#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

// "%6d%6d%6d%6d %s_Q_K_ %s_Q_K_ %s": number, parameter count, defaulted-parameter count,
// file number, name, return type, parameter types joined by ",".
bool CAuxFileWriter::WriteFnmFile(std::string auxBase) {
    NotifyObserver("WriteFnmFile", auxBase);
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".fnm"), writer::AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (const FunNameData& function : funNameTable) {
        model::auxformat::RecordBuilder record;
        record.Raw(start.Next()).Int(function.ordinal).Int(function.intCol6).Int(function.intCol12);
        record.Int(function.intCol18);
        writer::AppendTexts(record, {function.name, function.text2, writer::JoinTexts(function.paramTypes, ',')});
        out.Write(record.Finish());
    }
    return out.Commit();
}
