#pragma once
// Exception-handling records of the main intermediate file: one per try block, throw,
// catch handler and __finally block, and the synchronized block of Java. Lines are
// formatted lines, in the vocabulary of statements.h (ordinal, beginLine, startLine,
// endLine, ownerLine); tryBeginLine ties a handler or a throw to the begin line of its try.
// Members are listed in record order. A new record holds 0 and empty everywhere.
#include <string>

#include "model/records/field_table.h"

struct TryData {
    int ordinal = 0;    // 1
    int beginLine = 0;  // 2
    int startLine = 0;  // 3
    int endLine = 0;    // 4
    int ownerLine = 0;  // 5
    int intCol36 = 0;   // 6

    bool operator==(const TryData&) const = default;
};

struct ThrowData {
    int intCol6 = 0;          // 1
    int spareInt = 0;         // 2
    int throwLine = 0;        // 3
    int intCol30 = 0;         // 4
    int ownerLine = 0;        // 5
    int tryBeginLine = 0;     // 6: begin line of the enclosing try; 0 or less: none
    std::string throwText{};  // 7: the thrown expression

    bool operator==(const ThrowData&) const = default;
};

struct CatchData {
    int ordinal = 0;          // 1
    int beginLine = 0;        // 2
    int startLine = 0;        // 3
    int endLine = 0;          // 4
    int tryBeginLine = 0;     // 5: begin line of the try the clause belongs to
    int ownerLine = 0;        // 6
    std::string catchText{};  // 7

    bool operator==(const CatchData&) const = default;
};

struct FinallyData {
    int ordinal = 0;       // 1
    int beginLine = 0;     // 2
    int startLine = 0;     // 3
    int endLine = 0;       // 4
    int tryBeginLine = 0;  // 5
    int spareInt = 0;      // 6
    int ownerLine = 0;     // 7

    bool operator==(const FinallyData&) const = default;
};

// One synchronized block (a Java construct; nothing in this system fills it).
struct SyncData {
    int ordinal = 0;     // 1
    int beginLine = 0;   // 2
    int intCol36 = 0;    // 3
    int startLine = 0;   // 4
    int endLine = 0;     // 5
    std::string text{};  // 6
    int ownerLine = 0;   // 7

    bool operator==(const SyncData&) const = default;
};

namespace model {

template <>
struct RecordFields<TryData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(TryData, ordinal), KELVO_FIELD(TryData, beginLine), KELVO_FIELD(TryData, startLine),
        KELVO_FIELD(TryData, endLine), KELVO_FIELD(TryData, ownerLine), KELVO_FIELD(TryData, intCol36)};
};

template <>
struct RecordFields<ThrowData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ThrowData, intCol6),   KELVO_FIELD(ThrowData, spareInt),
        KELVO_FIELD(ThrowData, throwLine), KELVO_FIELD(ThrowData, intCol30),
        KELVO_FIELD(ThrowData, ownerLine), KELVO_FIELD(ThrowData, tryBeginLine),
        KELVO_FIELD(ThrowData, throwText)};
};

template <>
struct RecordFields<CatchData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(CatchData, ordinal),      KELVO_FIELD(CatchData, beginLine),
        KELVO_FIELD(CatchData, startLine),    KELVO_FIELD(CatchData, endLine),
        KELVO_FIELD(CatchData, tryBeginLine), KELVO_FIELD(CatchData, ownerLine),
        KELVO_FIELD(CatchData, catchText)};
};

template <>
struct RecordFields<FinallyData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(FinallyData, ordinal),      KELVO_FIELD(FinallyData, beginLine),
        KELVO_FIELD(FinallyData, startLine),    KELVO_FIELD(FinallyData, endLine),
        KELVO_FIELD(FinallyData, tryBeginLine), KELVO_FIELD(FinallyData, spareInt),
        KELVO_FIELD(FinallyData, ownerLine)};
};

template <>
struct RecordFields<SyncData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(SyncData, ordinal),  KELVO_FIELD(SyncData, beginLine), KELVO_FIELD(SyncData, intCol36),
        KELVO_FIELD(SyncData, startLine), KELVO_FIELD(SyncData, endLine), KELVO_FIELD(SyncData, text),
        KELVO_FIELD(SyncData, ownerLine)};
};

}  // namespace model
