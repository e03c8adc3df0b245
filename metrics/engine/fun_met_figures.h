#pragma once
// Every figure of one function that the metric file and the single-function record hold,
// computed once (CFunMetricEngine::ComputeFunMetFigures) and read by both.
#include <array>

#include "metrics/engine/fun_line_record.h"
#include "metrics/engine/fun_path_info.h"

struct FunMetFigures {
    int functionId = 0;
    FunLineFigures lines;     // codes 0-2, 5-9, 27-29
    int entryCount = 0;       // 3
    int exitCount = 0;        // 4
    int globalVarUses = 0;    // 10
    int fanIn = 0;            // 11
    int fanOut = 0;           // 12
    int loopCount = 0;        // 14
    int loopNesting = 0;      // 15
    FunPathInfo paths;        // 21-26, 32-34
    int cyclomatic = 0;       // 13: with the && and || of the conditions
    int graphCyclomatic = 0;  // the graph's own number, edges - nodes + 1 (the record's slot 2)
    int knots = 0;            // 18
    int essential = 0;        // 19
    int essentialKnots = 0;   // 20
    int column8 = 0;          // 30: the eighth integer column of the function's .fun line
    int column9 = 0;          // 35: the ninth integer column
};

// One line of the metric file: the metric code and the value as the file writes it.
struct FunMetLine {
    int code = 0;
    bool isAverage = false;  // written with one decimal
    int intValue = 0;
    float floatValue = 0;
};

inline constexpr int kFunMetLineCount = 33;

// The 33 lines of one function in the file's order.
std::array<FunMetLine, kFunMetLineCount> FunMetLines(const FunMetFigures& figures);

// The single-function record: 36 slots, the three averages stored as their float bits.
inline constexpr int kFunMetSlotCount = 36;
struct FunMetEngineRecord {
    std::array<int, kFunMetSlotCount> slots{};

    // Slot k as a float: the value of an int slot, the stored float of an average slot.
    float SlotValue(int k) const;
    static bool IsAverageSlot(int k) { return k == 24 || k == 25 || k == 28; }
};

FunMetEngineRecord MakeFunMetRecord(const FunMetFigures& figures);
