// The violation file (.vio): every record begins with a line break, the first included.
//   003  the first stage's violations (created by the driver)
//   001  the reformatter's or checker's violations of every kind but 36 (appended)
//   002  their kind-36 violations (appended, numbered on from the 001 records)
#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace layouts = model::auxformat::layouts;
using writer::kRecordStart;
using writer::WriteRecord;

namespace {


}  // namespace

bool CAuxFileWriter::CreateVioFile(const FileTables& tables, const std::string& auxBase) {
    NotifyObserver(tables, "CreateVioFile", auxBase);
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".vio"), writer::AuxFileOutput::Mode::kCreate);
    int ordinal = 0;
    for (const auto& [line, violation] : tables.secondViolationMap) {
        WriteRecord(out, kRecordStart, layouts::kFirstStageViolation, violation,
                    {{"ordinal", ++ordinal}, {"scopeId", 0}});
    }
    return out.Commit();
}

// Only the 001 records carry the violation's scope.
bool CAuxFileWriter::AppendVioFile(const FileTables& tables, const std::string& auxBase) {
    NotifyObserver(tables, "AppendVioFile", auxBase);
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".vio"), writer::AuxFileOutput::Mode::kAppend);
    int ordinal = 0;
    for (const auto& [line, violation] : tables.violationMap) {
        WriteRecord(out, kRecordStart, layouts::kViolation, violation,
                    {{"ordinal", ++ordinal}, {"scopeId", violation.scopeId}});
    }
    for (const auto& [line, violation] : tables.secondViolationMap) {
        WriteRecord(out, kRecordStart, layouts::kFileViolation, violation, {{"ordinal", ++ordinal}, {"scopeId", 0}});
    }
    return out.Commit();
}
