#pragma once
// Records of logical expressions: one LogicExpData per expression built with && and ||,
// one ConditionPartData per operand (condition part) of such an expression, one pair of
// LogicOpData per operator (the two ways past its left operand); and one CondOpData per
// conditional expression (c ? a : b).
//
// Members are listed in record order; the comment of each gives its position (as the
// file layouts count it). A new record holds 0 and empty everywhere.
#include <string>
#include <vector>

#include "model/records/field_table.h"

struct ConditionPartData {
    int intCol0 = 0;         // 1: part number
    int intCol6 = 0;         // 2: first line of the operand
    int intCol18 = 0;        // 3: brace depth
    int intCol24 = 0;        // 4: number of the logical expression it belongs to
    std::string partText{};  // 5: the operand's text
    std::string opText{};    // 6: label "C" + position in its expression
    int spareInt1 = 0;       // 7
    int spareInt2 = 0;       // 8
    int intCol12 = 0;        // 9: -1 when recorded

    bool operator==(const ConditionPartData&) const = default;
};

struct LogicExpData {
    int ordinal = 0;                         // 1
    int intCol6 = 0;                         // 2: first line of the outermost left operand
    int intCol12 = 0;                        // 3: last line of the outermost right operand
    int intCol24 = 0;                        // 4: -1 when recorded
    int intCol32 = 0;                        // 5: -1 when recorded
    int nestCount = 0;                       // 6: operators of the chain still open
    int intCol18 = 0;                        // 7: number of condition parts
    std::string exprText{};                  // 8: condition formula over the part labels, e.g. "(C1&C2)"
    std::string tailText{};                  // 9: the expression's text
    std::string spareText{};                 // 10
    std::vector<ConditionPartData> parts{};  // 11: its condition parts in recording order

    bool operator==(const LogicExpData&) const = default;
};

// One way past the left operand of && or ||; key of its table: the left operand's first line.
struct LogicOpData {
    int fromLine = 0;   // 1
    int toLine = 0;     // 2
    bool flag = false;  // 3: set with edge code 524
    int edgeCode = 0;   // 4: 523 or 524

    bool operator==(const LogicOpData&) const = default;
};

// One conditional expression; key of its table: the operator line and the number.
struct CondOpData {
    int number = 0;            // 1: running number in the file, from 1
    int blockLine = 0;         // 2: start line of the innermost enclosing block
    int stmtLine = 0;          // 3: line where the statement starts
    int firstLine = 0;         // 4: first line of the whole expression
    int opLine = 0;            // 5: line of the '?'
    int secondLine = 0;        // 6: first line of the second operand
    int colonLine = 0;         // 7: line of the ':'
    int thirdLine = 0;         // 8: first line of the third operand
    int endLine = 0;           // 9: last line of the third operand
    std::string condText{};    // 10
    std::string secondText{};  // 11
    std::string thirdText{};   // 12

    bool operator==(const CondOpData&) const = default;
};

namespace model {

template <>
struct RecordFields<ConditionPartData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ConditionPartData, intCol0),   KELVO_FIELD(ConditionPartData, intCol6),
        KELVO_FIELD(ConditionPartData, intCol18),  KELVO_FIELD(ConditionPartData, intCol24),
        KELVO_FIELD(ConditionPartData, partText),  KELVO_FIELD(ConditionPartData, opText),
        KELVO_FIELD(ConditionPartData, spareInt1), KELVO_FIELD(ConditionPartData, spareInt2),
        KELVO_FIELD(ConditionPartData, intCol12)};
};

template <>
struct RecordFields<LogicExpData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(LogicExpData, ordinal),   KELVO_FIELD(LogicExpData, intCol6),
        KELVO_FIELD(LogicExpData, intCol12),  KELVO_FIELD(LogicExpData, intCol24),
        KELVO_FIELD(LogicExpData, intCol32),  KELVO_FIELD(LogicExpData, nestCount),
        KELVO_FIELD(LogicExpData, intCol18),  KELVO_FIELD(LogicExpData, exprText),
        KELVO_FIELD(LogicExpData, tailText),  KELVO_FIELD(LogicExpData, spareText),
        KELVO_FIELD(LogicExpData, parts)};
};

template <>
struct RecordFields<LogicOpData> {
    static constexpr std::tuple kFields{KELVO_FIELD(LogicOpData, fromLine), KELVO_FIELD(LogicOpData, toLine),
                                        KELVO_FIELD(LogicOpData, flag), KELVO_FIELD(LogicOpData, edgeCode)};
};

template <>
struct RecordFields<CondOpData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(CondOpData, number),     KELVO_FIELD(CondOpData, blockLine),
        KELVO_FIELD(CondOpData, stmtLine),   KELVO_FIELD(CondOpData, firstLine),
        KELVO_FIELD(CondOpData, opLine),     KELVO_FIELD(CondOpData, secondLine),
        KELVO_FIELD(CondOpData, colonLine),  KELVO_FIELD(CondOpData, thirdLine),
        KELVO_FIELD(CondOpData, endLine),    KELVO_FIELD(CondOpData, condText),
        KELVO_FIELD(CondOpData, secondText), KELVO_FIELD(CondOpData, thirdText)};
};

}  // namespace model
