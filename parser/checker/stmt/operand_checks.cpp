// The check of an operand that a statement or declaration check hands over after walking
// its expression: the variable the last operand record names is read, with the read rules
// that go with it (a file-level variable in a function, a floating or non-local variable in
// a loop condition, ...). The caller removes the record afterwards where it must.
#include "parser/checker/rule_checker.h"

void CRuleChecker::CheckTypeCompat(const std::string& text, int flag) { RecordVarRead(text, flag); }
