#pragma once
// The result files that other stages write for one source file, as the loader keeps
// them: the violations of .vio, the per-function metrics of _fun.met (metrikon) and the
// flow-graph edges of .flo (pathwork).
#include <map>
#include <vector>

#include "model/records/records.h"

// The metrics of one function; each slot takes one metric code of _fun.met (in brackets).
struct FunMetRecord {
    int id = 0;                     // 1: function id
    int cyclomatic = 0;             // 2 (13)
    int maxLoopNesting = 0;         // 3 (15)
    int loopCount = 0;              // 4 (14)
    int totalLines = 0;             // 5 (0)
    int execLines = 0;              // 6 (1)
    int metric29 = 0;               // 7 (29): executable lines after the body start
    int blankLines = 0;             // 8 (2)
    int entryCount = 0;             // 9 (3)
    int exitCount = 0;              // 10 (4)
    int commentLines = 0;           // 11 (5)
    int headerCommentLines = 0;     // 12 (6)
    int metric27 = 0;               // 13 (27)
    int effectiveCommentLines = 0;  // 14 (8)
    int emptyCommentLines = 0;      // 15 (9)
    int innerCommentLines = 0;      // 16 (7)
    int metric28 = 0;               // 17 (28)
    int globalVarUses = 0;          // 18 (10)
    int fanIn = 0;                  // 19 (11)
    int fanOut = 0;                 // 20 (12)
    int metric30 = 0;               // 21 (30)
    int spare21 = 0;                // 22: no code fills it
    int pathCount = 0;              // 23 (21)
    float avgPathSpan = 0;          // 24 (22)
    float avgPathDensity = 0;       // 25 (23)
    int nodeCount = 0;              // 26 (24)
    int basicBlockCount = 0;        // 27 (25)
    float avgBlockLength = 0;       // 28 (26)
    int essentialComplexity = 0;    // 29 (19)
    int knotCount = 0;              // 30 (18)
    int essentialKnotCount = 0;     // 31 (20)
    int metric35 = 0;               // 32 (35)
    int metric33 = 0;               // 33 (33)
    int metric32 = 0;               // 34 (32)
    int metric34 = 0;               // 35 (34)

    bool operator==(const FunMetRecord&) const = default;
};

// One node of a function's flow graph as read back from .flo: its successors in file
// order, with the link code of each edge at the same index.
struct FlowNodeEdges {
    int fromLine = 0;              // 1
    std::vector<int> toLines{};    // 2
    std::vector<int> toCodes{};    // 3

    bool operator==(const FlowNodeEdges&) const = default;
};

struct ResultTables {
    std::multimap<int, ViolationEntry> scopedViolations{};  // .vio: 001 and line-0 records inside a function
    std::multimap<int, ViolationEntry> fileViolations{};    // .vio: every other record
    std::map<int, FunMetRecord> funMetMap{};       // _fun.met, by function id
    std::map<int, std::map<int, FlowNodeEdges>> floMap{};  // .flo: function -> from line -> edges
    std::map<int, int> funNodeMap{};               // fun_node.dat: path number -> node count
};

namespace model {

template <>
struct RecordFields<FunMetRecord> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(FunMetRecord, id),
        KELVO_FIELD(FunMetRecord, cyclomatic),
        KELVO_FIELD(FunMetRecord, maxLoopNesting),
        KELVO_FIELD(FunMetRecord, loopCount),
        KELVO_FIELD(FunMetRecord, totalLines),
        KELVO_FIELD(FunMetRecord, execLines),
        KELVO_FIELD(FunMetRecord, metric29),
        KELVO_FIELD(FunMetRecord, blankLines),
        KELVO_FIELD(FunMetRecord, entryCount),
        KELVO_FIELD(FunMetRecord, exitCount),
        KELVO_FIELD(FunMetRecord, commentLines),
        KELVO_FIELD(FunMetRecord, headerCommentLines),
        KELVO_FIELD(FunMetRecord, metric27),
        KELVO_FIELD(FunMetRecord, effectiveCommentLines),
        KELVO_FIELD(FunMetRecord, emptyCommentLines),
        KELVO_FIELD(FunMetRecord, innerCommentLines),
        KELVO_FIELD(FunMetRecord, metric28),
        KELVO_FIELD(FunMetRecord, globalVarUses),
        KELVO_FIELD(FunMetRecord, fanIn),
        KELVO_FIELD(FunMetRecord, fanOut),
        KELVO_FIELD(FunMetRecord, metric30),
        KELVO_FIELD(FunMetRecord, spare21),
        KELVO_FIELD(FunMetRecord, pathCount),
        KELVO_FIELD(FunMetRecord, avgPathSpan),
        KELVO_FIELD(FunMetRecord, avgPathDensity),
        KELVO_FIELD(FunMetRecord, nodeCount),
        KELVO_FIELD(FunMetRecord, basicBlockCount),
        KELVO_FIELD(FunMetRecord, avgBlockLength),
        KELVO_FIELD(FunMetRecord, essentialComplexity),
        KELVO_FIELD(FunMetRecord, knotCount),
        KELVO_FIELD(FunMetRecord, essentialKnotCount),
        KELVO_FIELD(FunMetRecord, metric35),
        KELVO_FIELD(FunMetRecord, metric33),
        KELVO_FIELD(FunMetRecord, metric32),
        KELVO_FIELD(FunMetRecord, metric34)};
};

template <>
struct RecordFields<FlowNodeEdges> {
    static constexpr std::tuple kFields{KELVO_FIELD(FlowNodeEdges, fromLine), KELVO_FIELD(FlowNodeEdges, toLines),
                                        KELVO_FIELD(FlowNodeEdges, toCodes)};
};

}  // namespace model
