// The line files of the checker's run: blank lines (.bla), comments (.ano), logical
// expressions (.lge) and their condition parts (.con).
#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/entity_file_writers.h"
#include "parser/writer/record_text.h"

namespace writer {

namespace layouts = model::auxformat::layouts;

// Writes four tables of line-based findings, each to a file of its own. Each function opens its
// output in create mode, numbers the records from a fresh RecordStart and returns what Commit
// reports, so an empty table still reaches Commit and no function depends on another having run.
bool WriteBlaFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".bla"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    // The set yields the line numbers ascending and without duplicates. A bare int has no fields
    // for the layout to read, so it goes in as a named value.
    for (int line : tables.blankLines) WriteRecord(out, start.Next(), layouts::kBla, {{"line", line}});
    return out.Commit();
}

bool WriteAnoFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".ano"), AuxFileOutput::Mode::kCreate);
    WriteNumberedRecords(out, RecordStart(), layouts::kAno, tables.commentTable);
    return out.Commit();
}

bool WriteLgeFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".lge"), AuxFileOutput::Mode::kCreate);
    WriteNumberedRecords(out, RecordStart(), layouts::kLge, tables.logicExpTable);
    return out.Commit();
}

bool WriteConFile(const FileTables& tables, const std::string& auxBase) {
    AuxFileOutput out(AuxPath(auxBase, ".con"), AuxFileOutput::Mode::kCreate);
    RecordStart start;
    for (const ConditionPartData& part : tables.conditionPartTable) WriteRecord(out, start.Next(), layouts::kCon, part);
    return out.Commit();
}

}  // namespace writer
