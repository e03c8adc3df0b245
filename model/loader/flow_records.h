#pragma once
// Records of the main intermediate file (.qk) that only the loader keeps. The statement,
// declaration and class records are the shared ones of model/records.
//
// Members are listed in record order. A new record holds 0, false and empty everywhere.
#include <map>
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

// Record 008: one conditional operator "a ? b : c".
struct CondExpRecord {
    int number = 0;          // 1
    int blockLine = 0;       // 2: start line of the innermost enclosing block
    int statementLine = 0;   // 3
    int firstLine = 0;       // 4
    int operatorLine = 0;    // 5: line of the '?'; key of the table
    int secondLine = 0;      // 6
    int colonLine = 0;       // 7
    int thirdLine = 0;       // 8
    int endLine = 0;         // 9
    std::string condText{};  // 10
    std::string secondText{};  // 11
    std::string thirdText{};   // 12

    bool operator==(const CondExpRecord&) const = default;
};

// Record 016: a range of lines that can never run. The file carries fields 3, 4 and 6.
struct RangeRecord {
    int int1 = 0;        // 1
    int int2 = 0;        // 2
    int firstLine = 0;   // 3
    int lastLine = 0;    // 4
    int int5 = 0;        // 5
    int kind = 0;        // 6: 1, 42, 3, 4 dead body; 400-404 code after a jump
    int int7 = 0;        // 7
    int int8 = 0;        // 8
    int int9 = 0;        // 9
    std::string text{};  // 10

    bool operator==(const RangeRecord&) const = default;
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

// Record 041: a call that ends the program, filed under the calling function.
struct ExitCallRecord {
    int line = 0;        // 1: line of the call
    int braceDepth = 0;  // 2
    int callKind = 0;    // 3: 1 exit, 2 _exit, 3 _cexit, 4 _c_exit
    int ownerLine = 0;   // 4: start line of the innermost enclosing block
    std::string name{};  // 5: the called function

    bool operator==(const ExitCallRecord&) const = default;
};

// Record 056: one namespace.
struct NamespaceRecord {
    int id = 0;                      // 1: key of the namespace table
    int int2 = 0;                    // 2
    int int3 = 0;                    // 3
    int int4 = 0;                    // 4
    int int5 = 0;                    // 5
    int int6 = 0;                    // 6
    std::string name{};              // 7
    std::string secondText{};        // 8
    std::map<int, int> idTable{};    // 9: each number maps to itself
    std::map<int, int> idTable2{};   // 10: each number maps to itself

    bool operator==(const NamespaceRecord&) const = default;
};

// Record 291: a synchronized block.
struct SyncRecord {
    int int1 = 0;        // 1: key of the table
    int beginLine = 0;   // 2
    int int3 = 0;        // 3
    int startLine = 0;   // 4
    int endLine = 0;     // 5
    std::string text{};  // 6
    int ownerLine = 0;   // 7

    bool operator==(const SyncRecord&) const = default;
};

// Record 293: a Java method, filed under its name.
struct Kind293Record {
    int id = 0;                               // 1
    std::string name{};                       // 2
    int int3 = 0;                             // 3
    int int4 = 0;                             // 4
    int int12 = 0;                            // 5: the writer's field 12
    int int11 = 0;                            // 6: the writer's field 11
    std::map<std::string, int> nameCodes{};   // 7

    bool operator==(const Kind293Record&) const = default;
};

// Record 294: a scope, filed under its name. The file carries fields 2 and 4.
struct Kind294Record {
    int int1 = 0;        // 1
    int firstLine = 0;   // 2
    int int3 = 0;        // 3
    int lastLine = 0;    // 4
    int int5 = 0;        // 5
    int int6 = 0;        // 6
    int int7 = 0;        // 7
    int int8 = 0;        // 8
    int int9 = 0;        // 9
    std::string text{};  // 10

    bool operator==(const Kind294Record&) const = default;
};

// Record 296: a struct or enum declaration's storage entry, filed under its name.
struct StorageRecord {
    int kindCode = 0;   // 1: 22 struct, 23 enum
    bool flag = false;  // 2

    bool operator==(const StorageRecord&) const = default;
};

// Records 004 to 007: one edge of the flow, filed under its line.
struct BlockRecord {
    int line = 0;        // 1
    int secondLine = 0;  // 2
    int zero1 = 0;       // 3
    int zero2 = 0;       // 4
    int code = 0;        // 5: 500-507, 513 branch, 514/515 call, 516 '?', 523/524 logic

    bool operator==(const BlockRecord&) const = default;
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
struct RecordFields<CondExpRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(CondExpRecord, number),     KELVO_FIELD(CondExpRecord, blockLine),
        KELVO_FIELD(CondExpRecord, statementLine), KELVO_FIELD(CondExpRecord, firstLine),
        KELVO_FIELD(CondExpRecord, operatorLine), KELVO_FIELD(CondExpRecord, secondLine),
        KELVO_FIELD(CondExpRecord, colonLine),  KELVO_FIELD(CondExpRecord, thirdLine),
        KELVO_FIELD(CondExpRecord, endLine),    KELVO_FIELD(CondExpRecord, condText),
        KELVO_FIELD(CondExpRecord, secondText), KELVO_FIELD(CondExpRecord, thirdText)};
};

template <>
struct RecordFields<RangeRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(RangeRecord, int1),  KELVO_FIELD(RangeRecord, int2), KELVO_FIELD(RangeRecord, firstLine),
        KELVO_FIELD(RangeRecord, lastLine), KELVO_FIELD(RangeRecord, int5), KELVO_FIELD(RangeRecord, kind),
        KELVO_FIELD(RangeRecord, int7),  KELVO_FIELD(RangeRecord, int8), KELVO_FIELD(RangeRecord, int9),
        KELVO_FIELD(RangeRecord, text)};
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
struct RecordFields<ExitCallRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ExitCallRecord, line), KELVO_FIELD(ExitCallRecord, braceDepth),
        KELVO_FIELD(ExitCallRecord, callKind), KELVO_FIELD(ExitCallRecord, ownerLine),
        KELVO_FIELD(ExitCallRecord, name)};
};

template <>
struct RecordFields<NamespaceRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(NamespaceRecord, id),   KELVO_FIELD(NamespaceRecord, int2),
        KELVO_FIELD(NamespaceRecord, int3), KELVO_FIELD(NamespaceRecord, int4),
        KELVO_FIELD(NamespaceRecord, int5), KELVO_FIELD(NamespaceRecord, int6),
        KELVO_FIELD(NamespaceRecord, name), KELVO_FIELD(NamespaceRecord, secondText),
        KELVO_FIELD(NamespaceRecord, idTable), KELVO_FIELD(NamespaceRecord, idTable2)};
};

template <>
struct RecordFields<SyncRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(SyncRecord, int1),    KELVO_FIELD(SyncRecord, beginLine), KELVO_FIELD(SyncRecord, int3),
        KELVO_FIELD(SyncRecord, startLine), KELVO_FIELD(SyncRecord, endLine), KELVO_FIELD(SyncRecord, text),
        KELVO_FIELD(SyncRecord, ownerLine)};
};

template <>
struct RecordFields<Kind293Record> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(Kind293Record, id),    KELVO_FIELD(Kind293Record, name),  KELVO_FIELD(Kind293Record, int3),
        KELVO_FIELD(Kind293Record, int4),  KELVO_FIELD(Kind293Record, int12), KELVO_FIELD(Kind293Record, int11),
        KELVO_FIELD(Kind293Record, nameCodes)};
};

template <>
struct RecordFields<Kind294Record> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(Kind294Record, int1), KELVO_FIELD(Kind294Record, firstLine), KELVO_FIELD(Kind294Record, int3),
        KELVO_FIELD(Kind294Record, lastLine), KELVO_FIELD(Kind294Record, int5), KELVO_FIELD(Kind294Record, int6),
        KELVO_FIELD(Kind294Record, int7), KELVO_FIELD(Kind294Record, int8), KELVO_FIELD(Kind294Record, int9),
        KELVO_FIELD(Kind294Record, text)};
};

template <>
struct RecordFields<StorageRecord> {
    static constexpr std::tuple kFields{KELVO_FIELD(StorageRecord, kindCode), KELVO_FIELD(StorageRecord, flag)};
};

template <>
struct RecordFields<BlockRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(BlockRecord, line),  KELVO_FIELD(BlockRecord, secondLine), KELVO_FIELD(BlockRecord, zero1),
        KELVO_FIELD(BlockRecord, zero2), KELVO_FIELD(BlockRecord, code)};
};

template <>
struct RecordFields<ForClauseTexts> {
    static constexpr std::tuple kFields{KELVO_FIELD(ForClauseTexts, initText),
                                        KELVO_FIELD(ForClauseTexts, condText),
                                        KELVO_FIELD(ForClauseTexts, incrText)};
};

}  // namespace model
