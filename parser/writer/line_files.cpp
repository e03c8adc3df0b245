// The line files of the checker's run: blank lines (.bla), comments (.ano), logical
// expressions (.lge) and their condition parts (.con). Fields are named by their position
// in the record (model::FieldAt).
#include <string>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace {

using model::FieldAt;
using model::auxformat::RecordBuilder;
using writer::AuxFileOutput;

}  // namespace

// .bla: "%6d", one blank line per record, ascending.
bool CAuxFileWriter::WriteBlaFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".bla"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (int line : blankLines) out.Write(std::string(start.Next()) + model::auxformat::FormatInt(line));
    return out.Commit();
}

// .ano: "%6d%6d%6d%6d%6d%6d": position, first line, last line, kind, blank lines,
// lines with text.
bool CAuxFileWriter::WriteAnoFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".ano"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    int position = 0;
    for (const AnotateData& a : anotateTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(++position).Int(FieldAt<3>(a)).Int(FieldAt<4>(a)).Int(FieldAt<6>(a));
        record.Int(FieldAt<7>(a)).Int(FieldAt<8>(a));
        out.Write(record.Finish());
    }
    return out.Commit();
}

// .lge: "%6d%6d%6d%6d%8d%8d %220s %s": position, first line, end line, part count,
// fields 4 and 5, the condition formula, the expression text.
bool CAuxFileWriter::WriteLgeFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".lge"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    int position = 0;
    for (const LogicExpData& e : logicExpTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(++position).Int(FieldAt<2>(e)).Int(FieldAt<3>(e)).Int(FieldAt<7>(e));
        record.Int(FieldAt<4>(e), 8).Int(FieldAt<5>(e), 8).Raw(" ").FixedText(FieldAt<8>(e), 220).Raw(" ");
        record.Text(FieldAt<9>(e));
        out.Write(record.Finish());
    }
    return out.Commit();
}

// .con: "%6d%6d%6d%6d%6d%10s %s": part number, line, field 9, brace depth, expression
// number, the label, the part text.
bool CAuxFileWriter::WriteConFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".con"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (const ConditionPartData& c : conditionPartTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(FieldAt<1>(c)).Int(FieldAt<2>(c)).Int(FieldAt<9>(c)).Int(FieldAt<3>(c));
        record.Int(FieldAt<4>(c)).FixedText(FieldAt<6>(c), 10).Raw(" ").Text(FieldAt<5>(c));
        out.Write(record.Finish());
    }
    return out.Commit();
}
