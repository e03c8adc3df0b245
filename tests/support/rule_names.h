#pragma once
// Tests name the rules they look for by the registry's constants (rules::kEndlessLoop); a
// failing expectation prints such a rule as its number and name.
#include <ostream>

#include "model/rules/rule_registry.h"

namespace rules {

inline std::ostream& operator<<(std::ostream& out, RuleId rule) {
    return out << rule.Number() << ' ' << InfoOf(rule).name;
}

}  // namespace rules
