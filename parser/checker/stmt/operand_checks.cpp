// The check of an operand that a statement or declaration check hands over after walking
// its expression: the variable the last operand record names is read, with the read rules
// that go with it (a file-level variable in a function, a floating or non-local variable in
// a loop condition, ...). The caller removes the record afterwards where it must.
#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/expr/expression_checker.h"

void StatementChecker::CheckTypeCompat(const std::string& text, int flag) { VariableUses().RecordVarRead(text, flag); }
