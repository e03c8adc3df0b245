// The control-statement records of .qk and the clause texts of .for.
//
// Columns are the writer's: where a record's columns differ from an older reading of
// the format (the if and else-if records carry the start line before the condition
// line), the writer's layout is the one read here.
#include <vector>

#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/record_line.h"

using model::loader::RecordLine;

// 009: ordinal, beginLine, initLine, condLine, incrLine, startLine, endLine, ownerLine,
// funSeq; the clause texts come from .for, by beginLine.
bool CFlowDataLoader::ReadForRecord(RecordLine& line) {
    ForData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.initLine = line.Int(18);
    record.condLine = line.Int(24);
    record.incrLine = line.Int(30);
    record.startLine = line.Int(36);
    record.endLine = line.Int(42);
    record.ownerLine = line.Int(48);
    record.funSeq = line.Int(54);
    line.EndsAt(60);
    if (!line.Finish()) return false;
    if (auto clauses = tables_.forClauseMap.find(record.beginLine); clauses != tables_.forClauseMap.end()) {
        record.initText = clauses->second.initText;
        record.condText = clauses->second.condText;
        record.incrText = clauses->second.incrText;
    }
    tables_.forMap.emplace(record.incrLine, std::move(record));
    return true;
}

// 013: ordinal, beginLine, condLine, startLine, endLine, ownerLine, funSeq, condText.
bool CFlowDataLoader::ReadWhileRecord(RecordLine& line) {
    WhileData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.condLine = line.Int(18);
    record.startLine = line.Int(24);
    record.endLine = line.Int(30);
    record.ownerLine = line.Int(36);
    record.funSeq = line.Int(42);
    record.condText = line.Text(49);
    if (!line.Finish()) return false;
    tables_.whileList.push_back(std::move(record));
    return true;
}

// 015: ordinal, beginLine, startLine, whileLine, condLine, endLine, ownerLine, funSeq,
// condText.
bool CFlowDataLoader::ReadDoRecord(RecordLine& line) {
    DoData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.whileLine = line.Int(24);
    record.condLine = line.Int(30);
    record.endLine = line.Int(36);
    record.ownerLine = line.Int(42);
    record.funSeq = line.Int(48);
    record.condText = line.Text(55);
    if (!line.Finish()) return false;
    tables_.doList.push_back(std::move(record));
    return true;
}

// 019: running number, labelLine, ownerLine, labelName in 30 columns.
bool CFlowDataLoader::ReadLabelRecord(RecordLine& line) {
    LabelData record;
    line.Int(6);
    record.labelLine = line.Int(12);
    record.ownerLine = line.Int(18);
    record.labelName = line.FixedText(24, 30);
    line.EndsAt(54);
    if (!line.Finish()) return false;
    tables_.labelMap.emplace(record.labelName, std::move(record));
    return true;
}

// 020: running number, continueLine, ownerLine, exitLine, exitType.
bool CFlowDataLoader::ReadContinueRecord(RecordLine& line) {
    ContinueData record;
    line.Int(6);
    record.continueLine = line.Int(12);
    record.ownerLine = line.Int(18);
    record.exitLine = line.Int(24);
    record.exitType = line.Int(30);
    line.EndsAt(36);
    if (!line.Finish()) return false;
    tables_.continueMap.emplace(record.continueLine, record);
    return true;
}

// 021: running number, breakLine, exitType, breakArg, exitLine, ownerLine, ownerType.
bool CFlowDataLoader::ReadBreakRecord(RecordLine& line) {
    BreakData record;
    line.Int(6);
    record.breakLine = line.Int(12);
    record.exitType = line.Int(18);
    record.breakArg = line.Int(24);
    record.exitLine = line.Int(30);
    record.ownerLine = line.Int(36);
    record.ownerType = line.Int(42);
    line.EndsAt(48);
    if (!line.Finish()) return false;
    tables_.breakList.push_back(record);
    return true;
}

// 022: ordinal, beginLine, condLine, startLine, endLine, ownerLine, funSeq, condText.
bool CFlowDataLoader::ReadSwitchRecord(RecordLine& line) {
    SwitchData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.condLine = line.Int(18);
    record.startLine = line.Int(24);
    record.endLine = line.Int(30);
    record.ownerLine = line.Int(36);
    record.funSeq = line.Int(42);
    record.condText = line.Text(49);
    if (!line.Finish()) return false;
    tables_.switchList.push_back(std::move(record));
    return true;
}

// 023: ordinal, switchBeginLine, beginLine, auxLine, startLine, endLine, caseFlag,
// ownerLine, endsWithBreak, funSeq, caseText.
bool CFlowDataLoader::ReadCaseRecord(RecordLine& line) {
    CaseData record;
    record.ordinal = line.Int(6);
    record.switchBeginLine = line.Int(12);
    record.beginLine = line.Int(18);
    record.auxLine = line.Int(24);
    record.startLine = line.Int(30);
    record.endLine = line.Int(36);
    record.caseFlag = line.Flag(42);
    record.ownerLine = line.Int(48);
    record.endsWithBreak = line.Flag(54);
    record.funSeq = line.Int(60);
    record.caseText = line.Text(67);
    if (!line.Finish()) return false;
    tables_.caseList.push_back(std::move(record));
    return true;
}

// 024: ordinal, prevBeginLine, beginLine, startLine, endLine, ownerLine, funSeq,
// ifBeginLine.
bool CFlowDataLoader::ReadElseRecord(RecordLine& line) {
    ElseData record;
    record.ordinal = line.Int(6);
    record.prevBeginLine = line.Int(12);
    record.beginLine = line.Int(18);
    record.startLine = line.Int(24);
    record.endLine = line.Int(30);
    record.ownerLine = line.Int(36);
    record.funSeq = line.Int(42);
    record.ifBeginLine = line.Int(48);
    line.EndsAt(54);
    if (!line.Finish()) return false;
    tables_.elseList.push_back(record);
    return true;
}

// 029: running number (kept as the ordinal), beginLine, startLine, condLine, endLine,
// ownerLine, funSeq, condText.
bool CFlowDataLoader::ReadIfRecord(RecordLine& line) {
    IfData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.condLine = line.Int(24);
    record.endLine = line.Int(30);
    record.ownerLine = line.Int(36);
    record.funSeq = line.Int(42);
    record.condText = line.Text(49);
    if (!line.Finish()) return false;
    tables_.ifList.push_back(std::move(record));
    return true;
}

// 040: running number, gotoLine, nestLevel, ownerLine, targetLabel in 30 columns.
bool CFlowDataLoader::ReadGotoRecord(RecordLine& line) {
    GotoData record;
    line.Int(6);
    record.gotoLine = line.Int(12);
    record.nestLevel = line.Int(18);
    record.ownerLine = line.Int(24);
    record.targetLabel = line.FixedText(30, 30);
    line.EndsAt(60);
    if (!line.Finish()) return false;
    tables_.gotoList.push_back(std::move(record));
    return true;
}

// 292: running number (kept as the ordinal), beginLine, startLine, condLine, endLine,
// ownerLine, ifBeginLine, funSeq, prevBeginLine, condText.
bool CFlowDataLoader::ReadElseIfRecord(RecordLine& line) {
    ElseIfData record;
    record.ordinal = line.Int(6);
    record.beginLine = line.Int(12);
    record.startLine = line.Int(18);
    record.condLine = line.Int(24);
    record.endLine = line.Int(30);
    record.ownerLine = line.Int(36);
    record.ifBeginLine = line.Int(42);
    record.funSeq = line.Int(48);
    record.prevBeginLine = line.Int(54);
    record.condText = line.Text(61);
    if (!line.Finish()) return false;
    tables_.elseIfList.push_back(std::move(record));
    return true;
}

// .for: one line per for statement: running number, beginLine, the first clause in 50
// columns, the third clause in 50 columns, one blank and the second clause. A clause of
// 50 or more characters overruns its column and is ended by "_Q_K_"; the writer may add
// a "_Q_K_" after the third clause's column as well, which is passed over.
void CFlowDataLoader::LoadForFile(std::string auxBase) {
    std::string path = auxBase + ".for";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        line.Int(0);
        int beginLine = line.Int(6);
        std::size_t column = 12;
        ForClauseTexts texts;
        texts.initText = line.OverrunText(column, 50);
        texts.incrText = line.OverrunText(column, 50);
        line.SkipSeparator(column);
        texts.condText = line.Text(column + 1);
        if (!line.Finish()) {
            result_.Note({model::loader::LoadProblem::Kind::BadRecord, path, static_cast<int>(i) + 1, "",
                          line.Failure()});
            continue;
        }
        tables_.forClauseMap.emplace(beginLine, std::move(texts));
    }
}
