#pragma once
// The variable-use record: one read, write or other use of a variable.
//
// Members are listed in record order; the comment of each gives its position (as the
// file layouts count it). A new record holds 0 and empty everywhere.
#include <string>
#include <vector>

#include "model/records/field_table.h"

struct VarUseData {
    int id = 0;                                 // 1: use number
    int varId = 0;                              // 2: variable used
    int varKind = 0;                            // 3: the variable's kind (1 global, 2 parameter, 3 local ...)
    int useLine = 0;                            // 4: line of the use
    int intCol30 = 0;                           // 5: brace depth
    int intCol12 = 0;                           // 6: line where the statement starts
    int spareInt1 = 0;                          // 7
    std::vector<std::string> spareTextList1{};  // 8
    std::string spareText1{};                   // 9: read operator text
    std::string valueText{};                    // 10: text of the value a write sets
    std::string spareText2{};                   // 11
    int ptToFunSeq = 0;                         // 12: function whose address a pointer-to-function receives
    int intCol12Copy = 0;                       // 13: assignment line
    int useType = 0;                            // 14: 1 read, 0 write, 10 marked write, 3 stdin by a library
                                                //     call, 4 stdout by a library call, 9 call argument,
                                                //     11 variadic argument, 12 sizeof operand
    int intCol36 = 0;                           // 15: start line of the innermost block
    int funSeq = 0;                             // 16: function in which the use occurs
    int spareInt2 = 0;                          // 17
    std::string spareText3{};                   // 18
    std::string spareText4{};                   // 19: type text
    std::string text2{};                        // 20: operand text
    std::vector<std::string> spareTextList2{};  // 21
    std::vector<int> intList{};                 // 22: ordinals of the uses it stems from
    std::string spareText5{};                   // 23

    bool operator==(const VarUseData&) const = default;
};

namespace model {

template <>
struct RecordFields<VarUseData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(VarUseData, id),             KELVO_FIELD(VarUseData, varId),
        KELVO_FIELD(VarUseData, varKind),        KELVO_FIELD(VarUseData, useLine),
        KELVO_FIELD(VarUseData, intCol30),       KELVO_FIELD(VarUseData, intCol12),
        KELVO_FIELD(VarUseData, spareInt1),      KELVO_FIELD(VarUseData, spareTextList1),
        KELVO_FIELD(VarUseData, spareText1),     KELVO_FIELD(VarUseData, valueText),
        KELVO_FIELD(VarUseData, spareText2),     KELVO_FIELD(VarUseData, ptToFunSeq),
        KELVO_FIELD(VarUseData, intCol12Copy),   KELVO_FIELD(VarUseData, useType),
        KELVO_FIELD(VarUseData, intCol36),       KELVO_FIELD(VarUseData, funSeq),
        KELVO_FIELD(VarUseData, spareInt2),      KELVO_FIELD(VarUseData, spareText3),
        KELVO_FIELD(VarUseData, spareText4),     KELVO_FIELD(VarUseData, text2),
        KELVO_FIELD(VarUseData, spareTextList2), KELVO_FIELD(VarUseData, intList),
        KELVO_FIELD(VarUseData, spareText5)};
};

}  // namespace model
