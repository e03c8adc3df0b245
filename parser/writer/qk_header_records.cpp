// The first block of .qk: the caption and the records of the settings and single tables.
#include "core/paths/file_kind.h"
#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace layouts = model::auxformat::layouts;
using writer::kRecordStart;
using writer::WriteRecord;

namespace {


// The caption: exactly 100 bytes, the UTF-8 title right-aligned (padding counted in bytes;
// the files are UTF-8 throughout, so the title takes 21 bytes), without a line break.
std::string QkCaptionLine() {
    constexpr std::string_view kCaptionTitle = "格式化辅助信息";
    constexpr std::size_t kCaptionWidth = 100;
    // size() counts bytes, so the 21-byte title gets 79 blanks in front. The title must not grow
    // beyond the width, because the unsigned subtraction would wrap round to a huge length.
    std::string line(kCaptionWidth - kCaptionTitle.size(), ' ');
    line += kCaptionTitle;
    return line;
}

// The records of a table of texts by number (073, 107, 283, 295).
template <class Layout>
void WriteKeyTexts(writer::AuxFileOutput& qk, const Layout& layout, const std::map<int, std::string>& table) {
    // Local to the call, so each table written through here is numbered from 1, while the number
    // it was filed under goes in separately as the key.
    int ordinal = 0;
    for (const auto& [key, text] : table) {
        WriteRecord(qk, kRecordStart, layout, {{"ordinal", ++ordinal}, {"key", key}, {"text", text}});
    }
}

// The records of the number tables (016, 018, 026, 031, 033, 039).
void WriteNumberRecords(writer::AuxFileOutput& qk, const FileTables& tables) {
    writer::WriteNumberedRecords(qk, writer::QkRecordStart(), layouts::kUnreachableRange, tables.unreachableRanges);
    int ordinal = 0;
    // The three numbers are told apart only by position in the array, so the names bound here must
    // keep the order in which the table is filled: block kind, statement number, keyword line.
    for (const auto& [kind, number, line] : tables.addedBraceList) {
        WriteRecord(qk, kRecordStart, layouts::kAddedBrace,
                    {{"ordinal", ++ordinal}, {"blockKind", kind}, {"statementNumber", number}, {"keywordLine", line}});
    }
    // One counter serves several tables and goes back to 0 before each, so that every record kind
    // starts again at ordinal 1.
    ordinal = 0;
    for (int value : tables.intSet) {
        WriteRecord(qk, kRecordStart, layouts::kIntSet, {{"ordinal", ++ordinal}, {"value", value}});
    }
    ordinal = 0;
    for (const auto& [first, second] : tables.intPairList) {
        WriteRecord(qk, kRecordStart, layouts::kIntPair,
                    {{"ordinal", ++ordinal}, {"first", first}, {"second", second}});
    }
    ordinal = 0;
    for (int value : tables.intList) {
        WriteRecord(qk, kRecordStart, layouts::kIntList, {{"ordinal", ++ordinal}, {"value", value}});
    }
    // These records have no ordinal. They are grouped by ascending function number, and lines of
    // the same function keep the order of insertion.
    for (const auto& [functionNumber, line] : tables.localDeclTable) {
        WriteRecord(qk, kRecordStart, layouts::kLocalDecl, {{"functionNumber", functionNumber}, {"line", line}});
    }
}

void WriteCountSummary(writer::AuxFileOutput& qk, const FileTables::CountSummary& counts) {
    // The array carries no names, so this list fixes what each position means; whoever fills
    // countSummary must use the same order.
    WriteRecord(qk, kRecordStart, layouts::kCountSummary,
                {{"totalOperators", counts[0]}, {"totalOperands", counts[1]}, {"distinctOperators", counts[2]},
                 {"distinctOperands", counts[3]}, {"distinctVocabulary", counts[4]}, {"totalVocabulary", counts[5]},
                 {"operationFactors", counts[6]}});
}

}  // namespace

// Starts .qk and fills its first block in a fixed order. AppendEdgeRecords and
// AppendIncludeRecords open the same path in append mode, so this has to run before them.
bool CAuxFileWriter::CreateQkFile(const FileTables& tables, const std::string& auxBase) {
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kCreate);
    qk.Write(QkCaptionLine());
    WriteRecord(qk, kRecordStart, layouts::kQkHeader,
                {{"sourceLines", tables.sourceLineCount}, {"formattedLines", tables.formattedLineCount},
                 {"sourceBlankLines", tables.sourceBlankLineCount}});
    WriteRecord(qk, kRecordStart, layouts::kMainFlag, {{"definesMain", tables.definesMain}});
    for (const auto& [key, op] : tables.condOpTable) WriteRecord(qk, kRecordStart, layouts::kCondOp, op);
    WriteNumberRecords(qk, tables);
    WriteRecord(qk, kRecordStart, layouts::kBoolTypeFlags,
                {{"declaresBOOL", tables.declaresBOOL}, {"declaresBool", tables.declaresBool}});
    // For other file kinds the table is passed over even if it has entries.
    if (tables.fileKind == FILE_KIND_JAVA) WriteKeyTexts(qk, layouts::kJavaText, tables.javaTextMap);
    // The summary stands only when there is something to count.
    if (tables.countSummary[0] > 0) WriteCountSummary(qk, tables.countSummary);
    WriteKeyTexts(qk, layouts::kReturnText, tables.returnTable);
    WriteKeyTexts(qk, layouts::kBraceLayout, tables.braceLayoutTable);
    WriteKeyTexts(qk, layouts::kLineFile, tables.lineFileMap);
    // Counts the tags in the byte order of their names, which is the order of the map.
    int ordinal = 0;
    for (const auto& [name, tag] : tables.storageTable) {
        WriteRecord(qk, kRecordStart, layouts::kStorage, tag, {{"ordinal", ++ordinal}, {"name", name}});
    }
    return qk.Commit();
}
