#pragma once
// Texts the statement tests build their expectations from: a function around a few
// statements, and the text the expression checks give back for an expression (the text
// that conditions and clauses carry in rules and records).
#include <string>

#include "parser/checker/rule_checker.h"

namespace checker_test {

// Line 1 the head, line 2 the '{', the statements from line 3.
inline std::string FunctionBody(const std::string& statements) { return "void f ( )\n{\n" + statements + "}\n"; }

inline std::string CheckedText(const std::string& expression) {
    BrenStream stream{expression};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    TokenRange first = checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
    CExpBinTreeParser parser(first, BrenStream::iterator(), 1);
    parser.SetMode(37);
    parser.Parse();
    return checker.Expressions().CheckExpression(parser.GetRoot(), parser.GetRoot(), 0, 0);
}

}  // namespace checker_test
