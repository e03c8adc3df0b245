// The call files: .fui (calls of the file's functions) and .ofu (calls of C library
// functions).
#include <string>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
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

// The argument texts of a call: one element without ';', else one per part.
std::vector<std::string> ArgumentItems(const std::string& text) {
    return model::loader::SplitByChar(text, ';');
}

// .fui: the argument texts joined by ';'. Returns the argument text as read.
bool ParseFuiLine(RecordLine& line, FunUseData& u, std::string& arguments) {
    FreeFields free = ReadRecord(layouts::kFui, line, u);
    u.id = free.Number("position");
    arguments = free.Text("arguments");
    return line.Finish();
}

// .ofu: the running number is not kept.
bool ParseOfuLine(RecordLine& line, LibCallData& call) {
    FreeFields free = ReadRecord(layouts::kOfu, line, call);
    call.callKey = free.Number("callKey");
    return line.Finish();
}

}  // namespace

void CFlowDataLoader::LoadFuiFile(std::string auxBase) {
    recordTables.fuiMap.clear();
    int position = 0;
    ReadRecordFile(auxBase + ".fui", loadResult, RecordLines::kContinuedAfterDash, [this, &position](RecordLine& line) {
        ++position;  // the key counts record lines, so a damaged one keeps its place
        FunUseData u;
        std::string arguments;
        if (!ParseFuiLine(line, u, arguments)) return false;
        // Continued arguments reach both tables: they hold one call.
        u.textItems = ArgumentItems(arguments);
        recordTables.fuiMap.emplace(position, u);
        recordTables.callsByCaller.emplace(u.clientFunSeq, std::move(u));
        return true;
    });
}

void CFlowDataLoader::LoadOfuFile(std::string auxBase) {
    recordTables.libCallMap.clear();
    model::loader::ReadEachRecord<LibCallData>(
        auxBase + ".ofu", loadResult, RecordLines::kOneEach, ParseOfuLine,
        [this](LibCallData& call) { recordTables.libCallMap.emplace(call.callKey, std::move(call)); });
}

std::vector<FunUseData> CFlowDataLoader::GetFuiList() const {
    std::vector<FunUseData> list;
    list.reserve(recordTables.fuiMap.size());
    for (const auto& [position, use] : recordTables.fuiMap) list.push_back(use);
    return list;
}
