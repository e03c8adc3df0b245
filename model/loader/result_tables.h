#pragma once
// The result files that other stages write for one source file, as the loader keeps
// them: the violations of .vio, the per-function metrics of _fun.met (metrikon) and the
// flow-graph edges of .flo (pathwork).
#include <map>
#include <vector>

#include "model/records/fun_met_record.h"
#include "model/records/records.h"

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
struct RecordFields<FlowNodeEdges> {
    static constexpr std::tuple kFields{KELVO_FIELD(FlowNodeEdges, fromLine), KELVO_FIELD(FlowNodeEdges, toLines),
                                        KELVO_FIELD(FlowNodeEdges, toCodes)};
};

}  // namespace model
