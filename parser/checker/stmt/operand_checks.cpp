// The expression rules on an operand that a statement check hands over. The rules
// themselves come with the expression checks; until then an operand is passed as it is.
#include "parser/checker/rule_checker.h"

std::string CRuleChecker::CheckExpression(nodNew* /*node*/, nodNew* /*root*/, int /*flag1*/, int /*flag2*/) {
    return std::string();
}

void CRuleChecker::CheckTypeCompat(const std::string& /*text*/, int /*flag*/) {}
