// The call files: .fui (calls of the file's functions) and .ofu (calls of C library
// functions).
#include <string>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_reader.h"

using model::loader::ContinuedRecord;
using model::loader::FreeFields;
using model::loader::ReadRecord;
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
    records_.fuiMap.clear();
    std::string path = auxBase + ".fui";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    std::size_t orphans = 0;
    int position = 0;
    for (const ContinuedRecord& record : model::loader::GroupContinuedLines(lines, true, orphans)) {
        ++position;  // the key counts record lines, so a damaged one keeps its place
        RecordLine line(record.line);
        FunUseData u;
        std::string arguments;
        if (!ParseFuiLine(line, u, arguments)) {
            NoteBadLine(path, record.lineNumber, line.Failure());
            continue;
        }
        // Continued arguments reach both tables: they hold one call.
        u.textItems = ArgumentItems(arguments);
        records_.fuiMap.emplace(position, u);
        records_.callsByCaller.emplace(u.clientFunSeq, std::move(u));
    }
    if (orphans > 0) NoteBadLine(path, 1, "lines before the first record continue nothing");
}

void CFlowDataLoader::LoadOfuFile(std::string auxBase) {
    records_.libCallMap.clear();
    std::string path = auxBase + ".ofu";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        LibCallData call;
        if (!ParseOfuLine(line, call)) {
            NoteBadLine(path, i + 1, line.Failure());
            continue;
        }
        records_.libCallMap.emplace(call.callKey, std::move(call));
    }
}

std::vector<FunUseData> CFlowDataLoader::GetFuiList() const {
    std::vector<FunUseData> list;
    list.reserve(records_.fuiMap.size());
    for (const auto& [position, use] : records_.fuiMap) list.push_back(use);
    return list;
}
