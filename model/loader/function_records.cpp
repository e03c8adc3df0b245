// The function files: .fun with .ret into the function map, .fnm into the function-name
// list (or a plain name map).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_reader.h"

using model::loader::ContinuedRecord;
using model::loader::FreeFields;
using model::loader::LoadProblem;
using model::loader::LoadResult;
using model::loader::ReadRecord;
using model::loader::RecordLine;
namespace layouts = model::auxformat::layouts;

namespace {

void NoteBad(LoadResult& result, const std::string& path, std::size_t lineNumber, const std::string& what) {
    result.Note({LoadProblem::Kind::BadRecord, path, static_cast<int>(lineNumber), "", what});
}

// .ret: the running number over the file is not kept.
bool ParseRetLine(RecordLine& line, RetData& r) {
    FreeFields free = ReadRecord(layouts::kRet, line, r);
    r.index = free.Number("index");
    r.funId = free.Number("funId");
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

// .fun: the read-class set and the callee list come as number lists.
bool ParseFunLine(RecordLine& line, FunctionInfo& f) {
    FreeFields free = ReadRecord(layouts::kFun, line, f);
    for (int id : model::loader::SplitInts(free.Text("readClasses"), ',')) f.idSet.emplace(id, id);
    f.calleeIds = model::loader::SplitInts(f.calleeText, ',');
    f.returnsLoaded = true;
    return line.Finish();
}

// .fnm: the parameter types joined by ",".
bool ParseFnmLine(RecordLine& line, FunNameData& f) {
    FreeFields free = ReadRecord(layouts::kFnm, line, f);
    f.paramTypes = model::loader::SplitByChar(free.Text("paramTypes"), ',');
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
        if (line.Body().find(model::auxformat::kSeparator, layouts::kFnm.ColumnOf("name") - 1) ==
            std::string_view::npos) {
            continue;
        }
        names.emplace(f.ordinal, f.name);
    }
    return names;
}
