// The type compatibility check of an operand that a statement check hands over; it passes
// the operand as it is until the type rules arrive. Expressions themselves are checked
// under parser/checker/expr/.
#include "parser/checker/rule_checker.h"

void CRuleChecker::CheckTypeCompat(const std::string& /*text*/, int /*flag*/) {}
