#pragma once
// One rule violation, as every stage records it and the violation file carries it.
// A new record holds 0 and empty everywhere.
#include <string>

#include "model/records/field_table.h"

struct ViolationEntry {
    int line = 0;             // 1: formatted line (0 for violations of the first stage)
    int ruleId = 0;           // 2
    int kind = 0;             // 3: ViolationKind: 12, 22, 25, 36, 102 kept, others stored as 39
    int scopeId = 0;          // 4: owning function or class for kind 102, else -1
    int sourceLine = 0;       // 5: line in fileName (-1: not computed)
    int reserved = 0;         // 6: always 0
    std::string message{};    // 7
    std::string fileName{};   // 8: the file that holds sourceLine
    std::string extraText{};  // 9: always empty

    bool operator==(const ViolationEntry&) const = default;
};

namespace model {

template <>
struct RecordFields<ViolationEntry> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(ViolationEntry, line),       KELVO_FIELD(ViolationEntry, ruleId),
        KELVO_FIELD(ViolationEntry, kind),       KELVO_FIELD(ViolationEntry, scopeId),
        KELVO_FIELD(ViolationEntry, sourceLine), KELVO_FIELD(ViolationEntry, reserved),
        KELVO_FIELD(ViolationEntry, message),    KELVO_FIELD(ViolationEntry, fileName),
        KELVO_FIELD(ViolationEntry, extraText)};
};

}  // namespace model
