// The scope the walk stands in.
#include "parser/checker/rule_checker.h"

ScopeRecord CRuleChecker::CurrentScopeRecord() const { return scopeStack.empty() ? ScopeRecord{} : scopeStack.back(); }
