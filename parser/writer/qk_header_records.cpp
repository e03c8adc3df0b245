// The first block of .qk: the caption and the records of the settings and single tables.
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/qk_record_format.h"

namespace auxwriter {

using model::auxformat::RecordBuilder;

namespace {

// The caption's title. Files are UTF-8 throughout, so it takes 21 bytes here.
constexpr std::string_view kCaptionTitle = "格式化辅助信息";
constexpr std::size_t kCaptionWidth = 100;

}  // namespace

std::string KindColumn(std::string_view code) {
    std::string column;
    if (code.size() < 6) column.assign(6 - code.size(), ' ');
    column += code;
    return column;
}

RecordBuilder StartRecord(std::string_view code) {
    RecordBuilder record;
    record.Raw("\n").Raw(KindColumn(code));
    return record;
}

std::string QkCaptionLine() {
    std::string line(kCaptionWidth - kCaptionTitle.size(), ' ');
    line += kCaptionTitle;
    return line;
}

std::string HeaderRecord(int header1, int header2, int header3) {
    return StartRecord("000").Int(header1).Int(header2).Int(header3).Finish();
}

std::string FlowFlagRecord(bool flowFlag) {
    return StartRecord("011").Int(flowFlag ? 1 : 0).Finish();
}

std::string CondOpRecord(const CondOpData& op) {
    return StartRecord("008")
        .Int(op.number)
        .Int(op.opLine)
        .Int(op.secondLine)
        .Int(op.colonLine)
        .Int(op.thirdLine)
        .Int(op.endLine)
        .Int(op.firstLine)
        .Int(op.stmtLine)
        .Int(op.blockLine)
        .Raw(" ")
        .Text(op.condText)
        .Raw(model::auxformat::kSeparator)
        .Raw(" ")
        .Text(op.secondText)
        .Raw(model::auxformat::kSeparator)
        .Raw(" ")
        .Text(op.thirdText)
        .Finish();
}

std::string RangeRecord(int ordinal, const ConditionData& range) {
    return StartRecord("016").Int(ordinal).Int(range.startLine).Int(range.endLine).Int(range.kind).Finish();
}

std::string NumberRecord(std::string_view code, int ordinal, int value) {
    return StartRecord(code).Int(ordinal).Int(value).Finish();
}

std::string NumbersRecord(std::string_view code, int ordinal, int a, int b) {
    return StartRecord(code).Int(ordinal).Int(a).Int(b).Finish();
}

std::string TripleRecord(int ordinal, int a, int b, int c) {
    return StartRecord("018").Int(ordinal).Int(a).Int(b).Int(c).Finish();
}

std::string LocalDeclRecord(int functionNumber, int line) {
    return StartRecord("039").Int(functionNumber).Int(line).Finish();
}

std::string CheckerFlagsRecord(bool flag1, bool flag2) {
    return StartRecord("061").Int(flag1 ? 1 : 0).Int(flag2 ? 1 : 0).Finish();
}

std::string CountSummaryRecord(const std::array<int, 7>& counts) {
    RecordBuilder record = StartRecord("205");
    for (int count : counts) record.Int(count);
    return record.Finish();
}

std::string KeyTextRecord(std::string_view code, int ordinal, int key, std::string_view text) {
    return StartRecord(code).Int(ordinal).Int(key).Raw(" ").Text(text).Finish();
}

std::string StorageRecord(int ordinal, int tagKind, bool isStatic, std::string_view name) {
    return StartRecord("296").Int(ordinal).Int(tagKind).Int(isStatic ? 1 : 0).Raw(" ").Text(name).Finish();
}

}  // namespace auxwriter

bool CAuxFileWriter::CreateQkFile(std::string auxBase) {
    using namespace auxwriter;
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kCreate);
    qk.Write(QkCaptionLine());
    qk.Write(HeaderRecord(flowHeader1, flowHeader2, flowHeader3));
    qk.Write(FlowFlagRecord(flowFlag));
    for (const auto& entry : condOpTable) qk.Write(CondOpRecord(entry.second));
    int ordinal = 0;
    for (const ConditionData& range : conditionTable) qk.Write(RangeRecord(++ordinal, range));
    ordinal = 0;
    for (const auto& triple : lineTripleList) qk.Write(TripleRecord(++ordinal, triple[0], triple[1], triple[2]));
    ordinal = 0;
    for (int value : intSet) qk.Write(NumberRecord("026", ++ordinal, value));
    ordinal = 0;
    for (const auto& [first, second] : intPairList) qk.Write(NumbersRecord("031", ++ordinal, first, second));
    ordinal = 0;
    for (int value : intVector) qk.Write(NumberRecord("033", ++ordinal, value));
    for (const auto& [functionNumber, line] : localDeclTable) qk.Write(LocalDeclRecord(functionNumber, line));
    qk.Write(CheckerFlagsRecord(checkerFlag1, checkerFlag2));
    if (fileKind == 103) {
        ordinal = 0;
        for (const auto& [key, text] : javaTextMap) qk.Write(KeyTextRecord("073", ++ordinal, key, text));
    }
    // The summary stands only when there is something to count.
    if (countSummary[0] > 0) qk.Write(CountSummaryRecord(countSummary));
    ordinal = 0;
    for (const auto& [key, text] : returnTable) qk.Write(KeyTextRecord("107", ++ordinal, key, text));
    ordinal = 0;
    for (const auto& [key, text] : braceLayoutTable) qk.Write(KeyTextRecord("283", ++ordinal, key, text));
    ordinal = 0;
    for (const auto& [line, file] : lineFileMap) qk.Write(KeyTextRecord("295", ++ordinal, line, file));
    ordinal = 0;
    for (const auto& [name, tag] : storageTable) qk.Write(StorageRecord(++ordinal, tag.tagKind, tag.isStatic, name));
    return qk.Commit();
}
