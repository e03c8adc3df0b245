// The header declaration file (.sys): the structs, unions, typedefs, enums and variables
// that the source file receives from the headers it includes, in five sections.
#include <string>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace {

using model::FieldAt;
using model::auxformat::RecordBuilder;

// The line break rule of .sys: a record starts without one only while no table entry has
// been handled yet and it is the first record of its entry; so the file starts with a
// line break when its first entries (structs without members) give no record.
class SysRecordStart {
public:
    std::string_view Next(bool firstOfEntry) const { return entryCount == 0 && firstOfEntry ? "" : "\n"; }
    void EntryDone() { ++entryCount; }

private:
    int entryCount = 0;
};

// "%6s%6d%50s%6d%10s%100s%100s %s": one member of a struct (001) or union (002).
std::string MemberRecord(std::string_view start, std::string_view code, int ordinal, const std::string& owner,
                         int memberOrdinal, const VariantData& member) {
    RecordBuilder record;
    record.Raw(start).FixedText(code, 6).Int(ordinal).FixedText(owner, 50).Int(memberOrdinal);
    record.FixedText(FieldAt<23>(member), 10).FixedText(FieldAt<22>(member), 100).FixedText(FieldAt<24>(member), 100);
    record.Raw(" ").Text(writer::JoinTexts(FieldAt<21>(member), ';'));
    return record.Finish();
}

template <class Table>
void WriteMembers(writer::AuxFileOutput& out, SysRecordStart& start, std::string_view code, const Table& table) {
    int ordinal = 0;
    for (const auto& [name, aggregate] : table) {
        ++ordinal;
        int memberOrdinal = 0;
        for (const VariantData& member : aggregate.members) {
            ++memberOrdinal;
            out.Write(MemberRecord(start.Next(memberOrdinal == 1), code, ordinal, aggregate.typeName, memberOrdinal,
                                   member));
        }
        start.EntryDone();
    }
}

}  // namespace

bool CAuxFileWriter::WriteSysFile(std::string auxBase) {
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".sys"), writer::AuxFileOutput::Mode::kCreate);
    SysRecordStart start;
    WriteMembers(out, start, "001", sysStructTable);
    WriteMembers(out, start, "002", sysUnionTable);

    // 003 "%6s%6d%10s%100s%100s %s": pointer part, the type it names, its name, field 14.
    int ordinal = 0;
    for (const auto& [type, t] : sysTypedefTable) {
        RecordBuilder record;
        record.Raw(start.Next(true)).FixedText("003", 6).Int(++ordinal).FixedText(FieldAt<13>(t), 10);
        record.FixedText(FieldAt<10>(t), 100).FixedText(FieldAt<12>(t), 100).Raw(" ");
        record.Text(writer::JoinTexts(FieldAt<14>(t), ';'));
        out.Write(record.Finish());
        start.EntryDone();
    }

    // 004 "%6s%6d%50s%100s %s": name, enumerator names, their values.
    ordinal = 0;
    for (const auto& [name, e] : sysEnumTable) {
        RecordBuilder record;
        record.Raw(start.Next(true)).FixedText("004", 6).Int(++ordinal).FixedText(FieldAt<8>(e), 50);
        record.FixedText(writer::JoinTexts(FieldAt<10>(e), ';'), 100).Raw(" ");
        record.Text(writer::JoinInts(FieldAt<11>(e), ';'));
        out.Write(record.Finish());
        start.EntryDone();
    }

    // 005 "%6s%6d%6d%10s%100s%100s %s": variable number, pointer part, type, name, dimensions.
    ordinal = 0;
    for (const auto& [name, v] : sysVariableTable) {
        RecordBuilder record;
        record.Raw(start.Next(true)).FixedText("005", 6).Int(++ordinal).Int(FieldAt<1>(v));
        record.FixedText(FieldAt<23>(v), 10).FixedText(FieldAt<22>(v), 100).FixedText(FieldAt<24>(v), 100);
        record.Raw(" ").Text(writer::JoinTexts(FieldAt<21>(v), ';'));
        out.Write(record.Finish());
        start.EntryDone();
    }
    return out.Commit();
}
