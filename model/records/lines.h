#pragma once
// The reformatter's source line map as the rule checker receives it: for each formatted
// line, where it came from. (Its line-info map holds LineRangeEntry records, its list of
// added braces three-int records.)
//
// Members are listed in record order. A new record holds 0 everywhere.
#include "model/records/field_table.h"

struct SourceLineEntry {
    int sourceLine = 0;   // 1: line in the file that holds it
    int outputLine = 0;   // 2: the formatted (output) line
    int fileNumber = 0;   // 3: include sequence number; key of the line-file map

    bool operator==(const SourceLineEntry&) const = default;
};

namespace model {

template <>
struct RecordFields<SourceLineEntry> {
    static constexpr std::tuple kFields{KELVO_FIELD(SourceLineEntry, sourceLine),
                                        KELVO_FIELD(SourceLineEntry, outputLine),
                                        KELVO_FIELD(SourceLineEntry, fileNumber)};
};

}  // namespace model
