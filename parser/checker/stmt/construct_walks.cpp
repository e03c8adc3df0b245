// The code-after-jump check comes with the expression checks' jump analysis; until then the
// statements after a jump are left to the enclosing block.
#include "parser/checker/rule_checker.h"

TokenRange CRuleChecker::CheckCodeAfterJump(TokenRange token, iterator /*end*/, int /*line*/, int /*jumpCode*/) {
    return token;
}
