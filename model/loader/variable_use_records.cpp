// The variable-use file (.vus) with the tables derived from it, and the function
// declaration file (.fde).
#include <string>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_file.h"
#include "model/loader/record_reader.h"

using model::loader::FreeFields;
using model::loader::ReadRecord;
using model::loader::ReadRecordFile;
using model::loader::RecordLines;
using model::loader::RecordLine;
namespace layouts = model::auxformat::layouts;

namespace {

// Only a write carries the text of the value it sets.
bool CarriesValue(int useType) { return useType == 0 || useType == 10; }

// .vus: the uses it stems from come joined by ','.
bool ParseVusLine(RecordLine& line, VarUseData& u) {
    FreeFields free = ReadRecord(layouts::kVus, line, u);
    u.intCol12Copy = u.intCol12;
    u.intList = model::loader::SplitInts(free.Text("sources"), ',');
    if (CarriesValue(u.useType)) u.valueText = free.Text("valueText");
    return line.Finish();
}

// .fde: the parameter types come joined by ','; the extern flag is "1" or, in files
// written before it was added, missing. A line without a separator after its numbers is no
// declaration.
bool ParseFdeLine(RecordLine& line, FunDeclData& d) {
    FreeFields free = ReadRecord(layouts::kFde, line, d);
    const std::size_t textColumn = static_cast<std::size_t>(layouts::kFde.ColumnOf("name"));
    if (line.Ok() && line.Body().find(model::auxformat::kSeparator, textColumn) == std::string_view::npos) {
        line.Fail("no separator after the name at column " + std::to_string(textColumn));
    }
    d.text2 = free.Text("returnType");
    d.paramTypes = model::loader::SplitByChar(free.Text("paramTypes"), ',');
    d.spareInt3 = free.Text("externFlag") == "1" ? 1 : 0;
    return line.Finish();
}

}  // namespace

void CFlowDataLoader::LoadVarUseFile(std::string auxBase) {
    recordTables.varUseMap.clear();
    // A line that continues a record belongs to that record, whatever function it is in.
    model::loader::ReadEachRecord<VarUseData>(
        auxBase + ".vus", loadResult, RecordLines::kContinued, ParseVusLine, [this](VarUseData& u) {
            if (u.ptToFunSeq != 0 && u.useType == 0) recordTables.pointerTargetMap.emplace(u.ptToFunSeq, u);
            if (u.varKind == 1 && u.funSeq > 0) recordTables.globalUseIndex[u.varId].emplace(u.funSeq, u.funSeq);
            recordTables.varUseMap.emplace(u.funSeq, std::move(u));
        });
}

void CFlowDataLoader::LoadFdeFile(std::string auxBase) {
    recordTables.fdeMap.clear();
    model::loader::ReadEachRecord<FunDeclData>(
        auxBase + ".fde", loadResult, RecordLines::kOneEach, ParseFdeLine,
        [this](FunDeclData& d) { recordTables.fdeMap.emplace(d.name, std::move(d)); });
}
