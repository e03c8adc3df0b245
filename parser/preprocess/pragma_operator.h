#pragma once
// The pragma operators of a line after macro expansion: `_Pragma("…")` (C99, C++11) and
// Microsoft's `__pragma(…)`. A macro can produce them (a library's "ignore this warning"
// pair around a statement), but they are directives to the compiler, not code: left in the
// text they stand where the grammar has no place for them.
#include <string>

namespace preprocess {

// True when the line holds a word that may start a pragma operator (a cheap test first).
bool MayHoldPragmaOperator(const std::string& line);

// The line with every pragma operator and its bracket group taken out (an operator starts
// a word, so what stood before it never joins what follows). Words inside string and
// character literals, and an operator without a closed bracket group, stay as they stand.
std::string WithoutPragmaOperators(const std::string& line);

}  // namespace preprocess
