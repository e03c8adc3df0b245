// The reader of the main intermediate file (.qk): the file frame, the record-code test,
// the dispatch over every record kind, the header record and the block records.
#include <cctype>
#include <string_view>
#include <vector>

#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/record_line.h"

using model::loader::LoadProblem;
using model::loader::RecordLine;

namespace {

constexpr std::size_t kCodeWidth = 6;

// The record code of a line: blanks or '-' until the first digit, then only digits.
// Returns false for a field that breaks this form; a field without a digit is code 0,
// with `hasDigit` false.
bool ReadRecordCode(std::string_view line, int& code, bool& hasDigit) {
    std::string_view field = line.substr(0, kCodeWidth);
    code = 0;
    hasDigit = false;
    bool negative = false;
    for (char c : field) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            hasDigit = true;
            code = code * 10 + (c - '0');  // at most six digits: no overflow
        } else if (hasDigit || (c != ' ' && c != '-')) {
            return false;
        } else if (c == '-') {
            negative = !negative;
        }
    }
    if (negative) code = -code;
    return true;
}

std::string CodeText(int kind) {
    std::string text = std::to_string(kind);
    if (kind >= 0 && text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

}  // namespace

void CFlowDataLoader::NoteBadRecord(const std::string& path, int lineNumber, int kind, const std::string& what) {
    result_.Note({LoadProblem::Kind::BadRecord, path, lineNumber, kind < 0 ? std::string{} : CodeText(kind), what});
}

void CFlowDataLoader::ClearFlowTables() {
    tables_.ifList.clear();
    tables_.elseList.clear();
    tables_.whileList.clear();
    tables_.doList.clear();
    tables_.switchList.clear();
    tables_.caseList.clear();
    tables_.breakList.clear();
    tables_.gotoList.clear();
    tables_.forMap.clear();
    tables_.continueMap.clear();
    tables_.labelMap.clear();
    tables_.kind8Map.clear();
    tables_.kind17Map.clear();
    tables_.kind39Map.clear();
    tables_.kind41Map.clear();
    tables_.kind57Map.clear();
    tables_.kind58Map.clear();
    tables_.kind59Map.clear();
    tables_.kind34List.clear();
    tables_.kind35List.clear();
    tables_.kind36List.clear();
    tables_.structList.clear();
}

void CFlowDataLoader::LoadFlowFile(std::string auxBase, int mode) {
    std::string path = auxBase + ".qk";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    if (mode != 0) return;
    ClearFlowTables();
    LoadForFile(auxBase);
    tables_.fileBaseInfo.auxBasePath = auxBase;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        int lineNumber = static_cast<int>(i) + 1;
        RecordLine line(lines[i]);
        int kind = 0;
        bool hasDigit = false;
        if (!ReadRecordCode(line.Body(), kind, hasDigit)) {
            NoteBadRecord(path, lineNumber, -1, "no record code in columns 0-5");
            continue;
        }
        if (!hasDigit) {
            // The caption that heads the file carries no code; anywhere else a line
            // without one is damage.
            if (i != 0) NoteBadRecord(path, lineNumber, -1, "no record code in columns 0-5");
            continue;
        }
        if (DispatchFlowRecord(kind, line) && !line.Ok()) NoteBadRecord(path, lineNumber, kind, line.Failure());
    }
    // The list this counts is filled by nothing.
    tables_.fileBaseInfo.spareRecordCount = 0;
}

bool CFlowDataLoader::DispatchFlowRecord(int kind, RecordLine& line) {
    switch (kind) {
        case 0: ReadHeaderRecord(line); return true;
        case 8: ReadCondExpRecord(line); return true;
        case 9: ReadForRecord(line); return true;
        case 11: ReadKind11Record(line); return true;
        case 13: ReadWhileRecord(line); return true;
        case 15: ReadDoRecord(line); return true;
        case 16: ReadKind16Record(line); return true;
        case 17: ReadKind17Record(line); return true;
        case 18: ReadMarkerRecord(line); return true;
        case 19: ReadLabelRecord(line); return true;
        case 20: ReadContinueRecord(line); return true;
        case 21: ReadBreakRecord(line); return true;
        case 22: ReadSwitchRecord(line); return true;
        case 23: ReadCaseRecord(line); return true;
        case 24: ReadElseRecord(line); return true;
        case 25:
        case 26:
        case 28:
        case 33:
        case 35:
        case 36: ReadNumberRecord(line, kind); return true;
        case 29: ReadIfRecord(line); return true;
        case 30: ReadUnionRecord(line); return true;
        case 31: ReadIntPairRecord(line); return true;
        case 34: ReadKind34Record(line); return true;
        case 37: ReadStructRecord(line); return true;
        case 39: ReadKind39Record(line); return true;
        case 40: ReadGotoRecord(line); return true;
        case 41: ReadExitCallRecord(line); return true;
        case 55:
            if (fileKind_ == kFileKindJava) {
                ReadJavaClassRecord(line);
            } else {
                ReadCppClassRecord(line);
            }
            return true;
        case 56: ReadNamespaceRecord(line); return true;
        case 57: ReadTryRecord(line); return true;
        case 58: ReadThrowRecord(line); return true;
        case 59: ReadCatchRecord(line); return true;
        case 60: ReadIncludeRecord(line); return true;
        case 61: ReadKind61Record(line); return true;
        case 73:
            // Written for Java sources only; another file kind ignores it.
            if (fileKind_ != kFileKindJava) return false;
            ReadNumberText(line, tables_.kind73Map);
            return true;
        case 107: ReadNumberText(line, tables_.kind107Map); return true;
        case 205: ReadHalsteadRecord(line); return true;
        case 290: ReadFinallyRecord(line); return true;
        case 291: ReadSyncRecord(line); return true;
        case 292: ReadElseIfRecord(line); return true;
        case 293: ReadKind293Record(line); return true;
        case 294: ReadKind294Record(line); return true;
        case 295: ReadNumberText(line, tables_.filePathMap); return true;
        case 296: ReadStorageRecord(line); return true;
        default:
            // 004 to 007 are read by their own pass, 283 by nothing; other codes,
            // negative ones included, are no records of this file.
            return false;
    }
}

// 000: the line counts, "%6s%6d%6d%6d".
bool CFlowDataLoader::ReadHeaderRecord(RecordLine& line) {
    int srcLines = line.Int(6);
    int formattedLines = line.Int(12);
    int blankLines = line.Int(18);
    line.EndsAt(24);
    if (!line.Finish()) return false;
    tables_.srcLineCount = srcLines;
    tables_.fileBaseInfo.srcLineCount = srcLines;
    tables_.fileBaseInfo.formattedLineCount = formattedLines;
    tables_.srcBlankLineCount = blankLines;
    return true;
}

void CFlowDataLoader::LoadBlockRecords(std::string auxBase) {
    tables_.blockRecordMap.clear();
    std::string path = auxBase + ".qk";
    std::vector<std::string> lines;
    // The first pass already noted a missing or empty file.
    model::loader::LoadResult fileResult;
    if (!model::loader::ReadAuxLines(path, fileResult, lines)) {
        if (!fileResult.Ok()) result_.Note(fileResult.Problems().front());
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        std::string_view code = line.Body().substr(0, kCodeWidth);
        if (code != "   004" && code != "   005" && code != "   006" && code != "   007") continue;
        // "%6s%6d%6d%6d%6d": code, ordinal, from line, to line, edge code.
        EdgeData record;
        line.Int(6);
        record.fromLine = line.Int(12);
        record.toLine = line.Int(18);
        record.code = line.Int(24);
        line.EndsAt(30);
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, code.back() - '0', line.Failure());
            continue;
        }
        tables_.blockRecordMap.emplace(record.fromLine, record);
    }
}
