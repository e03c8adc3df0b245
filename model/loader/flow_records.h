#pragma once
// Records of the main intermediate file (.qk) that only the loader keeps; every other
// record is a shared one of model/records.
//
// Members are listed in record order. A new record holds 0, false and empty everywhere.
#include <string>

#include "model/records/field_table.h"

// The file record of one source file.
struct FileBaseInfo {
    std::string auxBasePath{};   // aux base path of the file
    int unfilled1 = 0;           // 1: set by the metric engine, not by the loader
    int spareRecordCount = 0;    // 2: entries of a list that nothing fills (0)
    int srcLineCount = 0;        // 3: lines of the source file
    int formattedLineCount = 0;  // 4: lines of the formatted source
    int commentLineCount = 0;    // 5: comment lines (.ano)
    int unfilled6 = 0;           // 6
    int blankLineCount = 0;      // 7: blank lines (.bla)
    int unfilled8 = 0;           // 8

    bool operator==(const FileBaseInfo&) const = default;
};

// Record 018.
struct MarkerRecord {
    int markerKind = 0;  // 1
    int line = 0;        // 2
    int value = 0;       // 3

    bool operator==(const MarkerRecord&) const = default;
};

// Record 034.
struct Kind34Record {
    int int1 = 0;        // 1
    int int2 = 0;        // 2
    std::string text{};  // 3

    bool operator==(const Kind34Record&) const = default;
};

// The three clause texts of one for statement (.for).
struct ForClauseTexts {
    std::string initText{};  // 1
    std::string condText{};  // 2
    std::string incrText{};  // 3

    bool operator==(const ForClauseTexts&) const = default;
};

namespace model {

template <>
struct RecordFields<FileBaseInfo> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(FileBaseInfo, auxBasePath),      KELVO_FIELD(FileBaseInfo, unfilled1),
        KELVO_FIELD(FileBaseInfo, spareRecordCount), KELVO_FIELD(FileBaseInfo, srcLineCount),
        KELVO_FIELD(FileBaseInfo, formattedLineCount), KELVO_FIELD(FileBaseInfo, commentLineCount),
        KELVO_FIELD(FileBaseInfo, unfilled6),        KELVO_FIELD(FileBaseInfo, blankLineCount),
        KELVO_FIELD(FileBaseInfo, unfilled8)};
};

template <>
struct RecordFields<MarkerRecord> {
    static constexpr std::tuple kFields{KELVO_FIELD(MarkerRecord, markerKind), KELVO_FIELD(MarkerRecord, line),
                                        KELVO_FIELD(MarkerRecord, value)};
};

template <>
struct RecordFields<Kind34Record> {
    static constexpr std::tuple kFields{KELVO_FIELD(Kind34Record, int1), KELVO_FIELD(Kind34Record, int2),
                                        KELVO_FIELD(Kind34Record, text)};
};

template <>
struct RecordFields<ForClauseTexts> {
    static constexpr std::tuple kFields{KELVO_FIELD(ForClauseTexts, initText),
                                        KELVO_FIELD(ForClauseTexts, condText),
                                        KELVO_FIELD(ForClauseTexts, incrText)};
};

}  // namespace model
