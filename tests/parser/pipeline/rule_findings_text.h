#pragma once
// A run's findings of some rules as "rule:text", in the order recorded: the form in which
// the pipeline's case tables state what a source must draw.
#include <initializer_list>
#include <string>
#include <vector>

#include "model/records/violations.h"
#include "support/rule_names.h"

namespace pipeline_test {

inline std::vector<std::string> FindingsOf(const std::vector<ViolationEntry>& all,
                                           std::initializer_list<rules::RuleId> wanted) {
    std::vector<std::string> out;
    for (const ViolationEntry& v : all) {
        for (rules::RuleId rule : wanted) {
            if (v.ruleId == rule.Number()) out.push_back(std::to_string(v.ruleId) + ":" + v.message);
        }
    }
    return out;
}

}  // namespace pipeline_test
