// The type files: the file's own enums (.enm) and typedefs (.typ), and the declarations
// taken from its headers (.sys).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_file.h"
#include "model/loader/record_reader.h"

using model::loader::FreeFields;
using model::loader::ReadRecord;
using model::loader::RecordLine;
using model::loader::SplitByChar;
using model::loader::SplitInts;
namespace layouts = model::auxformat::layouts;

namespace {

// A header record holds -1 where the file's own record holds a line or ordinal.
constexpr int kFromHeader = -1;

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// .enm: one enum on three lines; lines the file's end left unwritten read as empty.
bool ParseEnum(const model::loader::AuxFileLines& lines, std::size_t first, EnumData& e, std::string& failure) {
    std::string joined;
    for (int k = 0; k < layouts::kEnm.LineCount(); ++k) {
        if (k > 0) joined += '\n';
        if (first + k < lines.size()) joined += WithoutCarriageReturn(lines[first + k]);
    }
    RecordLine line(joined);
    FreeFields free = ReadRecord(layouts::kEnm, line, e);
    e.enumNames = SplitByChar(free.Text("enumNames"), ',');
    e.enumValues = SplitInts(free.Text("enumValues"), ',');
    if (line.Finish()) return true;
    failure = line.Failure();
    return false;
}

// .typ: dimensions and parameters come joined by ';'; the position is not kept.
bool ParseTypLine(RecordLine& line, TypedefData& t) {
    FreeFields free = ReadRecord(layouts::kTyp, line, t);
    t.firstList = SplitByChar(free.Text("dimensions"), ';');
    t.secondList = SplitByChar(free.Text("parameters"), ';');
    return line.Finish();
}

// The lines of one struct or union of .sys (records 001 or 002 with one ordinal).
struct MemberGroup {
    int kind = 0;
    int ordinal = 0;
    std::string name;
    std::vector<VariantData> members;
};

// A .sys record whose last text holds the dimensions joined by ';'.
template <class Record, std::size_t N>
FreeFields ReadWithDimensions(const model::auxformat::RecordLayout<Record, N>& layout, RecordLine& line,
                              Record& record, std::vector<std::string> Record::*dimensions) {
    FreeFields free = ReadRecord(layout, line, record);
    record.*dimensions = SplitByChar(free.Text("dimensions"), ';');
    return free;
}

// .sys 001 and 002 (one layout): one member under its aggregate's ordinal and name; the
// member number is not kept.
bool ParseSysMember(RecordLine& line, int& ordinal, std::string& owner, VariantData& member) {
    FreeFields free = ReadWithDimensions(layouts::kSysStructMember, line, member, &VariantData::dimList);
    ordinal = free.Number("ordinal");
    owner = free.Text("owner");
    return line.Finish();
}

bool ParseSysTypedef(RecordLine& line, TypedefData& t) {
    ReadWithDimensions(layouts::kSysTypedef, line, t, &TypedefData::firstList);
    t.intCol6 = kFromHeader;
    return line.Finish();
}

bool ParseSysEnum(RecordLine& line, EnumData& e) {
    FreeFields free = ReadRecord(layouts::kSysEnum, line, e);
    e.ordinal = kFromHeader;
    e.enumNames = SplitByChar(free.Text("enumNames"), ';');
    e.enumValues = SplitInts(free.Text("enumValues"), ';');
    return line.Finish();
}

bool ParseSysVariable(RecordLine& line, VariantData& v) {
    ReadWithDimensions(layouts::kSysVariable, line, v, &VariantData::dimList);
    v.intCol18 = kFromHeader;
    return line.Finish();
}

// A struct or union of .sys, filed under its name and after the file's own.
template <class Aggregate, class Map, class List>
void FileAggregate(MemberGroup& group, Map& byName, List& list) {
    Aggregate aggregate;
    aggregate.typeNumber = group.ordinal;
    aggregate.typeName = group.name;
    aggregate.members = std::move(group.members);
    aggregate.beginLine = kFromHeader;
    byName.emplace(aggregate.typeName, aggregate);
    list.push_back(std::move(aggregate));
}

// A typedef or enum of .sys, filed under its name and after the file's own.
template <class Record, class Parse, class Map, class List>
void FileDeclaration(RecordLine& line, Parse parse, Map& byName, List& list) {
    Record record;
    if (!parse(line, record)) return;
    byName.emplace(record.name, record);
    list.push_back(std::move(record));
}

// The record code of a .sys line, 1 to 5; 0 for any other line.
int SysRecordKind(std::string_view line) {
    if (line.size() <= 6) return 0;
    std::string_view code = line.substr(0, 6);
    if (code.substr(0, 5) != "   00" || code[5] < '1' || code[5] > '5') return 0;
    return code[5] - '0';
}

}  // namespace

void CFlowDataLoader::LoadEnumFile(std::string auxBase) {
    recordTables.enumList.clear();
    std::string path = auxBase + ".enm";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    // Three lines per enum; an enum without enumerators ends the file on empty lines,
    // which the file's last line break may leave unwritten.
    const std::size_t linesPerEnum = static_cast<std::size_t>(layouts::kEnm.LineCount());
    for (std::size_t i = 0; i < lines.size(); i += linesPerEnum) {
        EnumData e;
        std::string failure;
        if (!ParseEnum(lines, i, e, failure)) {
            NoteBadLine(path, i + 1, failure);
            continue;
        }
        recordTables.enumList.push_back(std::move(e));
    }
}

void CFlowDataLoader::LoadTypFile(std::string auxBase) {
    recordTables.typedefList.clear();
    model::loader::ReadEachRecord<TypedefData>(
        auxBase + ".typ", loadResult, model::loader::RecordLines::kOneEach, ParseTypLine,
        [this](TypedefData& t) { recordTables.typedefList.push_back(std::move(t)); });
}

void CFlowDataLoader::LoadSysFile(std::string auxBase) {
    std::string path = auxBase + ".sys";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;

    std::optional<MemberGroup> group;
    auto completeGroup = [&] {
        if (!group) return;
        if (group->kind == 1) {
            FileAggregate<StructData>(*group, recordTables.headerStructMap, flowTables.structList);
        } else {
            FileAggregate<UnionData>(*group, recordTables.headerUnionMap, flowTables.unionList);
        }
        group.reset();
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = WithoutCarriageReturn(lines[i]);
        int kind = SysRecordKind(text);
        if (kind == 0) continue;
        RecordLine line(text);
        if (kind != 1 && kind != 2) completeGroup();
        switch (kind) {
            case 1:
            case 2: {
                int ordinal = 0;
                std::string owner;
                VariantData member;
                if (!ParseSysMember(line, ordinal, owner, member)) break;
                if (!group || group->kind != kind || group->ordinal != ordinal) {
                    completeGroup();
                    group = MemberGroup{kind, ordinal, owner, {}};
                }
                group->members.push_back(std::move(member));
                break;
            }
            case 3:
                FileDeclaration<TypedefData>(line, ParseSysTypedef, recordTables.headerTypedefMap, recordTables.typedefList);
                break;
            case 4:
                FileDeclaration<EnumData>(line, ParseSysEnum, recordTables.headerEnumMap, recordTables.enumList);
                break;
            default: {
                VariantData v;
                if (!ParseSysVariable(line, v)) break;
                recordTables.headerVariableMap.emplace(v.name, std::move(v));
                break;
            }
        }
        if (!line.Ok()) NoteBadLine(path, i + 1, line.Failure());
    }
    completeGroup();
}
