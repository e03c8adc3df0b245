// The function files: .fun with .ret into the function map, .fnm into the function-name
// list (or a plain name map).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/auxformat/aux_text.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_line.h"

using model::loader::ContinuedRecord;
using model::loader::FreeTexts;
using model::loader::LoadProblem;
using model::loader::LoadResult;
using model::loader::RecordLine;

namespace {

void NoteBad(LoadResult& result, const std::string& path, std::size_t lineNumber, const std::string& what) {
    result.Note({LoadProblem::Kind::BadRecord, path, static_cast<int>(lineNumber), "", what});
}

// .ret: "%6d" eight times and " %s": running number, position within the function,
// kind, function, line, end line, owner line, a spare int, the statement's text.
bool ParseRetLine(RecordLine& line, RetData& r) {
    line.Int(0);  // the running number over the file is not kept
    r.index = line.Int(6);
    r.intCol12 = line.Int(12);
    r.funId = line.Int(18);
    r.line = line.Int(24);
    r.endLine = line.Int(30);
    r.ownerLine = line.Int(36);
    r.intCol42 = line.Int(42);
    r.text = FreeTexts(line, 49, 1).front();
    return line.Finish();
}

// Every return statement of the file, by owning function, in file order. One pass serves
// every function of .fun.
std::map<int, std::vector<RetData>> ReadReturnsByFunction(const std::string& path, LoadResult& result) {
    std::map<int, std::vector<RetData>> returns;
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result, lines)) return returns;
    std::size_t orphans = 0;
    for (const ContinuedRecord& record : model::loader::GroupContinuedLines(lines, false, orphans)) {
        RecordLine line(record.line);
        RetData r;
        if (!ParseRetLine(line, r)) {
            NoteBad(result, path, record.lineNumber, line.Failure());
            continue;
        }
        returns[r.funId].push_back(std::move(r));
    }
    if (orphans > 0) NoteBad(result, path, 1, "lines before the first record continue nothing");
    return returns;
}

// .fun: "%6d" sixteen times, "%10s", then " %s_Q_K_ %s_Q_K_ %s_Q_K_ %s": name, return
// type, the ids of the read-class set, the ids of the called functions.
bool ParseFunLine(RecordLine& line, FunctionInfo& f) {
    f.id = line.Int(0);
    f.declStartLine = line.Int(6);
    f.bodyStartLine = line.Int(12);
    f.endLine = line.Int(18);
    f.entryCount = line.Int(24);
    f.exitCount = line.Int(30);
    f.flagCol36 = line.Flag(36);
    f.intCol42 = line.Int(42);
    f.intCol48 = line.Int(48);
    f.classId = line.Int(54);
    f.flagCol60 = line.Flag(60);
    f.isStatic = line.Flag(66);
    f.intCol72 = line.Int(72);
    f.intCol78 = line.Int(78);
    f.namespaceId = line.Int(84);
    f.intCol90 = line.Int(90);
    f.fixedText = line.FixedText(96, 10);
    std::vector<std::string> texts = FreeTexts(line, 107, 4);
    f.name = texts[0];
    f.retType = texts[1];
    for (int id : model::loader::SplitInts(texts[2], ',')) f.idSet.emplace(id, id);
    f.calleeIds = model::loader::SplitInts(texts[3], ',');
    // The text the writer joined the callees from; kept so the record reads back whole.
    f.calleeText = texts[3];
    f.returnsLoaded = true;
    return line.Finish();
}

// .fnm: "%6d%6d%6d%6d %s_Q_K_ %s_Q_K_ %s": number, two counts, file number, name, return
// type, the parameter types joined by ",".
bool ParseFnmLine(RecordLine& line, FunNameData& f) {
    f.ordinal = line.Int(0);
    f.intCol6 = line.Int(6);
    f.intCol12 = line.Int(12);
    f.intCol18 = line.Int(18);
    std::vector<std::string> texts = FreeTexts(line, 25, 3);
    f.name = texts[0];
    f.text2 = texts[1];
    f.paramTypes = model::loader::SplitByChar(texts[2], ',');
    return line.Finish();
}

}  // namespace

void CFlowDataLoader::NoteBadLine(const std::string& path, std::size_t lineNumber, const std::string& what) {
    NoteBad(result_, path, lineNumber, what);
}

void CFlowDataLoader::LoadRetFunFile(std::string auxBase) {
    records_.functionMap.clear();
    std::string path = auxBase + ".fun";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    std::map<int, std::vector<RetData>> returns = ReadReturnsByFunction(auxBase + ".ret", result_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        FunctionInfo f;
        if (!ParseFunLine(line, f)) {
            NoteBadLine(path, i + 1, line.Failure());
            continue;
        }
        if (auto found = returns.find(f.id); found != returns.end()) f.returns = found->second;
        records_.functionMap.emplace(f.id, std::move(f));
    }
}

std::vector<RetData> CFlowDataLoader::ReadRetRecords(std::string retPath, int functionId) {
    std::map<int, std::vector<RetData>> returns = ReadReturnsByFunction(retPath, result_);
    auto found = returns.find(functionId);
    return found == returns.end() ? std::vector<RetData>{} : std::move(found->second);
}

void CFlowDataLoader::LoadVarFnmFile(std::string auxBase) {
    records_.fnmList.clear();
    std::string path = auxBase + ".fnm";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        FunNameData f;
        if (!ParseFnmLine(line, f)) {
            NoteBadLine(path, i + 1, line.Failure());
            continue;
        }
        for (const auto& [id, variable] : records_.variantMap) {
            if (variable.funSeq == f.ordinal && variable.kind == 2) f.params.push_back(variable);
        }
        records_.fnmList.push_back(std::move(f));
    }
}

std::map<int, std::string> CFlowDataLoader::LoadFnmFile(std::string auxBase) {
    std::map<int, std::string> names;
    std::string path = auxBase + ".fnm";
    std::vector<std::string> lines;
    if (!model::loader::ReadAuxLines(path, result_, lines)) return names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        FunNameData f;
        if (!ParseFnmLine(line, f)) {
            NoteBadLine(path, i + 1, line.Failure());
            continue;
        }
        // Without a separator after the numbers the line names no function.
        if (line.Body().find(model::auxformat::kSeparator, 24) == std::string_view::npos) continue;
        names.emplace(f.ordinal, f.name);
    }
    return names;
}
