// The records of .qk that are not control statements (unions and structs, exit calls,
// classes, namespaces, the try family, number lists, texts by number, flags and counts),
// read through their layouts (model/auxformat/layouts/).
#include <charconv>
#include <string_view>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/layout_reading.h"
#include "model/loader/loader_text.h"

using model::loader::FreeFields;
using model::loader::ReadInto;
using model::loader::ReadIntoList;
using model::loader::ReadIntoMap;
using model::loader::RecordLine;
using model::loader::SplitByChar;
namespace layouts = model::auxformat::layouts;

namespace {

// The whole text must be one number: from_chars takes no leading blank or '+', and the end test
// refuses trailing text. "12" gives 12 and "-3" gives -3, while " 12", "12a", an empty text and a
// number beyond the range of int give false.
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
            // The failed line makes the caller's Finish() refuse the record, so one bad part costs
            // the whole record and not just its own number.
            return {};
        }
        // A number listed twice stays one entry, since emplace leaves an existing key alone.
        ids.emplace(value, value);
    }
    return ids;
}

// A ','-separated list of entries name + "_" + code, split at each entry's last '_'.
// An entry whose only '_' opens it names nothing and is passed over.
std::map<std::string, int> ParseNameCodes(std::string_view text, RecordLine& line) {
    std::map<std::string, int> codes;
    for (const std::string& part : SplitByChar(text, ',')) {
        // Searching from the end lets a name hold '_' itself: "a_b_12" gives the name "a_b" and
        // the code 12.
        std::size_t at = part.rfind('_');
        if (at == 0) continue;
        int code = 0;
        // The npos test has to come first: npos + 1 wraps to 0, so a part without '_' such as "12"
        // would otherwise pass as its own code. "abc_" fails too, because the text after its '_'
        // is empty.
        if (at == std::string::npos || !ParseInt(std::string_view(part).substr(at + 1), code)) {
            line.Fail("\"" + part + "\" in a name list is no name_code entry");
            return {};
        }
        // A repeated name keeps its first code.
        codes.emplace(part.substr(0, at), code);
    }
    return codes;
}

// 055: the lists of a class record, which may fail the line. The Java layout carries no
// class number 8 (it reads as 1) and a name list.
ClassInfo ReadClass(RecordLine& line, bool java) {
    ClassInfo record;
    FreeFields free = java ? model::loader::ReadRecord(layouts::kJavaClass, line, record)
                           : model::loader::ReadRecord(layouts::kCppClass, line, record);
    // The list fields are asked for only once the layout has been read without a failure.
    if (!line.Ok()) return record;
    record.relatedIds = ParseIdList(free.Text("relatedIds"), line);
    record.baseClasses = ParseNameCodes(free.Text("baseClasses"), line);
    if (java) {
        record.startLine2 = 1;
        for (const std::string& name : SplitByChar(free.Text("nameTable"), ',')) record.nameTable.emplace(name, 0);
    }
    return record;
}

}  // namespace

// The layout follows fileKind, which starts as C, so SetFileKind must name Java before a Java file
// is loaded; otherwise its 055 records are read through kCppClass.
bool CFlowDataLoader::ReadClassRecord(RecordLine& line) {
    ClassInfo record = ReadClass(line, fileKind == kFileKindJava);
    // True says that the kind is handled here, not that a record was filed. ReadFlowFile needs it
    // to go on to line.Ok() and note the damage; after false the line would be passed over without
    // a note.
    if (!line.Finish()) return true;
    flowTables.classMap.emplace(record.classId, std::move(record));
    return true;
}

bool CFlowDataLoader::ReadNamespaceRecord(RecordLine& line) {
    NamespaceInfo record;
    FreeFields free = model::loader::ReadRecord(layouts::kNamespace, line, record);
    if (line.Ok()) {
        record.recordKey = free.Number("recordKey");
        record.outsideClasses = ParseIdList(free.Text("outsideClasses"), line);
        record.outsideFunctions = ParseIdList(free.Text("outsideFunctions"), line);
    }
    // Finish() is asked after both lists are parsed, because a bad entry in either of them fails
    // the line only then.
    if (line.Finish()) flowTables.namespaceMap.emplace(record.recordKey, std::move(record));
    return true;
}

bool CFlowDataLoader::ReadJavaMethodRecord(RecordLine& line) {
    JavaMethodData record;
    FreeFields free = model::loader::ReadRecord(layouts::kJavaMethod, line, record);
    if (line.Ok()) record.nameCodes = ParseNameCodes(free.Text("nameCodes"), line);
    // The multimap keeps a record for each method that shares a name. The key is copied from
    // record.name before the record is moved, as a pair builds its first member before its second.
    if (line.Finish()) flowTables.javaMethodMap.emplace(record.name, std::move(record));
    return true;
}

bool CFlowDataLoader::ReadDeclarationRecord(int kind, RecordLine& line) {
    switch (kind) {
        case 30: return ReadIntoList(line, layouts::kUnion, flowTables.unionList);
        case 37: return ReadIntoList(line, layouts::kStruct, flowTables.structList);
        case 41:
            // The function number is a free field and not part of ExitData, so it survives only as
            // the key; a function with several exit calls has an entry for each.
            return ReadInto(line, layouts::kExitCall, [this](ExitData& call, const FreeFields& free) {
                flowTables.exitCallMap.emplace(free.Number("functionNumber"), std::move(call));
            });
        case 55: return ReadClassRecord(line);
        case 56: return ReadNamespaceRecord(line);
        // The member pointer names the field of the finished record that becomes its key.
        case 57: return ReadIntoMap(line, layouts::kTry, flowTables.tryMap, &TryData::beginLine);
        case 58: return ReadIntoMap(line, layouts::kThrow, flowTables.throwMap, &ThrowData::throwLine);
        case 59: return ReadIntoMap(line, layouts::kCatch, flowTables.catchMap, &CatchData::beginLine);
        case 290: return ReadIntoMap(line, layouts::kFinally, flowTables.finallyMap, &FinallyData::beginLine);
        case 291: return ReadIntoMap(line, layouts::kSync, flowTables.syncMap, &SyncData::ordinal);
        case 293: return ReadJavaMethodRecord(line);
        case 294:
            return ReadInto(line, layouts::kNamedScope, [this](Kind294Data& scope, const FreeFields& free) {
                flowTables.namedScopeMap.emplace(free.Text("name"), scope);
            });
        // This reader is the last in DispatchFlowRecord's chain, so false here means that no
        // reader knows the kind, and the line is dropped without a note.
        default: return false;
    }
}
