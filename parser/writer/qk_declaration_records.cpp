// Declaration, class and exception records of .qk.
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/qk_record_format.h"

namespace auxwriter {

namespace {

using model::auxformat::kSeparator;
using model::auxformat::RecordBuilder;

constexpr int kNameWidth = 30;

// " %s_Q_K_ %s_Q_K_ %s": one blank before the first text, the separator and a blank
// before each further one.
void AppendFreeTexts(RecordBuilder& record, std::initializer_list<std::string_view> texts) {
    bool first = true;
    for (std::string_view text : texts) {
        if (!first) record.Raw(kSeparator);
        record.Raw(" ").Text(text);
        first = false;
    }
}

// The keys of a map from text to int, joined by ",".
std::string JoinNames(const std::map<std::string, int>& names) {
    std::string joined;
    bool first = true;
    for (const auto& entry : names) {
        if (!first) joined += ',';
        joined += entry.first;
        first = false;
    }
    return joined;
}

}  // namespace

std::string JoinIntSet(const std::map<int, int>& values) {
    std::string joined;
    for (const auto& [value, same] : values) {
        (void)same;
        if (!joined.empty()) joined += ',';
        joined += std::to_string(value);
    }
    return joined;
}

std::string JoinNameCodes(const std::map<std::string, int>& codes) {
    std::string joined;
    bool first = true;
    for (const auto& [name, code] : codes) {
        if (!first) joined += ',';
        joined += name;
        joined += '_';
        joined += std::to_string(code);
        first = false;
    }
    return joined;
}

std::string UnionRecord(const UnionData& type) {
    RecordBuilder record = StartRecord("030");
    record.Int(type.typeNumber).Int(type.beginLine).Int(type.startLine).Int(type.endLine).Int(type.namespaceId);
    AppendFreeTexts(record, {type.typeName});
    return record.Finish();
}

std::string StructRecord(const StructData& type) {
    RecordBuilder record = StartRecord("037");
    record.Int(type.typeNumber).Int(type.beginLine).Int(type.startLine).Int(type.endLine).Int(type.namespaceId);
    AppendFreeTexts(record, {type.typeName});
    return record.Finish();
}

std::string ExitCallRecord(int ordinal, int functionNumber, const ExitData& call) {
    return StartRecord("041")
        .Int(ordinal)
        .Int(functionNumber)
        .Int(call.line)
        .Int(call.braceDepth)
        .Int(call.callKind)
        .Int(call.ownerLine)
        .FixedText(call.name, kNameWidth)
        .Finish();
}

std::string CppClassRecord(const ClassInfo& info) {
    RecordBuilder record = StartRecord("055");
    record.Int(info.classId)
        .Int(info.startLine)
        .Int(info.endLine)
        .Int(info.classNum5)
        .Int(info.startLine2)
        .Int(info.endLine2)
        .Int(info.isAbstract)
        .Int(info.namespaceId);
    AppendFreeTexts(record, {info.className, JoinIntSet(info.relatedIds), JoinNameCodes(info.baseClasses)});
    return record.Finish();
}

// Java layout: the name in 30 columns, then three lists separated by "$". A list item
// never holds "$" in this system (nothing fills Java tables), so the lists are written
// as they are.
std::string JavaClassRecord(const ClassInfo& info) {
    RecordBuilder record = StartRecord("055");
    record.Int(info.classId)
        .Int(info.startLine)
        .Int(info.endLine)
        .Int(info.classNum5)
        .Int(info.classNum19)
        .Int(info.endLine2)
        .Int(info.classNum17)
        .Int(info.classNum18)
        .Int(info.classNum11)
        .FixedText(info.className, kNameWidth)
        .Raw(" ")
        .Text(JoinIntSet(info.relatedIds))
        .Raw("$")
        .Text(JoinNameCodes(info.baseClasses))
        .Raw("$")
        .Text(JoinNames(info.nameTable));
    return record.Finish();
}

// No blank before the name: the reader finds it at column 42 and ends it at the separator.
std::string NamespaceRecord(int key, const NamespaceInfo& space) {
    return StartRecord("056")
        .Int(key)
        .Int(space.namespaceId)
        .Int(space.parentId)
        .Int(space.startLine)
        .Int(space.openLine)
        .Int(space.closeLine)
        .Text(space.name)
        .Raw(kSeparator)
        .Raw(" ")
        .Text(space.wholeName)
        .Raw(kSeparator)
        .Raw(" ")
        .Text(JoinIntSet(space.outsideClasses))
        .Raw(kSeparator)
        .Raw(" ")
        .Text(JoinIntSet(space.outsideFunctions))
        .Finish();
}

std::string TryRecord(const TryData& block) {
    return StartRecord("057")
        .Int(block.ordinal)
        .Int(block.beginLine)
        .Int(block.startLine)
        .Int(block.endLine)
        .Int(block.ownerLine)
        .Int(block.intCol36)
        .Finish();
}

// Fields 1, 3, 5, 6, 4: the ordinal, the throw line, the enclosing block line, the
// line of the try, the nesting depth.
std::string ThrowRecord(const ThrowData& jump) {
    RecordBuilder record = StartRecord("058");
    record.Int(jump.intCol6).Int(jump.throwLine).Int(jump.ownerLine).Int(jump.tryBeginLine).Int(jump.intCol30);
    AppendFreeTexts(record, {jump.throwText});
    return record.Finish();
}

std::string CatchRecord(const CatchData& clause) {
    RecordBuilder record = StartRecord("059");
    record.Int(clause.ordinal)
        .Int(clause.beginLine)
        .Int(clause.startLine)
        .Int(clause.endLine)
        .Int(clause.ownerLine)
        .Int(clause.tryBeginLine);
    AppendFreeTexts(record, {clause.catchText});
    return record.Finish();
}

std::string FinallyRecord(const FinallyData& block) {
    return StartRecord("290")
        .Int(block.ordinal)
        .Int(block.beginLine)
        .Int(block.startLine)
        .Int(block.endLine)
        .Int(block.ownerLine)
        .Int(block.tryBeginLine)
        .Finish();
}

std::string SyncRecord(const SyncData& block) {
    RecordBuilder record = StartRecord("291");
    record.Int(block.ordinal)
        .Int(block.beginLine)
        .Int(block.startLine)
        .Int(block.endLine)
        .Int(block.ownerLine)
        .Int(block.intCol36);
    AppendFreeTexts(record, {block.text});
    return record.Finish();
}

std::string JavaMethodRecord(const JavaMethodData& method) {
    return StartRecord("293")
        .Int(method.id)
        .Int(method.intCol12)
        .Int(method.intCol18)
        .Int(method.intCol24)
        .Int(method.intCol30)
        .FixedText(method.name, kNameWidth)
        .Raw(" ")
        .Text(JoinNameCodes(method.nameCodes))
        .Finish();
}

std::string Kind294Record(int ordinal, const Kind294Data& entry, std::string_view name) {
    return StartRecord("294").Int(ordinal).Int(entry.intCol12).Int(entry.intCol18).Raw(" ").Text(name).Finish();
}

}  // namespace auxwriter

void CAuxFileWriter::WriteClassRecords(writer::AuxFileOutput& qk) {
    for (const auto& entry : classTable) qk.Write(auxwriter::CppClassRecord(entry.second));
}

void CAuxFileWriter::WriteJavaClassRecords(writer::AuxFileOutput& qk) {
    for (const auto& entry : classTable) qk.Write(auxwriter::JavaClassRecord(entry.second));
}

void CAuxFileWriter::WriteJavaMethodRecords(writer::AuxFileOutput& qk) {
    for (const auto& entry : javaMethodTable) qk.Write(auxwriter::JavaMethodRecord(entry.second));
}

std::string CAuxFileWriter::JoinIntSet(std::map<int, int> set) { return auxwriter::JoinIntSet(set); }
