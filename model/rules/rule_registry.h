#pragma once
// DESIGN model/rules/: the rule registry (this header, with its rows in rule_table.inc:
// every rule id and the stage that records it), the violation log that collects, dedupes
// and normalises violations for every stage (violation_log.h) and the spacing findings of
// the expression parser as rules (spacing_rules.h). A rule's check is in the stage that records it (the checker's
// handlers under parser/checker/decl|expr|stmt).
//
// The rule registry: every rule id that a stage of the parser can record, named once, with
// the stages that record it. The rows are in rule_table.inc; this header turns each row
// into an entry of kRuleTable and into a constant rules::k<name> of type RuleId.
//
// Recorders take a RuleId, never a bare number. Its constructor runs at compile time and
// looks the number up in the table, so a number that is not a registered rule does not
// compile; call sites name the rule (rules::kLineTooLong), so the number is written only
// in the table.
//
// A rule's entry is a struct so that what later users need to know of a rule (the
// languages it applies to, where the catalogue describes it) can join it as fields and
// as columns of rule_table.inc.
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace rules {

// The stages that record a rule; RuleInfo::stages is a set of these flags. The header
// preprocessor of included files records no rules.
enum StageFlag : unsigned {
    kByFirstStage = 1u << 0,   // the first stage's preprocessor (CFirstStageParser)
    kByReformatter = 1u << 1,  // the reformatter (CSrcReformer)
    kByChecker = 1u << 2,      // the rule checker (CRuleChecker)
};

// One rule of the registry.
struct RuleInfo {
    int id = 0;
    std::string_view name;  // what the rule finds, as in the constant rules::k<name>
    unsigned stages = 0;    // StageFlag values of the stages that record it
};

namespace detail {

inline constexpr RuleInfo kRows[] = {
#define KELVO_RULE(id, name, stages) RuleInfo{id, #name, stages},
#include "model/rules/rule_table.inc"
#undef KELVO_RULE
};

constexpr bool AscendingAndUnique() {
    for (std::size_t i = 1; i < std::size(kRows); ++i) {
        if (kRows[i - 1].id >= kRows[i].id) return false;
    }
    return true;
}

static_assert(AscendingAndUnique(), "rule_table.inc must list each id once, in ascending order");

}  // namespace detail

// Every rule of the registry, ascending by id.
inline constexpr std::span<const RuleInfo> kRuleTable{detail::kRows};

namespace detail {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The position of a rule id in kRuleTable; kNotFound when the id is not registered.
constexpr std::size_t PositionOf(int id) {
    std::size_t low = 0;
    std::size_t high = kRuleTable.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (kRuleTable[middle].id == id) return middle;
        if (kRuleTable[middle].id < id) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return kNotFound;
}

}  // namespace detail

// True when the id has a row in the registry.
constexpr bool IsRegistered(int id) { return detail::PositionOf(id) != detail::kNotFound; }

// The registry's entry for a rule id; null when the id is not registered.
constexpr const RuleInfo* FindRule(int id) {
    const std::size_t position = detail::PositionOf(id);
    return position == detail::kNotFound ? nullptr : &kRuleTable[position];
}

// The registry's entry of the rule called `name` (without the "k"); null when none is.
constexpr const RuleInfo* FindRuleNamed(std::string_view name) {
    for (const RuleInfo& rule : kRuleTable) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

// A registered rule id. Only a constant expression can make one: the constructor is
// consteval and fails the compilation (by reaching the throw) when the number has no row
// in the registry. Copies are made at run time as of any value.
class RuleId {
public:
    explicit consteval RuleId(int id) : number(Registered(id)) {}

    constexpr int Number() const { return number; }
    constexpr bool operator==(const RuleId&) const = default;

private:
    static consteval int Registered(int id) {
        if (!IsRegistered(id)) throw "not a rule id of the registry: add its row to model/rules/rule_table.inc";
        return id;
    }

    int number;
};

// The constants by which the code names the rules: rules::kLineTooLong and so on.
#define KELVO_RULE(id, name, stages) inline constexpr RuleId k##name{id};
#include "model/rules/rule_table.inc"
#undef KELVO_RULE

// The registry's entry of a rule.
constexpr const RuleInfo& InfoOf(RuleId rule) { return kRuleTable[detail::PositionOf(rule.Number())]; }

// True when the stage is one of those that record the rule.
constexpr bool IsRecordedBy(RuleId rule, StageFlag stage) { return (InfoOf(rule).stages & stage) != 0; }

}  // namespace rules
