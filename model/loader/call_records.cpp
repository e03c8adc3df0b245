// The call files: .fui (calls of the file's functions) and .ofu (calls of C library
// functions).
#include <string>
#include <vector>

#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_line.h"

using model::loader::ContinuedRecord;
using model::loader::FreeTexts;
using model::loader::RecordLine;

namespace {

// The argument texts of a call: one element without ';', else one per part.
std::vector<std::string> ArgumentItems(const std::string& text) {
    return model::loader::SplitByChar(text, ';');
}

// .fui: "%6d" ten times, then " %s_Q_K_ %s_Q_K_ %s": caller's name, callee's name, the
// argument texts joined by ';'. Returns the argument text as read.
bool ParseFuiLine(RecordLine& line, FunUseData& u, std::string& arguments) {
    u.id = line.Int(0);
    u.clientFunSeq = line.Int(6);
    u.intCol12 = line.Int(12);
    u.callLine = line.Int(18);
    u.intCol24 = line.Int(24);
    u.serverFunSeq = line.Int(30);
    u.intCol36 = line.Int(36);
    u.intCol42 = line.Int(42);
    u.intCol48 = line.Int(48);
    u.intCol54 = line.Int(54);
    std::vector<std::string> texts = FreeTexts(line, 61, 3);
    u.clientFunName = texts[0];
    u.serverFunName = texts[1];
    arguments = texts[2];
    return line.Finish();
}

// .ofu: "%6d%6d%30s %s": running number, call key, library function, the call's text.
bool ParseOfuLine(RecordLine& line, LibCallData& call) {
    line.Int(0);  // the running number is not kept
    call.callKey = line.Int(6);
    call.libName = line.FixedText(12, 30);
    call.callText = FreeTexts(line, 43, 1).front();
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
