#pragma once
// Reading the records of one intermediate file: every line a record, or every record line
// with the lines that continue it (continued_lines.h). The readers hand the parse and the
// filing of one record; a record that does not read is noted with its line and failure.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/loader/aux_file_lines.h"
#include "model/loader/continued_lines.h"
#include "model/loader/load_result.h"
#include "model/loader/record_code.h"
#include "model/loader/record_line.h"

namespace model::loader {

enum class RecordLines {
    kOneEach,             // every line is a record
    kOneEachNonEmpty,     // every line that is not empty is a record
    kContinued,           // lines that do not start a record continue the one before
    kContinuedAfterDash,  // the same, a '-' before the first digit starting a record too
};

// `read(line)` parses and files one record and returns whether the whole record was read.
template <class Read>
void ReadRecords(const std::string& path, std::span<const std::string_view> lines, LoadResult& result,
                 RecordLines grouping, Read&& read) {
    auto one = [&](std::string_view text, std::size_t lineNumber) {
        RecordLine line(text);
        if (!read(line)) {
            result.Note({LoadProblem::Kind::BadRecord, path, static_cast<int>(lineNumber), "", line.Failure()});
        }
    };
    if (grouping == RecordLines::kOneEach || grouping == RecordLines::kOneEachNonEmpty) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (grouping == RecordLines::kOneEachNonEmpty && WithoutCarriageReturn(lines[i]).empty()) continue;
            one(lines[i], i + 1);
        }
        return;
    }
    std::size_t orphans = 0;
    for (const ContinuedRecord& record :
         GroupContinuedLines(lines, grouping == RecordLines::kContinuedAfterDash, orphans)) {
        one(record.line, record.lineNumber);
    }
    if (orphans > 0) {
        result.Note({LoadProblem::Kind::BadRecord, path, 1, "", "lines before the first record continue nothing"});
    }
}

// The same for the file at `path`; false (noted in `result`) when it is missing, empty or
// cannot be read.
template <class Read>
bool ReadRecordFile(const std::string& path, LoadResult& result, RecordLines grouping, Read&& read) {
    AuxFileLines lines;
    if (!ReadAuxLines(path, result, lines)) return false;
    ReadRecords(path, lines.Lines(), result, grouping, read);
    return true;
}

}  // namespace model::loader

namespace model::loader {

// Reads every record of the file at `path` with `parse(line, record)` into a new Record
// and hands each one that read whole to `file(record)`.
template <class Record, class Parse, class File>
bool ReadEachRecord(const std::string& path, LoadResult& result, RecordLines grouping, Parse&& parse, File&& file) {
    return ReadRecordFile(path, result, grouping, [&](RecordLine& line) {
        Record record{};
        if (!parse(line, record)) return false;
        file(record);
        return true;
    });
}

}  // namespace model::loader
