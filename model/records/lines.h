#pragma once
// The reformatter's line tables, as the rule checker and the writer receive them:
//   SourceLineEntry  value of the source line map (formatted line -> where it came from);
//   LineSpan         value of the line-info map (include number -> source line -> span);
//   AddedBraceData   one controlled statement whose body got braces the source lacked.
//
// Members are listed in record order. A new record holds 0 everywhere.
#include "model/records/field_table.h"

struct SourceLineEntry {
    int sourceLine = 0;   // 1: line in the file that holds it
    int outputLine = 0;   // 2: the formatted (output) line
    int fileNumber = 0;   // 3: include sequence number; key of the line-file map

    bool operator==(const SourceLineEntry&) const = default;
};

struct LineSpan {
    int first = 0;  // 1: first output line written for the source line
    int last = 0;   // 2: last output line

    bool operator==(const LineSpan&) const = default;
};

struct AddedBraceData {
    int kind = 0;        // 1: block type code of the statement (1 if, 2 else, 3 while, ...)
    int number = 0;      // 2: statement number
    int firstLine = 0;   // 3: first output line

    bool operator==(const AddedBraceData&) const = default;
};

namespace model {

template <>
struct RecordFields<SourceLineEntry> {
    static constexpr std::tuple kFields{KELVO_FIELD(SourceLineEntry, sourceLine),
                                        KELVO_FIELD(SourceLineEntry, outputLine),
                                        KELVO_FIELD(SourceLineEntry, fileNumber)};
};

template <>
struct RecordFields<LineSpan> {
    static constexpr std::tuple kFields{KELVO_FIELD(LineSpan, first), KELVO_FIELD(LineSpan, last)};
};

template <>
struct RecordFields<AddedBraceData> {
    static constexpr std::tuple kFields{KELVO_FIELD(AddedBraceData, kind), KELVO_FIELD(AddedBraceData, number),
                                        KELVO_FIELD(AddedBraceData, firstLine)};
};

}  // namespace model
