// The header declaration file (.sys): the structs, unions, typedefs, enums and variables
// that the source file receives from the headers it includes, in five sections.
#include <string>

#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace layouts = model::auxformat::layouts;

namespace {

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

// The members of each struct (001) or union (002), under the aggregate's ordinal and name.
template <class Table, class Layout>
void WriteMembers(writer::AuxFileOutput& out, SysRecordStart& start, const Layout& layout, const Table& table) {
    int ordinal = 0;
    for (const auto& [name, aggregate] : table) {
        ++ordinal;
        int memberOrdinal = 0;
        for (const VariantData& member : aggregate.members) {
            ++memberOrdinal;
            writer::WriteRecord(out, start.Next(memberOrdinal == 1), layout, member,
                                {{"ordinal", ordinal},
                                 {"owner", aggregate.typeName},
                                 {"memberOrdinal", memberOrdinal},
                                 {"dimensions", writer::JoinTexts(member.dimList, ';')}});
        }
        start.EntryDone();
    }
}

}  // namespace

bool CAuxFileWriter::WriteSysFile(const FileTables& tables, const std::string& auxBase) {
    writer::AuxFileOutput out(writer::AuxPath(auxBase, ".sys"), writer::AuxFileOutput::Mode::kCreate);
    SysRecordStart start;
    WriteMembers(out, start, layouts::kSysStructMember, tables.sysStructTable);
    WriteMembers(out, start, layouts::kSysUnionMember, tables.sysUnionTable);
    int ordinal = 0;
    for (const auto& [type, typedefRecord] : tables.sysTypedefTable) {
        writer::WriteRecord(out, start.Next(true), layouts::kSysTypedef, typedefRecord,
                            {{"ordinal", ++ordinal}, {"dimensions", writer::JoinTexts(typedefRecord.firstList, ';')}});
        start.EntryDone();
    }
    ordinal = 0;
    for (const auto& [name, enumRecord] : tables.sysEnumTable) {
        writer::WriteRecord(out, start.Next(true), layouts::kSysEnum, enumRecord,
                            {{"ordinal", ++ordinal},
                             {"enumNames", writer::JoinTexts(enumRecord.enumNames, ';')},
                             {"enumValues", writer::JoinInts(enumRecord.enumValues, ';')}});
        start.EntryDone();
    }
    ordinal = 0;
    for (const auto& [name, variable] : tables.sysVariableTable) {
        writer::WriteRecord(out, start.Next(true), layouts::kSysVariable, variable,
                            {{"ordinal", ++ordinal}, {"dimensions", writer::JoinTexts(variable.dimList, ';')}});
        start.EntryDone();
    }
    return out.Commit();
}
