#pragma once
// Include records: one IncludeStateData per file that the first stage reads, and the
// SpanRecord that gives a range of lines (a file's or a source line's output lines, or a
// conditional group). The reformatter, the writer (.inc, .lin) and the loader keep the
// same layouts; the loader calls them IncludeData and LineRangeEntry.
//
// Members are listed in record order. A new record holds 0 and empty everywhere, except
// SpanRecord::end, which is -1 while a span is open.
#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "model/records/field_table.h"

struct SpanRecord {
    int tag0 = 0;        // 1
    int tag1 = 0;        // 2
    int start = 0;       // 3: first line of the span
    int end = -1;        // 4: last line of the span; -1 while it is open
    int tag4 = 0;        // 5
    int tag5 = 0;        // 6
    int tag6 = 0;        // 7
    int tag7 = 0;        // 8
    int tag8 = 0;        // 9
    std::string text{};  // 10

    bool operator==(const SpanRecord&) const = default;
};

using LineRangeEntry = SpanRecord;

struct IncludeStateData {
    int id = 0;                             // 1: number in the include-state table (file number)
    int kind = 0;                           // 2: 1 main file, 2 project aux header, 3 file aux header, 4 other
    std::string path{};                     // 3: path as opened (the include name of .inc)
    std::string relPath{};                  // 4: path relative to the root folder (the path field of .inc)
    int includerLine = 0;                   // 5: line of the including file when this one was opened
    int line = 0;                           // 6: lines read so far
    int blankLines = 0;                     // 7
    int spare = 0;                          // 8: always 0
    SpanRecord fileSpan{};                  // 9: the file's lines in the first stage's output
    SpanRecord spareSpan{};                 // 10: the loader keeps the file's formatted lines here
    std::map<int, SpanRecord> spareMap{};   // 11
    std::map<int, SpanRecord> lineSpans{};  // 12: source line -> output lines it produced

    bool operator==(const IncludeStateData&) const = default;
};

using IncludeData = IncludeStateData;

// The reformatter's line tables. An input line is a line of a _full.pre text, a source line
// a line of the file the code was written in (with that file's include sequence number, the
// key of the include-state table), an output line a line of the .ref text.

// One input line and the source line it came from.
struct LineOrigin {
    int sourceLine = 0;  // 1
    int inputLine = 0;   // 2
    int fileSeq = 0;     // 3: include sequence number

    bool operator==(const LineOrigin&) const = default;
};

// Where one output line came from.
struct SourceLineEntry {
    int sourceLine = 0;  // 1
    int outLine = 0;     // 2
    int fileSeq = 0;     // 3: include sequence number

    bool operator==(const SourceLineEntry&) const = default;
};

// Include sequence number -> source line -> the output lines it produced (start: first,
// end: last); written to .lin and .inc.
using LineInfoMap = std::map<int, std::map<int, LineRangeEntry>>;
// Output line -> where it came from.
using SourceLineMap = std::map<int, SourceLineEntry>;
// The names an attribute marks ([[maybe_unused]], [[noreturn]]) where the source declares
// them: (include sequence number, source line, name).
using MarkedNameSet = std::set<std::tuple<int, int, std::string>>;
// A controlled statement whose body the reformatter enclosed in braces of its own: block
// type code (1 if, 2 else, 42 else if, 3 while, 4 for, 5 case/default, 6 do, 9 switch,
// 10 try, 11 catch, 34 __finally), the statement's number, the output line of its keyword.
using AddedBraceData = std::array<int, 3>;

namespace model {

template <>
struct RecordFields<SpanRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(SpanRecord, tag0), KELVO_FIELD(SpanRecord, tag1), KELVO_FIELD(SpanRecord, start),
        KELVO_FIELD(SpanRecord, end),  KELVO_FIELD(SpanRecord, tag4), KELVO_FIELD(SpanRecord, tag5),
        KELVO_FIELD(SpanRecord, tag6), KELVO_FIELD(SpanRecord, tag7), KELVO_FIELD(SpanRecord, tag8),
        KELVO_FIELD(SpanRecord, text)};
};

template <>
struct RecordFields<IncludeStateData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(IncludeStateData, id),           KELVO_FIELD(IncludeStateData, kind),
        KELVO_FIELD(IncludeStateData, path),         KELVO_FIELD(IncludeStateData, relPath),
        KELVO_FIELD(IncludeStateData, includerLine), KELVO_FIELD(IncludeStateData, line),
        KELVO_FIELD(IncludeStateData, blankLines),   KELVO_FIELD(IncludeStateData, spare),
        KELVO_FIELD(IncludeStateData, fileSpan),     KELVO_FIELD(IncludeStateData, spareSpan),
        KELVO_FIELD(IncludeStateData, spareMap),     KELVO_FIELD(IncludeStateData, lineSpans)};
};

template <>
struct RecordFields<LineOrigin> {
    static constexpr std::tuple kFields{KELVO_FIELD(LineOrigin, sourceLine), KELVO_FIELD(LineOrigin, inputLine),
                                        KELVO_FIELD(LineOrigin, fileSeq)};
};

template <>
struct RecordFields<SourceLineEntry> {
    static constexpr std::tuple kFields{KELVO_FIELD(SourceLineEntry, sourceLine),
                                        KELVO_FIELD(SourceLineEntry, outLine), KELVO_FIELD(SourceLineEntry, fileSeq)};
};

}  // namespace model
