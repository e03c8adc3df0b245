// The readers of the per-line side files (.ano, .bla, .con, .lge, .lin, .inc, .ins) and
// the lookups over the line and include tables.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/layout_reading.h"
#include "model/loader/record_code.h"
#include "model/loader/record_file.h"
#include "model/loader/violation_filing.h"

using model::loader::FormattedLineClaim;
using model::loader::FormattedLineTable;
using model::loader::FreeFields;
using model::loader::ReadInto;
using model::loader::ReadRecord;
using model::loader::ReadRecordFile;
using model::loader::RecordLines;
using model::loader::RecordLine;
namespace layouts = model::auxformat::layouts;

namespace {

// A source line can give no more formatted lines than the largest file the settings
// allow has lines; a longer range comes from a damaged file and is not walked.
constexpr long long kMaxFormattedSpan = 100000;

// .lin: file number, source line, first and last formatted line, six columns each.
constexpr std::size_t kLinColumns = 4;
constexpr std::size_t kLinColumnWidth = 6;

// A number column as the writer fills it: blanks, an optional '-', then digits to its end.
bool ReadPlainNumber(std::string_view column, int& value) {
    std::size_t at = column.find_first_not_of(' ');
    if (at == std::string_view::npos) return false;
    const bool negative = column[at] == '-';
    if (negative) ++at;
    if (at == column.size()) return false;
    int magnitude = 0;
    for (; at < column.size(); ++at) {
        const char c = column[at];
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');  // at most six digits
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// The four columns of a .lin line in the writer's form and nothing else; false for any
// other line, which the layout reader then reads.
bool ReadPlainLinLine(std::string_view text, std::array<int, kLinColumns>& values) {
    if (text.size() != kLinColumns * kLinColumnWidth) return false;
    for (std::size_t i = 0; i < kLinColumns; ++i) {
        if (!ReadPlainNumber(text.substr(i * kLinColumnWidth, kLinColumnWidth), values[i])) return false;
    }
    return true;
}

}  // namespace

// .ano: one comment a line; the comment lines are counted into the file record.
void CFlowDataLoader::LoadAnoFile(std::string auxBase) {
    lineTables.anotateList.clear();
    flowTables.fileBaseInfo.commentLineCount = 0;
    ReadRecordFile(auxBase + ".ano", loadResult, RecordLines::kOneEachNonEmpty, [this](RecordLine& line) {
        ReadInto(line, layouts::kAno, [this](AnotateData& record, const FreeFields&) {  // the position is not kept
            flowTables.fileBaseInfo.commentLineCount += record.endLine - record.startLine + 1;
            lineTables.anotateList.push_back(std::move(record));
        });
        return line.Ok();
    });
}

// .bla: one blank line a line.
void CFlowDataLoader::LoadBlaFile(std::string auxBase) {
    lineTables.blankLineSet.clear();
    flowTables.fileBaseInfo.blankLineCount = 0;
    ReadRecordFile(auxBase + ".bla", loadResult, RecordLines::kOneEachNonEmpty, [this](RecordLine& line) {
        ReadInto(line, layouts::kBla,
                 [this](const FreeFields& free) { lineTables.blankLineSet.insert(free.Number("line")); });
        return line.Ok();
    });
    flowTables.fileBaseInfo.blankLineCount = static_cast<int>(lineTables.blankLineSet.size());
}

// .con: one condition part a line. A line without a record code continues the text of
// the record before it, across the line break that split them.
void CFlowDataLoader::LoadConFile(std::string auxBase) {
    lineTables.conList.clear();
    std::string path = auxBase + ".con";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (!model::loader::HasRecordCode(text)) {
            if (!lineTables.conList.empty()) lineTables.conList.back().partText += "\n" + std::string(text);
            continue;
        }
        RecordLine line(text);
        ConditionPartData record;
        ReadRecord(layouts::kCon, line, record);
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        lineTables.conList.push_back(std::move(record));
    }
}

// .lge: one logical expression a line. Empty lines are skipped; any other line without
// a record code continues the expression text.
void CFlowDataLoader::LoadLgeFile(std::string auxBase) {
    lineTables.lgeList.clear();
    std::string path = auxBase + ".lge";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (text.empty()) continue;
        if (!model::loader::HasRecordCode(text)) {
            if (!lineTables.lgeList.empty()) lineTables.lgeList.back().tailText += "\n" + std::string(text);
            continue;
        }
        RecordLine line(text);
        LogicExpData record;
        record.ordinal = ReadRecord(layouts::kLge, line, record).Number("ordinal");
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        lineTables.lgeList.push_back(std::move(record));
    }
}

// A file's .lin has a line per source line of the file and of every header: its lines in
// the form the writer gives them are read here directly; any other line goes through the
// layout reader, which reads what it can and names what is wrong.
template <class Record>
void CFlowDataLoader::ReadLinRecords(const std::string& auxBase, Record&& record) {
    const std::string path = auxBase + ".lin";
    model::loader::AuxFileLines file;
    if (!model::loader::ReadAuxLines(path, loadResult, file)) return;
    const std::span<const std::string_view> lines = file.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (text.empty()) continue;
        std::array<int, kLinColumns> values{};
        if (ReadPlainLinLine(text, values)) {
            LineRangeEntry range;
            range.start = values[2];
            range.end = values[3];
            record(values[0], values[1], range);
            continue;
        }
        RecordLine line(lines[i]);
        ReadInto(line, layouts::kLin, [&record](const FreeFields& free) {
            LineRangeEntry range;
            range.start = free.Number("firstLine");
            range.end = free.Number("lastLine");
            record(free.Number("fileNumber"), free.Number("sourceLine"), range);
        });
        if (!line.Ok()) {
            loadResult.Note({model::loader::LoadProblem::Kind::BadRecord, path, static_cast<int>(i + 1), "", line.Failure()});
        }
    }
}

// .lin: one line a source line of a file, with the formatted lines it gave. A source
// line already in the table keeps its entry.
void CFlowDataLoader::LoadLinFile(std::string auxBase) {
    ReadLinRecords(auxBase, [this](int fileNumber, int sourceLine, const LineRangeEntry& range) {
        lineTables.lineMapByFile[fileNumber].emplace(sourceLine, range);
    });
    BuildLineTable();
}

void CFlowDataLoader::LoadLinFormattedLines(std::string auxBase) {
    if (!lineTables.lineMapByFile.empty()) {
        LoadLinFile(std::move(auxBase));
        return;
    }
    std::vector<FormattedLineClaim> claims;
    ReadLinRecords(auxBase, [&claims](int fileNumber, int sourceLine, const LineRangeEntry& range) {
        if (fileNumber >= 0) claims.push_back(FormattedLineClaim{sourceLine, fileNumber, range.start, range.end});
    });
    // Into claim order as BuildLineTable walks the per-file table, the first record of a
    // source line kept: the sort is stable, and the writer's order is usually that already.
    const auto claimOrder = [](const FormattedLineClaim& a, const FormattedLineClaim& b) {
        const bool aMain = a.fileNumber == 0;
        const bool bMain = b.fileNumber == 0;
        if (aMain != bMain) return bMain;
        if (a.fileNumber != b.fileNumber) return a.fileNumber < b.fileNumber;
        return a.sourceLine < b.sourceLine;
    };
    if (!std::is_sorted(claims.begin(), claims.end(), claimOrder)) {
        std::stable_sort(claims.begin(), claims.end(), claimOrder);
    }
    const auto sameSourceLine = [](const FormattedLineClaim& a, const FormattedLineClaim& b) {
        return a.fileNumber == b.fileNumber && a.sourceLine == b.sourceLine;
    };
    claims.erase(std::unique(claims.begin(), claims.end(), sameSourceLine), claims.end());
    lineTables.formattedLineTable = FormattedLineTable::FromClaims(claims, kMaxFormattedSpan);
}

void CFlowDataLoader::BuildLineTable() {
    // Included files (numbers above 0) claim before the main file, each file's source
    // lines in order; the first claim of a formatted line wins it.
    std::vector<FormattedLineClaim> claims;
    auto claim = [&claims](int fileNumber, const std::map<int, LineRangeEntry>& sourceLines) {
        for (const auto& [sourceLine, range] : sourceLines) {
            claims.push_back(FormattedLineClaim{sourceLine, fileNumber, range.start, range.end});
        }
    };
    for (const auto& [fileNumber, sourceLines] : lineTables.lineMapByFile) {
        if (fileNumber > 0) claim(fileNumber, sourceLines);
    }
    auto mainFile = lineTables.lineMapByFile.find(0);
    if (mainFile != lineTables.lineMapByFile.end()) claim(0, mainFile->second);
    lineTables.formattedLineTable = FormattedLineTable::FromClaims(claims, kMaxFormattedSpan);
}

// .inc: one file the first stage read a line; its formatted-line range is kept in the
// record's spare span. A file number already read keeps its record.
void CFlowDataLoader::LoadIncFile(std::string auxBase) {
    lineTables.includeMap.clear();
    ReadRecordFile(auxBase + ".inc", loadResult, RecordLines::kOneEachNonEmpty, [this](RecordLine& line) {
        ReadInto(line, layouts::kInc, [this](IncludeData& record, const FreeFields& free) {
            record.id = free.Number("fileNumber");
            record.spareSpan.start = free.Number("firstLine");
            record.spareSpan.end = free.Number("lastLine");
            lineTables.includeMap.emplace(record.id, std::move(record));
        });
        return line.Ok();
    });
}

// .ins: one integer a line. Nothing in this system writes the file.
void CFlowDataLoader::LoadInsFile(std::string auxBase) {
    ReadRecordFile(auxBase + ".ins", loadResult, RecordLines::kOneEachNonEmpty, [this](RecordLine& line) {
        int value = line.Int(0, line.Body().size());
        if (line.Finish()) lineTables.insSet.insert(value);
        return line.Ok();
    });
}

std::map<std::string, std::string> CFlowDataLoader::GetIncludeNameMap() const {
    std::map<std::string, std::string> names;
    for (const auto& [number, include] : lineTables.includeMap) {
        if (include.kind == 4) names.emplace(include.relPath, include.path);
    }
    return names;
}

int CFlowDataLoader::GetSourceLocation(int formattedLine, std::string& path) const {
    return model::loader::SourceLocationOf(lineTables.formattedLineTable, flowTables.filePathMap, formattedLine, path);
}

model::loader::SourceLocator CFlowDataLoader::GetSourceLocator() const {
    return model::loader::SourceLocator(lineTables.formattedLineTable, flowTables.filePathMap);
}

int CFlowDataLoader::GetFormattedLine(int sourceLine, int fileNumber) const {
    return model::loader::FormattedLineOf(lineTables.lineMapByFile, sourceLine, fileNumber);
}
