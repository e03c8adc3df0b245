// Template declarations at the level of external declarations: passed whole. Classes and
// namespaces are walked in class_bodies.cpp and namespaces.cpp.
#include "parser/checker/rule_checker.h"

TokenRange CRuleChecker::CheckTemplateDecl(TokenRange token, iterator end) { return SkipStatement(token, end); }
