// The function files: .fun with .ret into the function map, .fnm into the function-name
// list (or a plain name map).
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_file.h"
#include "model/loader/record_reader.h"

using model::loader::FreeFields;
using model::loader::LoadProblem;
using model::loader::LoadResult;
using model::loader::ReadRecord;
using model::loader::ReadRecordFile;
using model::loader::ReadRecords;
using model::loader::RecordLines;
using model::loader::RecordLine;
namespace layouts = model::auxformat::layouts;

namespace {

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
    model::loader::ReadEachRecord<RetData>(path, result, RecordLines::kContinued, ParseRetLine,
                                           [&returns](RetData& r) { returns[r.funId].push_back(std::move(r)); });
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
    loadResult.Note({LoadProblem::Kind::BadRecord, path, static_cast<int>(lineNumber), "", what});
}

void CFlowDataLoader::LoadRetFunFile(std::string auxBase) {
    recordTables.functionMap.clear();
    std::string path = auxBase + ".fun";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    std::map<int, std::vector<RetData>> returns = ReadReturnsByFunction(auxBase + ".ret", loadResult);
    ReadRecords(path, lines.Lines(), loadResult, RecordLines::kOneEach, [this, &returns](RecordLine& line) {
        FunctionInfo f;
        if (!ParseFunLine(line, f)) return false;
        if (auto found = returns.find(f.id); found != returns.end()) f.returns = found->second;
        recordTables.functionMap.emplace(f.id, std::move(f));
        return true;
    });
}

std::vector<RetData> CFlowDataLoader::ReadRetRecords(std::string retPath, int functionId) {
    std::map<int, std::vector<RetData>> returns = ReadReturnsByFunction(retPath, loadResult);
    auto found = returns.find(functionId);
    return found == returns.end() ? std::vector<RetData>{} : std::move(found->second);
}

void CFlowDataLoader::LoadVarFnmFile(std::string auxBase) {
    recordTables.fnmList.clear();
    // Each function's parameters (variables of kind 2) in variable-table order, gathered in
    // one walk of the table rather than one walk per function.
    std::unordered_map<int, std::vector<const VariantData*>> parameters;
    for (const auto& [id, variable] : recordTables.variantMap) {
        if (variable.kind == 2) parameters[variable.funSeq].push_back(&variable);
    }
    model::loader::ReadEachRecord<FunNameData>(
        auxBase + ".fnm", loadResult, RecordLines::kOneEach, ParseFnmLine, [this, &parameters](FunNameData& f) {
            if (const auto found = parameters.find(f.ordinal); found != parameters.end()) {
                for (const VariantData* parameter : found->second) f.params.push_back(*parameter);
            }
            recordTables.fnmList.push_back(std::move(f));
        });
}

std::map<int, std::string> CFlowDataLoader::LoadFnmFile(std::string auxBase) {
    std::map<int, std::string> names;
    // Without a separator after the numbers the line names no function.
    const auto blankBeforeTexts = static_cast<std::size_t>(layouts::kFnm.ColumnOf("name") - 1);
    ReadRecordFile(auxBase + ".fnm", loadResult, RecordLines::kOneEach, [&](RecordLine& line) {
        FunNameData f;
        if (!ParseFnmLine(line, f)) return false;
        if (line.Body().find(model::auxformat::kSeparator, blankBeforeTexts) != std::string_view::npos) {
            names.emplace(f.ordinal, f.name);
        }
        return true;
    });
    return names;
}
