// The scope the walk stands in.
#include "parser/checker/rule_checker.h"

ScopeRecord CRuleChecker::CurrentScopeRecord() const { return scopes.records.empty() ? ScopeRecord{} : scopes.records.back(); }
