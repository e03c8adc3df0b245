#pragma once
// The tests of the rules on a type or declarator text that the checks of return types,
// function declarators and variables share; each caller records the rule at its own line,
// kind and text.
#include <string>

class CTypeInfo;

namespace type_text_rules {

// Rule kPlainChar: the word "char" without "signed" or "unsigned" (whole words).
bool IsPlainChar(CTypeInfo& types, const std::string& type);
// Rule kTooManyIndirections: more than two '*' and '&' marks.
bool HasTooManyIndirections(const std::string& text);
// Rule kDoublePointer: two '*' or more.
bool HasTwoOrMoreStars(const std::string& text);

}  // namespace type_text_rules
