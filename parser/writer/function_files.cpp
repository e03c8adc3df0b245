// The function files of the checker's run: .fun with .ret, .fui, .ofu and .fde. Fields are
// named by their position in the record (model::FieldAt), as the layouts count them.
#include <string>
#include <string_view>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace {

using model::FieldAt;
using model::auxformat::RecordBuilder;
using writer::AuxFileOutput;

// Leading white space of the .fde return type goes: blanks, tabs, carriage returns,
// vertical tabs and form feeds, but not line breaks.
std::string_view WithoutLeadingBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && std::string_view(" \t\r\v\f").find(text[first]) != std::string_view::npos) ++first;
    return text.substr(first);
}

}  // namespace

// .fun: "%6d" sixteen times, then "%10s %s_Q_K_ %s_Q_K_ %s_Q_K_ %s", one record per
// function in number order. .ret: "%6d" eight times and " %s", one record per return
// statement, numbered across the file. Each file stands on its own: one that cannot be
// written does not keep the other from being written.
bool CAuxFileWriter::WriteFunRetFiles(const std::string& auxBase) const {
    AuxFileOutput fun(writer::AuxPath(auxBase, ".fun"), AuxFileOutput::Mode::kCreate);
    AuxFileOutput ret(writer::AuxPath(auxBase, ".ret"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart funStart;
    writer::RecordStart retStart;
    int retOrdinal = 0;
    for (const auto& [number, f] : functionTable) {
        RecordBuilder record;
        record.Raw(funStart.Next()).Int(FieldAt<1>(f)).Int(FieldAt<8>(f)).Int(FieldAt<9>(f)).Int(FieldAt<11>(f));
        record.Int(FieldAt<15>(f)).Int(FieldAt<16>(f)).Int(FieldAt<22>(f)).Int(FieldAt<23>(f)).Int(FieldAt<24>(f));
        record.Int(FieldAt<26>(f)).Int(FieldAt<27>(f)).Int(FieldAt<28>(f)).Int(FieldAt<25>(f)).Int(FieldAt<29>(f));
        record.Int(FieldAt<3>(f)).Int(FieldAt<2>(f)).FixedText(FieldAt<4>(f), 10);
        // The read-class set and the callee list are separate fields and stay so.
        std::string readClasses = writer::JoinIntKeys(FieldAt<18>(f), ',');
        writer::AppendTexts(record, {FieldAt<6>(f), FieldAt<7>(f), readClasses, FieldAt<21>(f)});
        fun.Write(record.Finish());

        int position = 0;
        for (const RetData& r : FieldAt<10>(f)) {
            RecordBuilder line;
            line.Raw(retStart.Next()).Int(++retOrdinal).Int(++position).Int(FieldAt<2>(r)).Int(FieldAt<1>(f));
            line.Int(FieldAt<4>(r)).Int(FieldAt<8>(r)).Int(FieldAt<6>(r)).Int(FieldAt<7>(r)).Raw(" ");
            line.Text(FieldAt<9>(r));
            ret.Write(line.Finish());
        }
    }
    bool funWritten = fun.Commit();
    bool retWritten = ret.Commit();
    return funWritten && retWritten;
}

// .fui: "%6d" ten times, then " %s_Q_K_ %s_Q_K_ %s", one record per call in use-number
// order; the position stands in place of the use number.
bool CAuxFileWriter::WriteFuiFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".fui"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    int position = 0;
    for (const auto& [number, u] : funUseTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(++position).Int(FieldAt<2>(u)).Int(FieldAt<5>(u)).Int(FieldAt<6>(u));
        record.Int(FieldAt<7>(u)).Int(FieldAt<8>(u)).Int(FieldAt<11>(u)).Int(FieldAt<10>(u)).Int(FieldAt<14>(u));
        record.Int(FieldAt<15>(u));
        // A call whose argument list stayed empty shows the arguments' text of field 13.
        const std::vector<std::string>& arguments = FieldAt<12>(u);
        std::string argumentText = arguments.empty() ? FieldAt<13>(u) : writer::JoinTexts(arguments, ';');
        writer::AppendTexts(record, {FieldAt<3>(u), FieldAt<4>(u), argumentText});
        out.Write(record.Finish());
    }
    return out.Commit();
}

// .ofu: "%6d%6d%30s %s": position, the function body number (the key), the library
// function, the second text.
bool CAuxFileWriter::WriteOfuFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".ofu"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    int position = 0;
    for (const auto& [body, call] : libCallTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(++position).Int(body).FixedText(FieldAt<2>(call), 30).Raw(" ");
        record.Text(FieldAt<3>(call));
        out.Write(record.Finish());
    }
    return out.Commit();
}

// .fde: "%6d" eleven times, then " %s_Q_K_ %s_Q_K_ %s", one record per declaration in
// the byte order of the declared names.
bool CAuxFileWriter::WriteFdeFile(const std::string& auxBase) const {
    AuxFileOutput out(writer::AuxPath(auxBase, ".fde"), AuxFileOutput::Mode::kCreate);
    writer::RecordStart start;
    for (const auto& [name, d] : funDeclTable) {
        RecordBuilder record;
        record.Raw(start.Next()).Int(FieldAt<1>(d)).Int(FieldAt<2>(d)).Int(FieldAt<5>(d)).Int(FieldAt<4>(d));
        record.Int(FieldAt<8>(d)).Int(FieldAt<7>(d)).Int(FieldAt<6>(d)).Int(FieldAt<3>(d)).Int(FieldAt<9>(d));
        record.Int(FieldAt<11>(d)).Int(FieldAt<10>(d));
        std::string parameterTypes = writer::JoinTexts(FieldAt<18>(d), ',');
        writer::AppendTexts(record, {FieldAt<15>(d), WithoutLeadingBlanks(FieldAt<16>(d)), parameterTypes});
        out.Write(record.Finish());
    }
    return out.Commit();
}
