// The type files: the file's own enums (.enm) and typedefs (.typ), and the declarations
// taken from its headers (.sys).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/auxformat/aux_text.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_line.h"

using model::loader::FreeTexts;
using model::loader::RecordLine;
using model::loader::SplitByChar;
using model::loader::SplitInts;

namespace {

// A header record holds -1 where the file's own record holds a line or ordinal.
constexpr int kFromHeader = -1;

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// .enm line 1: "%6d%6d%6d %s": the line of the definition, the enum counter, the
// namespace, the name.
bool ParseEnumHead(RecordLine& line, EnumData& e) {
    e.ordinal = line.Int(0);
    e.intCol6 = line.Int(6);
    e.intCol12 = line.Int(12);
    e.name = FreeTexts(line, 19, 1).front();
    return line.Finish();
}

// .typ: "%6d%6d%6d%6d%10s %s_Q_K_ %s_Q_K_ %s_Q_K_ %s_Q_K_": position, line, kind,
// namespace, pointer marks, type text, alias, dimensions and parameters joined by ';'.
bool ParseTypLine(RecordLine& line, TypedefData& t) {
    line.Int(0);  // the position is not kept
    t.intCol6 = line.Int(6);
    t.intCol12 = line.Int(12);
    t.intCol18 = line.Int(18);
    t.fixedText = line.FixedText(24, 10);
    std::vector<std::string> texts = FreeTexts(line, 35, 5);
    t.name = texts[0];
    t.secondText = texts[1];
    t.firstList = SplitByChar(texts[2], ';');
    t.secondList = SplitByChar(texts[3], ';');
    return line.Finish();
}

// The lines of one struct or union of .sys (records 001 or 002 with one ordinal).
struct MemberGroup {
    int kind = 0;
    int ordinal = 0;
    std::string name;
    std::vector<VariantData> members;
};

// .sys 001 and 002: "%6s%6d%50s%6d%10s%100s%100s %s": code, ordinal, owner's name,
// member number, pointer part, type, name, dimensions joined by ';'.
bool ParseSysMember(RecordLine& line, int& ordinal, std::string& owner, VariantData& member) {
    ordinal = line.Int(6);
    owner = line.FixedText(12, 50);
    line.Int(62);  // the member number is not kept
    member.prefix = line.FixedText(68, 10);
    member.typeText = line.FixedText(78, 100);
    member.name = line.FixedText(178, 100);
    member.dimList = SplitByChar(FreeTexts(line, 279, 1).front(), ';');
    return line.Finish();
}

// .sys 003: "%6s%6d%10s%100s%100s %s": code, ordinal, pointer marks, type text, alias,
// dimensions joined by ';'.
bool ParseSysTypedef(RecordLine& line, TypedefData& t) {
    line.Int(6);
    t.intCol6 = kFromHeader;
    t.fixedText = line.FixedText(12, 10);
    t.name = line.FixedText(22, 100);
    t.secondText = line.FixedText(122, 100);
    t.firstList = SplitByChar(FreeTexts(line, 223, 1).front(), ';');
    return line.Finish();
}

// .sys 004: "%6s%6d%50s%100s %s": code, ordinal, name, enumerator names and values,
// each joined by ';'.
bool ParseSysEnum(RecordLine& line, EnumData& e) {
    line.Int(6);
    e.ordinal = kFromHeader;
    e.name = line.FixedText(12, 50);
    e.enumNames = SplitByChar(line.FixedText(62, 100), ';');
    e.enumValues = SplitInts(FreeTexts(line, 163, 1).front(), ';');
    return line.Finish();
}

// .sys 005: "%6s%6d%6d%10s%100s%100s %s": code, ordinal, variable id, pointer part, type,
// name, dimensions joined by ';'.
bool ParseSysVariable(RecordLine& line, VariantData& v) {
    line.Int(6);
    v.id = line.Int(12);
    v.intCol18 = kFromHeader;
    v.prefix = line.FixedText(18, 10);
    v.typeText = line.FixedText(28, 100);
    v.name = line.FixedText(128, 100);
    v.dimList = SplitByChar(FreeTexts(line, 229, 1).front(), ';');
    return line.Finish();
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
    records_.enumList.clear();
    std::string path = auxBase + ".enm";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    // Three lines per enum; an enum without enumerators ends the file on empty lines,
    // which the file's last line break may leave unwritten.
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        RecordLine head(lines[i]);
        EnumData e;
        if (!ParseEnumHead(head, e)) {
            NoteBadLine(path, i + 1, head.Failure());
            continue;
        }
        std::string_view names = i + 1 < lines.size() ? WithoutCarriageReturn(lines[i + 1]) : std::string_view{};
        std::string_view values = i + 2 < lines.size() ? WithoutCarriageReturn(lines[i + 2]) : std::string_view{};
        e.enumNames = SplitByChar(model::auxformat::UnescapeText(names), ',');
        e.enumValues = SplitInts(values, ',');
        records_.enumList.push_back(std::move(e));
    }
}

void CFlowDataLoader::LoadTypFile(std::string auxBase) {
    records_.typedefList.clear();
    std::string path = auxBase + ".typ";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        TypedefData t;
        if (!ParseTypLine(line, t)) {
            NoteBadLine(path, i + 1, line.Failure());
            continue;
        }
        records_.typedefList.push_back(std::move(t));
    }
}

void CFlowDataLoader::LoadSysFile(std::string auxBase) {
    std::string path = auxBase + ".sys";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;

    std::optional<MemberGroup> group;
    auto completeGroup = [&] {
        if (!group) return;
        if (group->kind == 1) {
            StructData s;
            s.typeNumber = group->ordinal;
            s.typeName = group->name;
            s.members = std::move(group->members);
            s.beginLine = kFromHeader;
            records_.headerStructMap.emplace(s.typeName, s);
            tables_.structList.push_back(std::move(s));
        } else {
            UnionData u;
            u.typeNumber = group->ordinal;
            u.typeName = group->name;
            u.members = std::move(group->members);
            u.beginLine = kFromHeader;
            records_.headerUnionMap.emplace(u.typeName, u);
            tables_.unionList.push_back(std::move(u));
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
            case 3: {
                TypedefData t;
                if (!ParseSysTypedef(line, t)) break;
                records_.headerTypedefMap.emplace(t.name, t);
                records_.typedefList.push_back(std::move(t));
                break;
            }
            case 4: {
                EnumData e;
                if (!ParseSysEnum(line, e)) break;
                records_.headerEnumMap.emplace(e.name, e);
                records_.enumList.push_back(std::move(e));
                break;
            }
            default: {
                VariantData v;
                if (!ParseSysVariable(line, v)) break;
                records_.headerVariableMap.emplace(v.name, std::move(v));
                break;
            }
        }
        if (!line.Ok()) NoteBadLine(path, i + 1, line.Failure());
    }
    completeGroup();
}
