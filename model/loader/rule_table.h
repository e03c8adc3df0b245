#pragma once
// One row of a rule table of the program folder (crule.rul for C and C++, java_rule.rul
// for Java). Columns, counted from 0 in bytes: 0-4 the row number (the key), 5-9 the rule
// id, 10-14 the category, 15-19 the severity, 20-21 the selected flag, 22 a blank, 23-72
// the rule's short wording, from 73 its description. data/README.md describes the files.
#include <string>

#include "model/records/field_table.h"

struct RuleTableEntry {
    int ordinal = 0;          // 1: columns 0-4
    int category = 0;         // 2: columns 10-14
    int severity = 0;         // 3: columns 15-19
    int ruleId = 0;           // 4: columns 5-9
    int selected = 0;         // 5: columns 20-21
    std::string shortText{};  // 6: columns 23-72
    std::string restText{};   // 7: from column 73
    std::string spareText{};  // 8: not in the file

    bool operator==(const RuleTableEntry&) const = default;
};

namespace model {

template <>
struct RecordFields<RuleTableEntry> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(RuleTableEntry, ordinal),   KELVO_FIELD(RuleTableEntry, category),
        KELVO_FIELD(RuleTableEntry, severity),  KELVO_FIELD(RuleTableEntry, ruleId),
        KELVO_FIELD(RuleTableEntry, selected),  KELVO_FIELD(RuleTableEntry, shortText),
        KELVO_FIELD(RuleTableEntry, restText),  KELVO_FIELD(RuleTableEntry, spareText)};
};

}  // namespace model
