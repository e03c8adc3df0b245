#pragma once
// Shared by the rule engine's table tests: an engine filled with hand-made inputs, and the
// (line, rule, message) summary its findings are compared by.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/rules/rule_engine.h"

namespace rules_testing {

// (formatted line, rule id, message) of each finding, in order.
using Finding = std::tuple<int, int, std::string>;

inline std::vector<Finding> Summary(const app::rules::Findings& found) {
    std::vector<Finding> summary;
    for (const ViolationEntry& entry : found) summary.emplace_back(entry.line, entry.ruleId, entry.message);
    return summary;
}

inline app::rules::CRuleEngine Engine(app::rules::RuleEngineInputs inputs) {
    app::rules::CRuleEngine engine;
    engine.Fill(std::move(inputs));
    return engine;
}

}  // namespace rules_testing
