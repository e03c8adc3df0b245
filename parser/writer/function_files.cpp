// The function files of the checker's run: .fun with .ret, .fui, .ofu and .fde.
#include <string>
#include <string_view>

#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/entity_file_writers.h"
#include "parser/writer/record_text.h"

namespace writer {

namespace layouts = model::auxformat::layouts;

namespace {

// Leading white space of the .fde return type goes: blanks, tabs, carriage returns,
// vertical tabs and form feeds, but not line breaks.
std::string_view WithoutLeadingBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && std::string_view(" \t\r\v\f").find(text[first]) != std::string_view::npos) ++first;
    return text.substr(first);
}

}  // namespace

// .fun: one record per function in number order; the read-class set and the callee list
// are separate texts and stay so. .ret: one record per return statement, numbered across
// the file and within its function. Each file stands on its own: one that cannot be
// written does not keep the other from being written.
bool WriteFunRetFiles(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput fun(AuxPath(auxBase, ".fun"), AuxFileOutput::Mode::kCreate);
    AuxFileOutput ret(AuxPath(auxBase, ".ret"), AuxFileOutput::Mode::kCreate);
    RecordStart funStart;
    RecordStart retStart;
    int retOrdinal = 0;
    for (const auto& [number, function] : tables.functionTable) {
        WriteRecord(fun, funStart.Next(), layouts::kFun, function,
                    {{"readClasses", JoinIntKeys(function.idSet, ',')}});
        int position = 0;
        for (const RetData& statement : function.returns) {
            WriteRecord(ret, retStart.Next(), layouts::kRet, statement,
                        {{"ordinal", ++retOrdinal}, {"index", ++position}, {"funId", function.id}});
        }
    }
    bool funWritten = fun.Commit();
    bool retWritten = ret.Commit();
    return funWritten && retWritten;
}

// .fui: one record per call in use-number order; the position stands in place of the use
// number. A call whose argument list stayed empty shows the arguments' one text.
bool WriteFuiFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".fui"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    int position = 0;
    for (const auto& [number, use] : tables.funUseTable) {
        std::string arguments = use.textItems.empty() ? use.spareText2 : JoinTexts(use.textItems, ';');
        WriteRecord(out, start.Next(), layouts::kFui, use, {{"position", ++position}, {"arguments", arguments}});
    }
    return out.Commit();
}

// .ofu: one record per library call, under the function body that holds it.
bool WriteOfuFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".ofu"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    int position = 0;
    for (const auto& [body, call] : tables.libCallTable) {
        WriteRecord(out, start.Next(), layouts::kOfu, call, {{"ordinal", ++position}, {"callKey", body}});
    }
    return out.Commit();
}

// .fde: one record per declaration in the byte order of the declared names.
bool WriteFdeFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".fde"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    for (const auto& [name, declaration] : tables.funDeclTable) {
        WriteRecord(out, start.Next(), layouts::kFde, declaration,
                    {{"returnType", WithoutLeadingBlanks(declaration.text2)},
                     {"paramTypes", JoinTexts(declaration.paramTypes, ',')},
                     {"externFlag", std::string_view(declaration.spareInt3 != 0 ? "1" : "0")}});
    }
    return out.Commit();
}

}  // namespace writer
