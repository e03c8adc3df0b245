// The records of .qk that are not control statements: conditional operators, ranges,
// markers, unions and structs, exit calls, classes, namespaces, the try family, number
// lists, texts by number, flags and the seven operator and operand counts.
#include <charconv>
#include <string_view>

#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_line.h"

using model::loader::RecordLine;
using model::loader::SplitByChar;

namespace {

bool ParseInt(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// A ','-separated list of numbers, each stored as number to number.
std::map<int, int> ParseIdList(std::string_view text, RecordLine& line) {
    std::map<int, int> ids;
    for (const std::string& part : SplitByChar(text, ',')) {
        int value = 0;
        if (!ParseInt(part, value)) {
            line.Fail("\"" + part + "\" in a number list is no number");
            return {};
        }
        ids.emplace(value, value);
    }
    return ids;
}

// A ','-separated list of entries name + "_" + code, split at each entry's last '_'.
// An entry whose only '_' opens it names nothing and is passed over.
std::map<std::string, int> ParseNameCodes(std::string_view text, RecordLine& line) {
    std::map<std::string, int> codes;
    for (const std::string& part : SplitByChar(text, ',')) {
        std::size_t at = part.rfind('_');
        if (at == 0) continue;
        int code = 0;
        if (at == std::string::npos || !ParseInt(std::string_view(part).substr(at + 1), code)) {
            line.Fail("\"" + part + "\" in a name list is no name_code entry");
            return {};
        }
        codes.emplace(part.substr(0, at), code);
    }
    return codes;
}

}  // namespace

// 008: number, operatorLine, secondLine, colonLine, thirdLine, endLine, firstLine,
// statementLine, blockLine, then three texts; filed under (operator line, number), as
// the writer keys them, so that two on one line keep a record each.
bool CFlowDataLoader::ReadCondExpRecord(RecordLine& line) {
    CondOpData record;
    record.number = line.Int(6);
    record.opLine = line.Int(12);
    record.secondLine = line.Int(18);
    record.colonLine = line.Int(24);
    record.thirdLine = line.Int(30);
    record.endLine = line.Int(36);
    record.firstLine = line.Int(42);
    record.stmtLine = line.Int(48);
    record.blockLine = line.Int(54);
    std::vector<std::string> texts = line.Texts(61, 3);
    if (!line.Finish()) return false;
    record.condText = std::move(texts[0]);
    record.secondText = std::move(texts[1]);
    record.thirdText = std::move(texts[2]);
    tables_.kind8Map.emplace(std::pair{record.opLine, record.number}, std::move(record));
    return true;
}

// 011: the flag of a function named main.
bool CFlowDataLoader::ReadKind11Record(RecordLine& line) {
    bool flag = line.Flag(6);
    line.EndsAt(12);
    if (!line.Finish()) return false;
    tables_.kind11Flag = flag;
    return true;
}

// 016: running number, first line, last line, kind of the range.
bool CFlowDataLoader::ReadKind16Record(RecordLine& line) {
    ConditionData record;
    line.Int(6);
    record.startLine = line.Int(12);
    record.endLine = line.Int(18);
    record.kind = line.Int(24);
    line.EndsAt(30);
    if (!line.Finish()) return false;
    tables_.kind16List.push_back(std::move(record));
    return true;
}

// 017: running number, line, name in 30 columns.
bool CFlowDataLoader::ReadKind17Record(RecordLine& line) {
    line.Int(6);
    int lineNumber = line.Int(12);
    std::string name = line.FixedText(18, 30);
    line.EndsAt(48);
    if (!line.Finish()) return false;
    tables_.kind17Map.emplace(std::move(name), lineNumber);
    return true;
}

// 018: running number, marker kind, line, value.
bool CFlowDataLoader::ReadMarkerRecord(RecordLine& line) {
    MarkerRecord record;
    line.Int(6);
    record.markerKind = line.Int(12);
    record.line = line.Int(18);
    record.value = line.Int(24);
    line.EndsAt(30);
    if (!line.Finish()) return false;
    tables_.kind18List.push_back(record);
    return true;
}

// 025, 026, 028, 033, 035, 036: running number, one value.
bool CFlowDataLoader::ReadNumberRecord(RecordLine& line, int kind) {
    line.Int(6);
    int value = line.Int(12);
    line.EndsAt(18);
    if (!line.Finish()) return false;
    switch (kind) {
        case 25: tables_.kind25List.push_back(value); break;
        case 26: tables_.kind26Set.insert(value); break;
        case 28: tables_.kind28Set.insert(value); break;
        case 33: tables_.kind33List.push_back(value); break;
        case 35: tables_.kind35List.push_back(value); break;
        default: tables_.kind36List.push_back(value); break;
    }
    return true;
}

// 030: typeNumber, beginLine, startLine, endLine, namespaceId, name.
bool CFlowDataLoader::ReadUnionRecord(RecordLine& line) {
    UnionData record;
    record.typeNumber = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.endLine = line.Int(24);
    record.namespaceId = line.Int(30);
    record.typeName = line.Text(37);
    if (!line.Finish()) return false;
    tables_.unionList.push_back(std::move(record));
    return true;
}

// 031: running number, two values.
bool CFlowDataLoader::ReadIntPairRecord(RecordLine& line) {
    line.Int(6);
    int first = line.Int(12);
    int second = line.Int(18);
    line.EndsAt(24);
    if (!line.Finish()) return false;
    tables_.kind31List.emplace_back(first, second);
    return true;
}

// 034 (no writer emits it): running number, two values, a text.
bool CFlowDataLoader::ReadKind34Record(RecordLine& line) {
    Kind34Record record;
    line.Int(6);
    record.int1 = line.Int(12);
    record.int2 = line.Int(18);
    record.text = line.Text(25);
    if (!line.Finish()) return false;
    tables_.kind34List.push_back(std::move(record));
    return true;
}

// 037: typeNumber, beginLine, startLine, endLine, namespaceId, name.
bool CFlowDataLoader::ReadStructRecord(RecordLine& line) {
    StructData record;
    record.typeNumber = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.endLine = line.Int(24);
    record.namespaceId = line.Int(30);
    record.typeName = line.Text(37);
    if (!line.Finish()) return false;
    tables_.structList.push_back(std::move(record));
    return true;
}

// 039: function number, line of a local declaration.
bool CFlowDataLoader::ReadKind39Record(RecordLine& line) {
    int key = line.Int(6);
    int value = line.Int(12);
    line.EndsAt(18);
    if (!line.Finish()) return false;
    tables_.kind39Map.emplace(key, value);
    return true;
}

// 041: running number, calling function, line, brace depth, call kind, owner line,
// called name in 30 columns.
bool CFlowDataLoader::ReadExitCallRecord(RecordLine& line) {
    ExitData record;
    line.Int(6);
    int key = line.Int(12);
    record.line = line.Int(18);
    record.braceDepth = line.Int(24);
    record.callKind = line.Int(30);
    record.ownerLine = line.Int(36);
    record.name = line.FixedText(42, 30);
    line.EndsAt(72);
    if (!line.Finish()) return false;
    tables_.kind41Map.emplace(key, std::move(record));
    return true;
}

// 055 of C and C++ sources: classId, class numbers 6, 7, 5, 8, 9, 10, 2, then the name,
// the id list and the name-code list.
bool CFlowDataLoader::ReadCppClassRecord(RecordLine& line) {
    ClassInfo record;
    record.classId = line.Int(6);
    record.startLine = line.Int(12);
    record.endLine = line.Int(18);
    record.classNum5 = line.Int(24);
    record.startLine2 = line.Int(30);
    record.endLine2 = line.Int(36);
    record.isAbstract = line.Int(42);
    record.namespaceId = line.Int(48);
    std::vector<std::string> texts = line.Texts(55, 3);
    if (line.Ok()) {
        record.className = texts[0];
        record.relatedIds = ParseIdList(texts[1], line);
        record.baseClasses = ParseNameCodes(texts[2], line);
    }
    if (!line.Finish()) return false;
    tables_.classMap.emplace(record.classId, std::move(record));
    return true;
}

// 055 of Java sources: classId, class numbers 6, 7, 5, 19, 9, 17, 18, 11, the name in 30
// columns, then the id list, the name-code list and the name list separated by '$'.
bool CFlowDataLoader::ReadJavaClassRecord(RecordLine& line) {
    ClassInfo record;
    record.classId = line.Int(6);
    record.startLine = line.Int(12);
    record.endLine = line.Int(18);
    record.classNum5 = line.Int(24);
    record.classNum19 = line.Int(30);
    record.endLine2 = line.Int(36);
    record.classNum17 = line.Int(42);
    record.classNum18 = line.Int(48);
    record.classNum11 = line.Int(54);
    record.startLine2 = 1;  // the Java layout carries no number 8; it reads as 1
    record.className = line.FixedText(60, 30);
    std::string rest = line.Text(91);
    std::vector<std::string> lists = SplitByChar(rest, '$');
    if (line.Ok() && lists.size() != 3) line.Fail("expected three '$'-separated lists from column 91");
    if (line.Ok()) {
        record.relatedIds = ParseIdList(lists[0], line);
        record.baseClasses = ParseNameCodes(lists[1], line);
        for (const std::string& name : SplitByChar(lists[2], ',')) record.nameTable.emplace(name, 0);
    }
    if (!line.Finish()) return false;
    tables_.classMap.emplace(record.classId, std::move(record));
    return true;
}

// 056: namespace id, five numbers, then (without a blank) the name, a second text and
// two number lists.
bool CFlowDataLoader::ReadNamespaceRecord(RecordLine& line) {
    NamespaceInfo record;
    record.recordKey = line.Int(6);
    record.namespaceId = line.Int(12);
    record.parentId = line.Int(18);
    record.startLine = line.Int(24);
    record.openLine = line.Int(30);
    record.closeLine = line.Int(36);
    std::vector<std::string> texts = line.Texts(42, 4, false);
    if (line.Ok()) {
        record.name = texts[0];
        record.wholeName = texts[1];
        record.outsideClasses = ParseIdList(texts[2], line);
        record.outsideFunctions = ParseIdList(texts[3], line);
    }
    if (!line.Finish()) return false;
    tables_.namespaceMap.emplace(record.recordKey, std::move(record));
    return true;
}

// 057: ordinal, beginLine, startLine, endLine, ownerLine, a sixth number.
bool CFlowDataLoader::ReadTryRecord(RecordLine& line) {
    TryData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.endLine = line.Int(24);
    record.ownerLine = line.Int(30);
    record.intCol36 = line.Int(36);
    line.EndsAt(42);
    if (!line.Finish()) return false;
    tables_.kind57Map.emplace(record.beginLine, record);
    return true;
}

// 058: first number, throwLine, ownerLine, tryBeginLine, fourth number, thrown text.
bool CFlowDataLoader::ReadThrowRecord(RecordLine& line) {
    ThrowData record;
    record.intCol6 = line.Int(6);
    record.throwLine = line.Int(12);
    record.ownerLine = line.Int(18);
    record.tryBeginLine = line.Int(24);
    record.intCol30 = line.Int(30);
    record.throwText = line.Text(37);
    if (!line.Finish()) return false;
    tables_.kind58Map.emplace(record.throwLine, std::move(record));
    return true;
}

// 059: ordinal, beginLine, startLine, endLine, ownerLine, tryBeginLine, catch text.
bool CFlowDataLoader::ReadCatchRecord(RecordLine& line) {
    CatchData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.endLine = line.Int(24);
    record.ownerLine = line.Int(30);
    record.tryBeginLine = line.Int(36);
    record.catchText = line.Text(43);
    if (!line.Finish()) return false;
    tables_.kind59Map.emplace(record.beginLine, std::move(record));
    return true;
}

// 060: running number, the included file's name.
bool CFlowDataLoader::ReadIncludeRecord(RecordLine& line) {
    line.Int(6);
    std::string name = line.Text(13);
    if (!line.Finish()) return false;
    tables_.kind60List.push_back(std::move(name));
    return true;
}

// 061: two flags of the checker.
bool CFlowDataLoader::ReadKind61Record(RecordLine& line) {
    bool first = line.Flag(6);
    bool second = line.Flag(12);
    line.EndsAt(18);
    if (!line.Finish()) return false;
    tables_.kind61Flag1 = first;
    tables_.kind61Flag2 = second;
    return true;
}

// 073, 107, 295: running number, key, text.
bool CFlowDataLoader::ReadNumberText(RecordLine& line, std::map<int, std::string>& table) {
    line.Int(6);
    int key = line.Int(12);
    std::string text = line.Text(19);
    if (!line.Finish()) return false;
    table.emplace(key, std::move(text));
    return true;
}

// 205: the seven operator and operand counts, in their order.
bool CFlowDataLoader::ReadHalsteadRecord(RecordLine& line) {
    std::array<int, 7> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = line.Int(6 + 6 * i);
    line.EndsAt(48);
    if (!line.Finish()) return false;
    tables_.halsteadCounts = counts;
    return true;
}

// 290: ordinal, beginLine, startLine, endLine, ownerLine, tryBeginLine.
bool CFlowDataLoader::ReadFinallyRecord(RecordLine& line) {
    FinallyData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.endLine = line.Int(24);
    record.ownerLine = line.Int(30);
    record.tryBeginLine = line.Int(36);
    line.EndsAt(42);
    if (!line.Finish()) return false;
    tables_.kind290Map.emplace(record.beginLine, record);
    return true;
}

// 291: fields 1, 2, 4, 5, 7, 3 and the text (field 6).
bool CFlowDataLoader::ReadSyncRecord(RecordLine& line) {
    SyncData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.endLine = line.Int(24);
    record.ownerLine = line.Int(30);
    record.intCol36 = line.Int(36);
    record.text = line.Text(43);
    if (!line.Finish()) return false;
    tables_.kind291Map.emplace(record.ordinal, std::move(record));
    return true;
}

// 293: id, four numbers, the name in 30 columns, the name-code list.
bool CFlowDataLoader::ReadKind293Record(RecordLine& line) {
    JavaMethodData record;
    record.id = line.Int(6);
    record.intCol12 = line.Int(12);
    record.intCol18 = line.Int(18);
    record.intCol24 = line.Int(24);
    record.intCol30 = line.Int(30);
    record.name = line.FixedText(36, 30);
    std::string list = line.Text(67);
    if (line.Ok()) record.nameCodes = ParseNameCodes(list, line);
    if (!line.Finish()) return false;
    tables_.kind293Map.emplace(record.name, std::move(record));
    return true;
}

// 294: running number, first line, last line, the scope's name.
bool CFlowDataLoader::ReadKind294Record(RecordLine& line) {
    Kind294Data record;
    line.Int(6);
    record.intCol12 = line.Int(12);
    record.intCol18 = line.Int(18);
    std::string name = line.Text(25);
    if (!line.Finish()) return false;
    tables_.kind294Map.emplace(std::move(name), record);
    return true;
}

// 296: running number, kind code, flag, the entry's name.
bool CFlowDataLoader::ReadStorageRecord(RecordLine& line) {
    StorageData record;
    line.Int(6);
    record.tagKind = line.Int(12);
    record.isStatic = line.Flag(18);
    record.name = line.Text(25);
    if (!line.Finish()) return false;
    tables_.kind296Map.emplace(record.name, record);
    return true;
}
