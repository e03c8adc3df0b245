#pragma once
// Statement records of the main intermediate file: one per control statement, jump and
// label, plus the ranges that can never run and the edges between lines (the try family is
// in exceptions.h).
// All lines are formatted lines (lines of the normalised
// source). The shared vocabulary:
//   ordinal    running number of the record
//   beginLine  line of the statement's keyword
//   startLine  line where the statement's body block starts
//   endLine    last line of the body
//   condLine   line of the condition (for switch, of the controlling expression)
//   ownerLine  start line of the innermost enclosing block (0 outside functions)
//   funSeq     function that holds the statement
//   spare      never filled
// Members are listed in record order. A new record holds 0, false and empty everywhere.
#include <string>

#include "model/records/field_table.h"

struct IfData {
    int ordinal = 0;         // 1
    int beginLine = 0;       // 2
    int startLine = 0;       // 3
    int endLine = 0;         // 4
    int condLine = 0;        // 5
    int ownerLine = 0;       // 6
    int spare = 0;           // 7
    int funSeq = 0;          // 8
    bool hasElse = false;    // 9: an else or else-if follows
    std::string condText{};  // 10

    bool operator==(const IfData&) const = default;
};

struct ElseIfData {
    int ordinal = 0;         // 1
    int beginLine = 0;       // 2
    int startLine = 0;       // 3
    int endLine = 0;         // 4
    int condLine = 0;        // 5
    int ownerLine = 0;       // 6
    int spare = 0;           // 7
    bool hasElse = false;    // 8: an else or else-if follows
    std::string condText{};  // 9
    int ifBeginLine = 0;     // 10: begin line of the if that heads the chain
    int funSeq = 0;          // 11
    int prevBeginLine = 0;   // 12: begin line of the branch this one follows

    bool operator==(const ElseIfData&) const = default;
};

struct ElseData {
    int ordinal = 0;        // 1
    int beginLine = 0;      // 2: line of the else
    int startLine = 0;      // 3
    int endLine = 0;        // 4
    int ifBeginLine = 0;    // 5: begin line of the if that heads the chain
    int ownerLine = 0;      // 6
    int prevBeginLine = 0;  // 7: begin line of the branch the else follows
    int funSeq = 0;         // 8

    bool operator==(const ElseData&) const = default;
};

struct WhileData {
    int ordinal = 0;         // 1
    int beginLine = 0;       // 2
    int condLine = 0;        // 3
    int startLine = 0;       // 4
    int endLine = 0;         // 5
    std::string condText{};  // 6
    int ownerLine = 0;       // 7
    int spare = 0;           // 8
    int funSeq = 0;          // 9

    bool operator==(const WhileData&) const = default;
};

struct DoData {
    int ordinal = 0;         // 1
    int beginLine = 0;       // 2: line of the do
    int condLine = 0;        // 3: line of the closing while's condition
    int startLine = 0;       // 4
    int whileLine = 0;       // 5: line of the closing while (end of the body)
    int endLine = 0;         // 6: line where the whole statement ends
    std::string condText{};  // 7: condition of the closing while
    int ownerLine = 0;       // 8
    int spare = 0;           // 9
    int funSeq = 0;          // 10

    bool operator==(const DoData&) const = default;
};

struct ForData {
    int ordinal = 0;         // 1
    int beginLine = 0;       // 2
    int initLine = 0;        // 3: line of the first clause
    int condLine = 0;        // 4: line of the second clause
    int incrLine = 0;        // 5: line of the third clause; key of the for table
    int startLine = 0;       // 6
    int endLine = 0;         // 7
    std::string initText{};  // 8: first clause
    std::string condText{};  // 9: second clause
    std::string incrText{};  // 10: third clause
    int ownerLine = 0;       // 11
    int spare = 0;           // 12
    int funSeq = 0;          // 13

    bool operator==(const ForData&) const = default;
};

struct SwitchData {
    int ordinal = 0;         // 1
    int beginLine = 0;       // 2
    int condLine = 0;        // 3
    int startLine = 0;       // 4
    int endLine = 0;         // 5
    int ownerLine = 0;       // 6
    std::string condText{};  // 7: the controlling expression
    int funSeq = 0;          // 8

    bool operator==(const SwitchData&) const = default;
};

// One case or default label.
struct CaseData {
    int ordinal = 0;             // 1
    int beginLine = 0;           // 2: line of the case or default keyword
    int auxLine = 0;             // 3: line of the label's colon
    int startLine = 0;           // 4: line where the label's statements start
    int endLine = 0;             // 5: line where they end
    bool caseFlag = false;       // 6: default label
    int switchBeginLine = 0;     // 7: begin line of the switch
    int ownerLine = 0;           // 8
    int spare = 0;               // 9
    bool endsWithBreak = false;  // 10: the last break before the end leaves this label
    std::string caseText{};      // 11: the label's expression
    int funSeq = 0;              // 12

    bool operator==(const CaseData&) const = default;
};

struct BreakData {
    int ownerLine = 0;  // 1: start line of the innermost enclosing body
    int exitLine = 0;   // 2: start line of the innermost while, for, do or case
    int breakLine = 0;  // 3: line of the break
    int exitType = 0;   // 4: block type of 2 (3 while, 4 for, 5 case, 6 do)
    int ownerType = 0;  // 5: block type of 1
    int breakArg = 0;   // 6: block type of the statement whose body holds the break

    bool operator==(const BreakData&) const = default;
};

struct ContinueData {
    int ownerLine = 0;     // 1
    int exitLine = 0;      // 2: begin line of the innermost loop
    int continueLine = 0;  // 3: line of the continue; key of the continue table
    int exitType = 0;      // 4: 3 while, 4 for, 6 do

    bool operator==(const ContinueData&) const = default;
};

struct GotoData {
    int ownerLine = 0;          // 1
    int gotoLine = 0;           // 2
    int nestLevel = 0;          // 3: loop and switch nesting at the goto
    std::string targetLabel{};  // 4

    bool operator==(const GotoData&) const = default;
};

struct LabelData {
    int labelLine = 0;        // 1
    int ownerLine = 0;        // 2
    std::string labelName{};  // 3

    bool operator==(const LabelData&) const = default;
};

// A range of lines that can never run: the body of a construct whose condition is the
// constant 0, or the statements after a jump in the same block.
struct ConditionData {
    int spareInt1 = 0;   // 1
    int spareInt2 = 0;   // 2
    int startLine = 0;   // 3: first line of the range
    int endLine = 0;     // 4: last line of the range
    int spareInt5 = 0;   // 5
    int kind = 0;        // 6: 1 if, 42 else if, 3 while, 4 for; 400-404 after return, break,
                         //    goto, continue, throw
    int spareInt7 = 0;   // 7
    int spareInt8 = 0;   // 8
    int spareInt9 = 0;   // 9
    std::string text{};  // 10

    bool operator==(const ConditionData&) const = default;
};

// One way control passes: from a branch, loop, case, call, return, logical or
// conditional operator to the line it reaches (0: not found).
struct EdgeData {
    int fromLine = 0;  // 1
    int toLine = 0;    // 2
    int code = 0;      // 3: 500-507, 513 branches and loops, 514 call, 515 return,
                       //    516 conditional operator, 523 and 524 logical operators

    bool operator==(const EdgeData&) const = default;
};

namespace model {

template <>
struct RecordFields<IfData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(IfData, ordinal),   KELVO_FIELD(IfData, beginLine), KELVO_FIELD(IfData, startLine),
        KELVO_FIELD(IfData, endLine),   KELVO_FIELD(IfData, condLine),  KELVO_FIELD(IfData, ownerLine),
        KELVO_FIELD(IfData, spare),     KELVO_FIELD(IfData, funSeq),    KELVO_FIELD(IfData, hasElse),
        KELVO_FIELD(IfData, condText)};
};

template <>
struct RecordFields<ElseIfData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ElseIfData, ordinal),     KELVO_FIELD(ElseIfData, beginLine),
        KELVO_FIELD(ElseIfData, startLine),   KELVO_FIELD(ElseIfData, endLine),
        KELVO_FIELD(ElseIfData, condLine),    KELVO_FIELD(ElseIfData, ownerLine),
        KELVO_FIELD(ElseIfData, spare),       KELVO_FIELD(ElseIfData, hasElse),
        KELVO_FIELD(ElseIfData, condText),    KELVO_FIELD(ElseIfData, ifBeginLine),
        KELVO_FIELD(ElseIfData, funSeq),      KELVO_FIELD(ElseIfData, prevBeginLine)};
};

template <>
struct RecordFields<ElseData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ElseData, ordinal),     KELVO_FIELD(ElseData, beginLine),
        KELVO_FIELD(ElseData, startLine),   KELVO_FIELD(ElseData, endLine),
        KELVO_FIELD(ElseData, ifBeginLine), KELVO_FIELD(ElseData, ownerLine),
        KELVO_FIELD(ElseData, prevBeginLine), KELVO_FIELD(ElseData, funSeq)};
};

template <>
struct RecordFields<WhileData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(WhileData, ordinal),  KELVO_FIELD(WhileData, beginLine), KELVO_FIELD(WhileData, condLine),
        KELVO_FIELD(WhileData, startLine), KELVO_FIELD(WhileData, endLine),  KELVO_FIELD(WhileData, condText),
        KELVO_FIELD(WhileData, ownerLine), KELVO_FIELD(WhileData, spare),    KELVO_FIELD(WhileData, funSeq)};
};

template <>
struct RecordFields<DoData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(DoData, ordinal),   KELVO_FIELD(DoData, beginLine), KELVO_FIELD(DoData, condLine),
        KELVO_FIELD(DoData, startLine), KELVO_FIELD(DoData, whileLine), KELVO_FIELD(DoData, endLine),
        KELVO_FIELD(DoData, condText),  KELVO_FIELD(DoData, ownerLine), KELVO_FIELD(DoData, spare),
        KELVO_FIELD(DoData, funSeq)};
};

template <>
struct RecordFields<ForData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ForData, ordinal),   KELVO_FIELD(ForData, beginLine), KELVO_FIELD(ForData, initLine),
        KELVO_FIELD(ForData, condLine),  KELVO_FIELD(ForData, incrLine),  KELVO_FIELD(ForData, startLine),
        KELVO_FIELD(ForData, endLine),   KELVO_FIELD(ForData, initText),  KELVO_FIELD(ForData, condText),
        KELVO_FIELD(ForData, incrText),  KELVO_FIELD(ForData, ownerLine), KELVO_FIELD(ForData, spare),
        KELVO_FIELD(ForData, funSeq)};
};

template <>
struct RecordFields<SwitchData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(SwitchData, ordinal),   KELVO_FIELD(SwitchData, beginLine),
        KELVO_FIELD(SwitchData, condLine),  KELVO_FIELD(SwitchData, startLine),
        KELVO_FIELD(SwitchData, endLine),   KELVO_FIELD(SwitchData, ownerLine),
        KELVO_FIELD(SwitchData, condText),  KELVO_FIELD(SwitchData, funSeq)};
};

template <>
struct RecordFields<CaseData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(CaseData, ordinal),         KELVO_FIELD(CaseData, beginLine),
        KELVO_FIELD(CaseData, auxLine),         KELVO_FIELD(CaseData, startLine),
        KELVO_FIELD(CaseData, endLine),         KELVO_FIELD(CaseData, caseFlag),
        KELVO_FIELD(CaseData, switchBeginLine), KELVO_FIELD(CaseData, ownerLine),
        KELVO_FIELD(CaseData, spare),           KELVO_FIELD(CaseData, endsWithBreak),
        KELVO_FIELD(CaseData, caseText),        KELVO_FIELD(CaseData, funSeq)};
};

template <>
struct RecordFields<BreakData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(BreakData, ownerLine), KELVO_FIELD(BreakData, exitLine), KELVO_FIELD(BreakData, breakLine),
        KELVO_FIELD(BreakData, exitType),  KELVO_FIELD(BreakData, ownerType), KELVO_FIELD(BreakData, breakArg)};
};

template <>
struct RecordFields<ContinueData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ContinueData, ownerLine), KELVO_FIELD(ContinueData, exitLine),
        KELVO_FIELD(ContinueData, continueLine), KELVO_FIELD(ContinueData, exitType)};
};

template <>
struct RecordFields<GotoData> {
    static constexpr std::tuple kFields{KELVO_FIELD(GotoData, ownerLine), KELVO_FIELD(GotoData, gotoLine),
                                        KELVO_FIELD(GotoData, nestLevel), KELVO_FIELD(GotoData, targetLabel)};
};

template <>
struct RecordFields<LabelData> {
    static constexpr std::tuple kFields{KELVO_FIELD(LabelData, labelLine), KELVO_FIELD(LabelData, ownerLine),
                                        KELVO_FIELD(LabelData, labelName)};
};

template <>
struct RecordFields<ConditionData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ConditionData, spareInt1), KELVO_FIELD(ConditionData, spareInt2),
        KELVO_FIELD(ConditionData, startLine), KELVO_FIELD(ConditionData, endLine),
        KELVO_FIELD(ConditionData, spareInt5), KELVO_FIELD(ConditionData, kind),
        KELVO_FIELD(ConditionData, spareInt7), KELVO_FIELD(ConditionData, spareInt8),
        KELVO_FIELD(ConditionData, spareInt9), KELVO_FIELD(ConditionData, text)};
};

template <>
struct RecordFields<EdgeData> {
    static constexpr std::tuple kFields{KELVO_FIELD(EdgeData, fromLine), KELVO_FIELD(EdgeData, toLine),
                                        KELVO_FIELD(EdgeData, code)};
};

}  // namespace model
