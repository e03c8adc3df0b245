// The line map (.lin) and the include file (.inc), written for the reformatter.
#include <map>
#include <utility>

#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace layouts = model::auxformat::layouts;

namespace {

// For each file number with line records: the first formatted line of its lowest source
// line and the last formatted line of its highest.
std::map<int, std::pair<int, int>> FormattedRanges(const FileTables::LineMap& lineMap) {
    std::map<int, std::pair<int, int>> ranges;
    for (const auto& [fileNumber, lines] : lineMap) {
        if (lines.empty()) continue;
        ranges[fileNumber] = {lines.begin()->second.start, lines.rbegin()->second.end};
    }
    return ranges;
}

}  // namespace

bool CAuxFileWriter::WriteLinIncFiles(const FileTables& tables, const std::string& auxBase) {
    NotifyObserver(tables, "WriteLinIncFiles", auxBase);
    writer::AuxFileOutput lin(writer::AuxPath(auxBase, ".lin"), writer::AuxFileOutput::Mode::kCreate);
    writer::RecordStart linStart;
    for (const auto& [fileNumber, lines] : tables.lineMap) {
        for (const auto& [sourceLine, range] : lines) {
            writer::WriteRecord(lin, linStart.Next(), layouts::kLin,
                                {{"fileNumber", fileNumber},
                                 {"sourceLine", sourceLine},
                                 {"firstLine", range.start},
                                 {"lastLine", range.end}});
        }
    }
    bool ok = lin.Commit();

    // The formatted-line range of each file number (0 0 without one) comes from the line
    // map itself, so .inc is complete even when .lin failed.
    std::map<int, std::pair<int, int>> ranges = FormattedRanges(tables.lineMap);
    writer::AuxFileOutput inc(writer::AuxPath(auxBase, ".inc"), writer::AuxFileOutput::Mode::kCreate);
    writer::RecordStart incStart;
    for (const auto& [number, include] : tables.includeTable) {
        auto range = ranges.find(number);
        auto [first, last] = range == ranges.end() ? std::pair{0, 0} : range->second;
        writer::WriteRecord(inc, incStart.Next(), layouts::kInc, include,
                            {{"fileNumber", number}, {"firstLine", first}, {"lastLine", last}});
    }
    return inc.Commit() && ok;
}
