#pragma once
// The spacing findings that the expression parser collects while it parses
// (CExpBinTreeParser::GetNameSet, sets 0 to 6) as rules. The reformatter and the rule
// checker both record them, each at its own lines, in the order of kSpacingRules.
#include "model/rules/rule_registry.h"

namespace rules {

struct SpacingRule {
    int nameSet;  // the expression parser's name set
    RuleId rule;
};

// The name sets in the order in which they are recorded: set 1 comes last.
inline constexpr SpacingRule kSpacingRules[] = {
    {0, kNoBlankAroundBinaryOperator}, {2, kBlankAroundMemberAccess},  {3, kBlankBeforeSubscript},
    {4, kBlankBeforeCallParenthesis},  {5, kBlankAroundScopeOperator}, {6, kNoBlankAfterComma},
    {1, kBlankAfterUnaryOperator},
};

// Name set 1 (a blank after a unary operator) is not recorded for the expressions whose
// context codes are 1, 2, 3, 4, 14 and 15.
constexpr bool RecordsNameSet(int nameSet, int context) {
    if (nameSet != 1) return true;
    return !(context == 1 || context == 2 || context == 3 || context == 4 || context == 14 || context == 15);
}

}  // namespace rules
