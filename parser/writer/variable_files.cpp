// The variable and type files of the checker's run: .var, .vus with .sod, .typ, .enm and
// .fva.
#include <algorithm>
#include <string>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/entity_file_writers.h"
#include "parser/writer/record_text.h"

namespace writer {

namespace layouts = model::auxformat::layouts;

// .var: one record per variable in number order.
bool WriteVarFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".var"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    for (const auto& [number, variable] : tables.varTable) {
        WriteRecord(out, start.Next(), layouts::kVar, variable, {{"dimensions", JoinTexts(variable.dimList, ';')}});
    }
    return out.Commit();
}

// .vus: one record per use (by function index, then in recording order). .sod is its
// companion and always empty; it is created whether or not .vus can be written.
bool WriteVusSodFiles(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput vus(AuxPath(auxBase, ".vus"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    for (const auto& [function, use] : tables.varUseTable) {
        WriteRecord(vus, start.Next(), layouts::kVus, use,
                    {{"sources", JoinInts(use.intList, ',')}, {"valueText", use.valueText}});
    }
    bool vusWritten = vus.Commit();
    bool sodWritten = AuxFileOutput(AuxPath(auxBase, ".sod"), AuxFileOutput::Mode::kCreate).Commit();
    return vusWritten && sodWritten;
}

// .typ: one record per typedef in declaration order.
bool WriteTypFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".typ"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    int position = 0;
    for (const TypedefData& type : tables.typedefTable) {
        WriteRecord(out, start.Next(), layouts::kTyp, type,
                    {{"ordinal", ++position},
                     {"dimensions", JoinTexts(type.firstList, ';')},
                     {"parameters", JoinTexts(type.secondList, ';')}});
    }
    return out.Commit();
}

// .enm: one three-line record per enum in declaration order. The value of each name
// stands at the name's position; values beyond the names are not written, and names
// beyond the values get none.
bool WriteEnmFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".enm"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    for (const EnumData& type : tables.enumTable) {
        const std::vector<int>& values = type.enumValues;
        std::vector<int> namedValues(values.begin(), values.begin() + std::min(type.enumNames.size(), values.size()));
        WriteRecord(out, start.Next(), layouts::kEnm, type,
                    {{"enumNames", JoinTexts(type.enumNames, ',')}, {"enumValues", JoinInts(namedValues, ',')}});
    }
    return out.Commit();
}

// .fva: nothing fills it; it is created empty.
bool WriteFvaFile(const FileTables& /*tables*/, const std::string& auxBase) {
    return AuxFileOutput(AuxPath(auxBase, ".fva"), AuxFileOutput::Mode::kCreate).Commit();
}

}  // namespace writer
