// The readers of the per-line side files (.ano, .bla, .con, .lge, .lin, .inc, .ins) and
// the lookups over the line and include tables.
#include <string_view>
#include <vector>

#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/record_code.h"
#include "model/loader/record_line.h"
#include "model/loader/violation_filing.h"

using model::loader::RecordLine;

namespace {

// A source line can give no more formatted lines than the largest file the settings
// allow has lines; a longer range comes from a damaged file and is not walked.
constexpr long long kMaxFormattedSpan = 100000;

bool IsBlank(std::string_view line) { return model::loader::WithoutCarriageReturn(line).empty(); }

}  // namespace

// .ano: "%6d" x 6: position, first line, last line, kind, count, lines with text.
void CFlowDataLoader::LoadAnoFile(std::string auxBase) {
    lineTables_.anotateList.clear();
    tables_.fileBaseInfo.commentLineCount = 0;
    std::string path = auxBase + ".ano";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        RecordLine line(lines[i]);
        AnotateData record;
        line.Int(0);
        record.startLine = line.Int(6);
        record.endLine = line.Int(12);
        record.commentKind = line.Int(18);
        record.extraCount = line.Int(24);
        record.contentLines = line.Int(30);
        line.EndsAt(36);
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        tables_.fileBaseInfo.commentLineCount += record.endLine - record.startLine + 1;
        lineTables_.anotateList.push_back(std::move(record));
    }
}

// .bla: "%6d", one blank line per record.
void CFlowDataLoader::LoadBlaFile(std::string auxBase) {
    lineTables_.blankLineSet.clear();
    tables_.fileBaseInfo.blankLineCount = 0;
    std::string path = auxBase + ".bla";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        RecordLine line(lines[i]);
        int blankLine = line.Int(0);
        line.EndsAt(6);
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        lineTables_.blankLineSet.insert(blankLine);
    }
    tables_.fileBaseInfo.blankLineCount = static_cast<int>(lineTables_.blankLineSet.size());
}

// .con: "%6d%6d%6d%6d%6d%10s %s": part number, line, column-12 number, depth, expression
// number, the label, the part text. A line without a record code continues the text of
// the record before it, across the line break that split them.
void CFlowDataLoader::LoadConFile(std::string auxBase) {
    lineTables_.conList.clear();
    std::string path = auxBase + ".con";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (!model::loader::HasRecordCode(text)) {
            if (!lineTables_.conList.empty()) lineTables_.conList.back().partText += "\n" + std::string(text);
            continue;
        }
        RecordLine line(text);
        ConditionPartData record;
        record.intCol0 = line.Int(0);
        record.intCol6 = line.Int(6);
        record.intCol12 = line.Int(12);
        record.intCol18 = line.Int(18);
        record.intCol24 = line.Int(24);
        record.opText = line.FixedText(30, 10);
        record.partText = line.Text(41);
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        lineTables_.conList.push_back(std::move(record));
    }
}

// .lge: "%6d%6d%6d%6d%8d%8d %220s %s": position, first line, last line, part count, the
// two eight-column numbers, the formula (220 columns), the expression text. Empty lines
// are skipped; any other line without a record code continues the expression text.
void CFlowDataLoader::LoadLgeFile(std::string auxBase) {
    lineTables_.lgeList.clear();
    std::string path = auxBase + ".lge";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (text.empty()) continue;
        if (!model::loader::HasRecordCode(text)) {
            if (!lineTables_.lgeList.empty()) lineTables_.lgeList.back().tailText += "\n" + std::string(text);
            continue;
        }
        RecordLine line(text);
        LogicExpData record;
        record.ordinal = line.Int(0);
        record.intCol6 = line.Int(6);
        record.intCol12 = line.Int(12);
        record.intCol18 = line.Int(18);
        record.intCol24 = line.Int(24, 8);
        record.intCol32 = line.Int(32, 8);
        record.exprText = line.FixedText(41, 220);
        record.tailText = line.Text(262);
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        lineTables_.lgeList.push_back(std::move(record));
    }
}

// .lin: "%6d%6d%6d%6d": file number, source line, first and last formatted line. A
// source line already in the table keeps its entry.
void CFlowDataLoader::LoadLinFile(std::string auxBase) {
    std::string path = auxBase + ".lin";
    std::vector<std::string> lines;
    if (model::loader::ReadAuxLines(path, result_, lines)) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (IsBlank(lines[i])) continue;
            RecordLine line(lines[i]);
            int fileNumber = line.Int(0);
            int sourceLine = line.Int(6);
            LineRangeEntry range;
            range.start = line.Int(12);
            range.end = line.Int(18);
            line.EndsAt(24);
            if (!line.Finish()) {
                NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
                continue;
            }
            lineTables_.lineMapByFile[fileNumber].emplace(sourceLine, range);
        }
    }
    BuildLineTable();
}

void CFlowDataLoader::BuildLineTable() {
    std::map<int, FormattedLineInfo>& table = lineTables_.formattedLineMap;
    table.clear();
    auto claim = [&table](int fileNumber, const std::map<int, LineRangeEntry>& sourceLines) {
        for (const auto& [sourceLine, range] : sourceLines) {
            long long first = range.start;
            long long last = range.end;
            if (last - first >= kMaxFormattedSpan) continue;
            for (long long f = first; f <= last; ++f) {
                int formatted = static_cast<int>(f);
                table.emplace(formatted, FormattedLineInfo{sourceLine, formatted, fileNumber});
            }
        }
    };
    for (const auto& [fileNumber, sourceLines] : lineTables_.lineMapByFile) {
        if (fileNumber > 0) claim(fileNumber, sourceLines);
    }
    auto mainFile = lineTables_.lineMapByFile.find(0);
    if (mainFile != lineTables_.lineMapByFile.end()) claim(0, mainFile->second);
}

// .inc: "%6d%6d%6d%6d%6d%6d%6d%6d%100s %s": file number, kind, the four numbers of the
// include state, the formatted-line range of the file, its path (100 columns), its
// include name. A file number already read keeps its record.
void CFlowDataLoader::LoadIncFile(std::string auxBase) {
    lineTables_.includeMap.clear();
    std::string path = auxBase + ".inc";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        RecordLine line(lines[i]);
        IncludeData record;
        record.id = line.Int(0);
        record.kind = line.Int(6);
        record.includerLine = line.Int(12);
        record.line = line.Int(18);
        record.blankLines = line.Int(24);
        record.spare = line.Int(30);
        record.spareSpan.start = line.Int(36);
        record.spareSpan.end = line.Int(42);
        record.relPath = line.FixedText(48, 100);
        record.path = line.Text(149);
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        lineTables_.includeMap.emplace(record.id, std::move(record));
    }
}

// .ins: one integer a line. Nothing in this system writes the file.
void CFlowDataLoader::LoadInsFile(std::string auxBase) {
    std::string path = auxBase + ".ins";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        RecordLine line(lines[i]);
        int value = line.Int(0, line.Body().size());
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        lineTables_.insSet.insert(value);
    }
}

std::map<std::string, std::string> CFlowDataLoader::GetIncludeNameMap() const {
    std::map<std::string, std::string> names;
    for (const auto& [number, include] : lineTables_.includeMap) {
        if (include.kind == 4) names.emplace(include.relPath, include.path);
    }
    return names;
}

int CFlowDataLoader::GetSourceLocation(int formattedLine, std::string& path) const {
    auto found = lineTables_.formattedLineMap.find(formattedLine);
    if (found == lineTables_.formattedLineMap.end()) return formattedLine;
    auto file = tables_.filePathMap.find(found->second.fileNumber);
    if (file != tables_.filePathMap.end()) path = file->second;
    return found->second.sourceLine;
}

int CFlowDataLoader::GetFormattedLine(int sourceLine, int fileNumber) const {
    return model::loader::FormattedLineOf(lineTables_.lineMapByFile, sourceLine, fileNumber);
}
