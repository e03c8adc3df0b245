// The readers of the per-line side files (.ano, .bla, .con, .lge, .lin, .inc, .ins) and
// the lookups over the line and include tables.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/layout_reading.h"
#include "model/loader/record_code.h"
#include "model/loader/record_file.h"
#include "model/loader/violation_filing.h"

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

// .lin: one line a source line of a file, with the formatted lines it gave. A source
// line already in the table keeps its entry.
void CFlowDataLoader::LoadLinFile(std::string auxBase) {
    ReadRecordFile(auxBase + ".lin", loadResult, RecordLines::kOneEachNonEmpty, [this](RecordLine& line) {
        ReadInto(line, layouts::kLin, [this](const FreeFields& free) {
            LineRangeEntry range;
            range.start = free.Number("firstLine");
            range.end = free.Number("lastLine");
            lineTables.lineMapByFile[free.Number("fileNumber")].emplace(free.Number("sourceLine"), range);
        });
        return line.Ok();
    });
    BuildLineTable();
}

void CFlowDataLoader::BuildLineTable() {
    // The claims are gathered in claim order, then sorted by formatted line, keeping that
    // order among equal lines, so that the table fills from its end: the first claim of each
    // line wins as before, without a search of the tree per formatted line.
    std::vector<FormattedLineInfo> claims;
    auto claim = [&claims](int fileNumber, const std::map<int, LineRangeEntry>& sourceLines) {
        for (const auto& [sourceLine, range] : sourceLines) {
            long long first = range.start;
            long long last = range.end;
            if (last - first >= kMaxFormattedSpan) continue;
            for (long long f = first; f <= last; ++f) {
                int formatted = static_cast<int>(f);
                claims.push_back(FormattedLineInfo{sourceLine, formatted, fileNumber});
            }
        }
    };
    for (const auto& [fileNumber, sourceLines] : lineTables.lineMapByFile) {
        if (fileNumber > 0) claim(fileNumber, sourceLines);
    }
    auto mainFile = lineTables.lineMapByFile.find(0);
    if (mainFile != lineTables.lineMapByFile.end()) claim(0, mainFile->second);
    std::stable_sort(claims.begin(), claims.end(), [](const FormattedLineInfo& a, const FormattedLineInfo& b) {
        return a.formattedLine < b.formattedLine;
    });

    std::map<int, FormattedLineInfo>& table = lineTables.formattedLineMap;
    table.clear();
    for (const FormattedLineInfo& info : claims) {
        if (!table.empty() && std::prev(table.end())->first == info.formattedLine) continue;
        table.emplace_hint(table.end(), info.formattedLine, info);
    }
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
    return model::loader::SourceLocationOf(lineTables.formattedLineMap, flowTables.filePathMap, formattedLine, path);
}

model::loader::SourceLocator CFlowDataLoader::GetSourceLocator() const {
    return model::loader::SourceLocator(lineTables.formattedLineMap, flowTables.filePathMap);
}

int CFlowDataLoader::GetFormattedLine(int sourceLine, int fileNumber) const {
    return model::loader::FormattedLineOf(lineTables.lineMapByFile, sourceLine, fileNumber);
}
