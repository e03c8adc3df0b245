#pragma once
// DESIGN model/rules/: the rule registry (this header, with its rows in rule_table.inc:
// every rule id, the languages whose files can record it, the stages that record it and the
// part of the system that checks it), the violation log that collects, dedupes and normalises
// violations for every stage (violation_log.h) and the spacing findings of the expression
// parser as rules (spacing_rules.h). A rule's check is in the stage that records it (the
// checker's handlers under parser/checker/decl|expr|stmt); its wording, severity and
// selection are in the catalogues data/c_cpp_rules.xml and data/java_rules.xml, read by
// app/rules.
//
// The rule registry: every rule id that the system can record, named once. The rows are in
// rule_table.inc; this header turns each row into an entry of kRuleTable and into a
// constant rules::k<name> of type RuleId.
//
// Recorders take a RuleId, never a bare number. Its constructor runs at compile time and
// looks the number up in the table, so a number that is not a registered rule does not
// compile; call sites name the rule (rules::kLineTooLong), so the number is written only
// in the table.
//
// Within one language an id means one rule. Java numbers some of its own rules with ids
// that C and C++ use for others (1001, 1130, 1142, ...): such an id has two rows, the C and
// C++ row first, and the languages of the two rows do not overlap.
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace rules {

// The languages whose files can record a rule; RuleInfo::languages is a set of these.
enum Language : unsigned {
    kC = 1u << 0,
    kCpp = 1u << 1,
    kJava = 1u << 2,
};
inline constexpr unsigned kCAndCpp = kC | kCpp;
inline constexpr unsigned kEveryLanguage = kC | kCpp | kJava;

// The stages that record a rule; RuleInfo::stages is a set of these flags. The header
// preprocessor of included files records no rules.
enum StageFlag : unsigned {
    kByFirstStage = 1u << 0,     // the first stage's preprocessor (CFirstStageParser)
    kByReformatter = 1u << 1,    // the reformatter (CSrcReformer)
    kByChecker = 1u << 2,        // the rule checker (CRuleChecker)
    kByFunctionRules = 1u << 3,  // the rule engine's function rules
    kByFileRules = 1u << 4,      // the rule engine's file rules
    kByClassRules = 1u << 5,     // the rule engine's class rules
    kByProjectChecks = 1u << 6,  // the project checks of a folder run
};
inline constexpr unsigned kEveryStage = kByFirstStage | kByReformatter | kByChecker | kByFunctionRules |
                                        kByFileRules | kByClassRules | kByProjectChecks;

// One rule of the registry.
struct RuleInfo {
    int id = 0;
    std::string_view name;   // what the rule finds, as in the constant rules::k<name>
    unsigned languages = 0;  // Language values of the files that can record it
    unsigned stages = 0;     // StageFlag values of the stages that record it
    std::string_view origin;  // the part of the system that checks it (origins::k...)
};

// The parts of the system that check rules; a catalogue's `source` names one after "kelvo ".
namespace origins {
inline constexpr std::string_view kPreprocessor = "预处理检查";    // the preprocessors' checks
inline constexpr std::string_view kReformatter = "源码规整检查";   // the reformatter's checks
inline constexpr std::string_view kDeclarations = "声明检查";      // the checker: declarations
inline constexpr std::string_view kExpressions = "表达式检查";     // the checker: expressions
inline constexpr std::string_view kStatements = "语句检查";        // the checker: statements, classes
inline constexpr std::string_view kProjectChecks = "工程检查";     // the project checks of a folder
inline constexpr std::string_view kModelRules = "模型规则检查";    // the rule engine on the model
inline constexpr std::string_view kAll[] = {kPreprocessor, kReformatter, kDeclarations, kExpressions,
                                            kStatements, kProjectChecks, kModelRules};
}  // namespace origins

namespace detail {

inline constexpr RuleInfo kRows[] = {
#define KELVO_RULE(id, name, languages, stages, origin) RuleInfo{id, #name, languages, stages, origin},
#include "model/rules/rule_table.inc"
#undef KELVO_RULE
};

// Ascending by id; rows that share an id are for disjoint languages; every row names at
// least one language and one stage, and no flag outside the known ones.
constexpr bool WellFormed() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const RuleInfo& row = kRows[i];
        if (row.languages == 0 || (row.languages & ~kEveryLanguage) != 0) return false;
        if (row.stages == 0 || (row.stages & ~kEveryStage) != 0) return false;
        for (std::size_t j = i + 1; j < std::size(kRows) && kRows[j].id <= row.id; ++j) {
            if (kRows[j].id < row.id || (kRows[j].languages & row.languages) != 0) return false;
        }
        if (i > 0 && kRows[i - 1].id > row.id) return false;
    }
    return true;
}

static_assert(WellFormed(),
              "rule_table.inc must list the ids in ascending order, a second row of an id only for other "
              "languages, and every row with its languages and stages");

}  // namespace detail

// Every rule of the registry, ascending by id.
inline constexpr std::span<const RuleInfo> kRuleTable{detail::kRows};

namespace detail {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The position of the first row of a rule id in kRuleTable; kNotFound when the id is not
// registered.
constexpr std::size_t PositionOf(int id) {
    std::size_t low = 0;
    std::size_t high = kRuleTable.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (kRuleTable[middle].id < id) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < kRuleTable.size() && kRuleTable[low].id == id ? low : kNotFound;
}

}  // namespace detail

// True when the id has a row in the registry.
constexpr bool IsRegistered(int id) { return detail::PositionOf(id) != detail::kNotFound; }

// The registry's first row of a rule id; null when the id is not registered.
constexpr const RuleInfo* FindRule(int id) {
    const std::size_t position = detail::PositionOf(id);
    return position == detail::kNotFound ? nullptr : &kRuleTable[position];
}

// The row of a rule id that files of the language can record; null when there is none.
constexpr const RuleInfo* FindRule(int id, Language language) {
    std::size_t position = detail::PositionOf(id);
    if (position == detail::kNotFound) return nullptr;
    for (; position < kRuleTable.size() && kRuleTable[position].id == id; ++position) {
        if ((kRuleTable[position].languages & language) != 0) return &kRuleTable[position];
    }
    return nullptr;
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

// The constants by which the code names the rules: rules::kLineTooLong and so on. The two
// rows of one id give two constants of the same number (kVariableNamedLikeMemberFunction and
// kJavaNoDefaultConstructor are both 1001).
#define KELVO_RULE(id, name, languages, stages, origin) inline constexpr RuleId k##name{id};
#include "model/rules/rule_table.inc"
#undef KELVO_RULE

// The registry's first row of a rule: the only one, unless Java gives the id a rule of its own.
constexpr const RuleInfo& InfoOf(RuleId rule) { return kRuleTable[detail::PositionOf(rule.Number())]; }

// True when the stage is one of those that record the rule (in any of its rows).
constexpr bool IsRecordedBy(RuleId rule, StageFlag stage) {
    for (std::size_t position = detail::PositionOf(rule.Number());
         position < kRuleTable.size() && kRuleTable[position].id == rule.Number(); ++position) {
        if ((kRuleTable[position].stages & stage) != 0) return true;
    }
    return false;
}

}  // namespace rules
