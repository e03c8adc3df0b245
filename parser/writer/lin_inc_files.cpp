// The line map (.lin) and the include file (.inc), written for the reformatter.
#include <map>
#include <utility>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace {

// For each file number with line records: the first formatted line of its lowest source
// line and the last formatted line of its highest.
std::map<int, std::pair<int, int>> FormattedRanges(const CAuxFileWriter::LineMap& lineMap) {
    std::map<int, std::pair<int, int>> ranges;
    for (const auto& [fileNumber, lines] : lineMap) {
        if (lines.empty()) continue;
        ranges[fileNumber] = {lines.begin()->second.start, lines.rbegin()->second.end};
    }
    return ranges;
}

}  // namespace

bool CAuxFileWriter::WriteLinIncFiles(std::string auxBase) {
    NotifyObserver("WriteLinIncFiles", auxBase);
    using model::auxformat::RecordBuilder;

    // "%6d%6d%6d%6d": file number, source line, first and last formatted line.
    writer::AuxFileOutput lin(writer::AuxPath(auxBase, ".lin"), writer::AuxFileOutput::Mode::kCreate);
    writer::RecordStart linStart;
    for (const auto& [fileNumber, lines] : lineMap) {
        for (const auto& [sourceLine, range] : lines) {
            RecordBuilder record;
            record.Raw(linStart.Next()).Int(fileNumber).Int(sourceLine).Int(range.start).Int(range.end);
            lin.Write(record.Finish());
        }
    }
    bool ok = lin.Commit();

    // "%6d%6d%6d%6d%6d%6d%6d%6d%100s %s": include number, fields 2, 5, 6, 7, 8, the
    // formatted-line range of that file number (0 0 without one), full path, name. The
    // ranges come from the line map itself, so .inc is complete even when .lin failed.
    std::map<int, std::pair<int, int>> ranges = FormattedRanges(lineMap);
    writer::AuxFileOutput inc(writer::AuxPath(auxBase, ".inc"), writer::AuxFileOutput::Mode::kCreate);
    writer::RecordStart incStart;
    for (const auto& [number, include] : includeTable) {
        auto range = ranges.find(number);
        auto [first, last] = range == ranges.end() ? std::pair{0, 0} : range->second;
        RecordBuilder record;
        record.Raw(incStart.Next()).Int(number).Int(include.kind).Int(include.includerLine).Int(include.line);
        record.Int(include.blankLines).Int(include.spare).Int(first).Int(last);
        record.FixedText(include.relPath, 100).Raw(" ").Text(include.path);
        inc.Write(record.Finish());
    }
    return inc.Commit() && ok;
}
