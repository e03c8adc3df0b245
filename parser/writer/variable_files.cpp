// The variable and type files of the checker's run: .var, .vus with .sod, .typ, .enm and
// .fva. Fields are named by their position in the record (model::FieldAt).
#include <algorithm>
#include <string>
#include <vector>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace {

using model::FieldAt;
using model::auxformat::kSeparator;
using model::auxformat::RecordBuilder;
using writer::AuxFileOutput;

}  // namespace

// .var: "%6d" sixteen times, "%10s", then " %s_Q_K_ %s_Q_K_ %s_Q_K_ %s_Q_K_ %s", one
// record per variable in number order. Field 17 is written as 0 or 1.
bool CAuxFileWriter::WriteVarFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".var"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (const auto& [number, v] : varTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(FieldAt<1>(v)).Int(FieldAt<6>(v)).Int(FieldAt<3>(v)).Int(FieldAt<5>(v));
        record.Int(FieldAt<7>(v)).Int(FieldAt<8>(v)).Int(FieldAt<9>(v)).Int(FieldAt<12>(v)).Int(FieldAt<10>(v));
        record.Int(FieldAt<14>(v)).Int(FieldAt<15>(v)).Int(FieldAt<17>(v) ? 1 : 0).Int(FieldAt<11>(v));
        record.Int(FieldAt<18>(v)).Int(FieldAt<2>(v)).Int(FieldAt<19>(v)).FixedText(FieldAt<23>(v), 10);
        std::string dimensions = writer::JoinTexts(FieldAt<21>(v), ';');
        writer::AppendTexts(record, {dimensions, FieldAt<22>(v), FieldAt<24>(v), FieldAt<20>(v), FieldAt<26>(v)});
        out.Write(record.Finish());
    }
    return out.Commit();
}

// .vus: "%6d" ten times, then " %s_Q_K_ %s_Q_K_ %s", one record per use (by function
// index, then in recording order). .sod is its companion and always empty; it is created
// whether or not .vus can be written.
bool CAuxFileWriter::WriteVusSodFiles(const std::string& auxBase) const {
    AuxFileOutput vus(writer::AuxPath(auxBase, ".vus"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (const auto& [function, u] : varUseTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(FieldAt<1>(u)).Int(FieldAt<14>(u)).Int(FieldAt<6>(u)).Int(FieldAt<2>(u));
        record.Int(FieldAt<4>(u)).Int(FieldAt<5>(u)).Int(FieldAt<15>(u)).Int(FieldAt<16>(u)).Int(FieldAt<3>(u));
        record.Int(FieldAt<12>(u));
        std::string sources = writer::JoinInts(FieldAt<22>(u), ',');
        writer::AppendTexts(record, {sources, FieldAt<20>(u), FieldAt<10>(u)});
        vus.Write(record.Finish());
    }
    bool vusWritten = vus.Commit();
    bool sodWritten = AuxFileOutput(writer::AuxPath(auxBase, ".sod"), AuxFileOutput::Mode::kCreate).Commit();
    return vusWritten && sodWritten;
}

// .typ: "%6d%6d%6d%6d%10s %s_Q_K_ %s_Q_K_ %s_Q_K_ %s_Q_K_", one record per typedef in
// declaration order; the record ends with the separator.
bool CAuxFileWriter::WriteTypFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".typ"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    int position = 0;
    for (const TypedefData& t : typedefTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(++position).Int(FieldAt<2>(t)).Int(FieldAt<1>(t)).Int(FieldAt<3>(t));
        record.FixedText(FieldAt<13>(t), 10);
        std::string dimensions = writer::JoinTexts(FieldAt<14>(t), ';');
        std::string parameters = writer::JoinTexts(FieldAt<15>(t), ';');
        writer::AppendTexts(record, {FieldAt<10>(t), FieldAt<12>(t), dimensions, parameters});
        record.Raw(kSeparator);
        out.Write(record.Finish());
    }
    return out.Commit();
}

// .enm: three lines per enum in declaration order: "%6d%6d%6d %s" (field 1, field 9,
// field 2, the name), the enumerator names joined by ",", their values joined by ",".
// The first column carries the record's own field 1 (the line of the definition), so the
// enum reads back as it was written.
bool CAuxFileWriter::WriteEnmFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".enm"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (const EnumData& e : enumTable) {
        RecordBuilder head;
        head.Raw(start.Next()).Int(FieldAt<1>(e)).Int(FieldAt<9>(e)).Int(FieldAt<2>(e)).Raw(" ").Text(FieldAt<8>(e));
        out.Write(head.Finish());
        const std::vector<std::string>& names = FieldAt<10>(e);
        const std::vector<int>& values = FieldAt<11>(e);
        // The value of each name stands at the name's position; values beyond the names
        // are not written, and names beyond the values get none.
        std::vector<int> namedValues(values.begin(), values.begin() + std::min(names.size(), values.size()));
        out.Write("\n" + model::auxformat::EscapeText(writer::JoinTexts(names, ',')));
        out.Write("\n" + writer::JoinInts(namedValues, ','));
    }
    return out.Commit();
}

// .fva: nothing fills it; it is created empty.
bool CAuxFileWriter::WriteFvaFile(const std::string& auxBase) const {
    return AuxFileOutput(writer::AuxPath(auxBase, ".fva"), AuxFileOutput::Mode::kCreate).Commit();
}
