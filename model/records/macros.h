#pragma once
// One macro of the macro table (a multimap from macro name to MacroData), shared by the
// first stage, the header preprocessor, the header library and the rule checker.
// A new record holds 0 and empty everywhere.
#include <string>
#include <vector>

#include "model/records/field_table.h"

struct MacroData {
    int seq = 0;                        // 1: entries in the table when it was defined, + 1
    std::string name{};                 // 2
    std::string signature{};            // 3: "MAX(a,b)" for a function-like macro, else the name
    std::string text{};                 // 4: replacement text ("quillmar" for none)
    std::vector<std::string> params{};  // 5: parameter names in order
    int isFunctionLike = 0;             // 6: 1 when '(' follows the name directly
    int line = 0;                       // 7: line of the #define in its own file
    int includeDepth = 0;               // 8: include-stack depth (0 in the main file)
    std::string file{};                 // 9: path of the defining file

    bool operator==(const MacroData&) const = default;
};

namespace model {

template <>
struct RecordFields<MacroData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(MacroData, seq),          KELVO_FIELD(MacroData, name),
        KELVO_FIELD(MacroData, signature),    KELVO_FIELD(MacroData, text),
        KELVO_FIELD(MacroData, params),       KELVO_FIELD(MacroData, isFunctionLike),
        KELVO_FIELD(MacroData, line),         KELVO_FIELD(MacroData, includeDepth),
        KELVO_FIELD(MacroData, file)};
};

}  // namespace model
