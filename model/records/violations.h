#pragma once
// One rule violation, as every stage records it and the violation file carries it.
// A new record holds 0 and empty everywhere.
#include <string>

#include "model/records/field_table.h"

// What owns a violation: the kind of scope the finding was made in. The codes are those of
// the scope kinds; a scope kind that is none of these (a function body, a parameter list,
// a block, ...) is stored as kOrdinary.
enum class ViolationKind : int {
    kClass = 12,
    kStruct = 22,
    kUnion = 25,
    kFile = 36,        // file level: the second violation map (.vio records 002 and 003)
    kOrdinary = 39,    // inside a function, and every code not kept
    kNamespace = 102,  // the scope number names the owning namespace, class or function
};

// The stored kind of a scope kind or kind code: 12, 22, 25, 36 and 102 are kept, every
// other code becomes 39.
constexpr ViolationKind ViolationKindOf(int code) {
    switch (code) {
        case 12:
        case 22:
        case 25:
        case 36:
        case 102:
            return static_cast<ViolationKind>(code);
        default:
            return ViolationKind::kOrdinary;
    }
}

// The code of a kind, as the record stores it.
constexpr int KindCode(ViolationKind kind) { return static_cast<int>(kind); }

struct ViolationEntry {
    int line = 0;             // 1: formatted line (0 for violations of the first stage)
    int ruleId = 0;           // 2
    int kind = 0;             // 3: KindCode of a ViolationKind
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
