// The violation file (.vio): every record begins with a line break, the first included.
//   003  the first stage's violations (created by the driver)
//   001  the reformatter's or checker's violations of every kind but 36 (appended)
//   002  their kind-36 violations (appended, numbered on from the 001 records)
#include <string_view>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace {

using model::auxformat::RecordBuilder;

// "\n%6s%6d%6d%6d%6d%6d%6d%6d %s_Q_K_%s": code, ordinal, formatted line, rule, kind,
// spare, source line, the last number, file name, text.
std::string VioRecord(std::string_view code, int ordinal, const ViolationEntry& v, int lastNumber) {
    RecordBuilder record;
    record.Raw("\n").FixedText(code, 6).Int(ordinal).Int(v.line).Int(v.ruleId).Int(v.kind).Int(v.reserved);
    record.Int(v.sourceLine).Int(lastNumber).Raw(" ").Text(v.fileName).Raw(model::auxformat::kSeparator);
    record.Text(v.message);
    return record.Finish();
}

}  // namespace

bool CAuxFileWriter::CreateVioFile(std::string auxBase) {
    NotifyObserver("CreateVioFile", auxBase);
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".vio"), writer::AuxFileOutput::Mode::kCreate);
    int ordinal = 0;
    for (const auto& [line, violation] : secondViolationMap) out.Write(VioRecord("003", ++ordinal, violation, 0));
    return out.Commit();
}

bool CAuxFileWriter::AppendVioFile(std::string auxBase) {
    NotifyObserver("AppendVioFile", auxBase);
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".vio"), writer::AuxFileOutput::Mode::kAppend);
    int ordinal = 0;
    for (const auto& [line, violation] : violationMap)
        out.Write(VioRecord("001", ++ordinal, violation, violation.scopeId));
    for (const auto& [line, violation] : secondViolationMap) out.Write(VioRecord("002", ++ordinal, violation, 0));
    return out.Commit();
}
