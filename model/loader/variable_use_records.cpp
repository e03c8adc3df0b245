// The variable-use file (.vus) with the tables derived from it, and the function
// declaration file (.fde).
#include <string>
#include <vector>

#include "model/auxformat/aux_text.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_line.h"

using model::loader::ContinuedRecord;
using model::loader::FreeTexts;
using model::loader::RecordLine;

namespace {

// Only a write carries the text of the value it sets.
bool CarriesValue(int useType) { return useType == 0 || useType == 10; }

// .vus: "%6d" ten times, then " %s_Q_K_ %s_Q_K_ %s": the numbers of the uses it stems
// from joined by ',', the operand text, the value text.
bool ParseVusLine(RecordLine& line, VarUseData& u) {
    u.id = line.Int(0);
    u.useType = line.Int(6);
    u.intCol12 = line.Int(12);
    u.intCol12Copy = u.intCol12;
    u.varId = line.Int(18);
    u.useLine = line.Int(24);
    u.intCol30 = line.Int(30);
    u.intCol36 = line.Int(36);
    u.funSeq = line.Int(42);
    u.varKind = line.Int(48);
    u.ptToFunSeq = line.Int(54);
    std::vector<std::string> texts = FreeTexts(line, 61, 3);
    u.intList = model::loader::SplitInts(texts[0], ',');
    u.text2 = texts[1];
    if (CarriesValue(u.useType)) u.valueText = texts[2];
    return line.Finish();
}

// .fde: "%6d" eleven times, then " %s_Q_K_ %s_Q_K_ %s": name, return type, the parameter
// types joined by ','. A line without a separator after its numbers is no declaration.
bool ParseFdeLine(RecordLine& line, FunDeclData& d) {
    d.id = line.Int(0);
    d.intCol6 = line.Int(6);
    d.classId = line.Int(12);
    d.intCol18 = line.Int(18);
    d.intCol24 = line.Int(24);
    d.intCol30 = line.Int(30);
    d.intCol36 = line.Int(36);
    d.intCol42 = line.Int(42);
    d.intCol48 = line.Int(48);
    d.isStatic = line.Int(54);
    d.namespaceId = line.Int(60);
    std::vector<std::string> texts = FreeTexts(line, 67, 3);
    if (line.Ok() && line.Body().find(model::auxformat::kSeparator, 67) == std::string_view::npos) {
        line.Fail("no separator after the name at column 67");
    }
    d.name = texts[0];
    d.text2 = texts[1];
    d.paramTypes = model::loader::SplitByChar(texts[2], ',');
    return line.Finish();
}

}  // namespace

void CFlowDataLoader::LoadVarUseFile(std::string auxBase) {
    records_.varUseMap.clear();
    std::string path = auxBase + ".vus";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    std::size_t orphans = 0;
    // A line that continues a record belongs to that record, whatever function it is in.
    for (const ContinuedRecord& record : model::loader::GroupContinuedLines(lines, false, orphans)) {
        RecordLine line(record.line);
        VarUseData u;
        if (!ParseVusLine(line, u)) {
            NoteBadLine(path, record.lineNumber, line.Failure());
            continue;
        }
        if (u.ptToFunSeq != 0 && u.useType == 0) records_.pointerTargetMap.emplace(u.ptToFunSeq, u);
        if (u.varKind == 1 && u.funSeq > 0) records_.globalUseIndex[u.varId].emplace(u.funSeq, u.funSeq);
        records_.varUseMap.emplace(u.funSeq, std::move(u));
    }
    if (orphans > 0) NoteBadLine(path, 1, "lines before the first record continue nothing");
}

void CFlowDataLoader::LoadFdeFile(std::string auxBase) {
    records_.fdeMap.clear();
    std::string path = auxBase + ".fde";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        FunDeclData d;
        if (!ParseFdeLine(line, d)) {
            NoteBadLine(path, i + 1, line.Failure());
            continue;
        }
        records_.fdeMap.emplace(d.name, std::move(d));
    }
}
