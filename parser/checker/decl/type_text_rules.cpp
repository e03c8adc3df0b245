/*
 * Tests type texts by whole words or by counting marks anywhere in the text, template arguments
 * included.
 */
#include "parser/checker/decl/type_text_rules.h"

#include <algorithm>

#include "core/types/type_info.h"

namespace type_text_rules {

bool IsPlainChar(CTypeInfo& types, const std::string& type) {
    return types.HasToken(type, "char") && !types.HasToken(type, "signed") && !types.HasToken(type, "unsigned");
}

// An rvalue reference counts as two marks, so "int*&&" has three and passes the limit.
bool HasTooManyIndirections(const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return c == '*' || c == '&'; }) > 2;
}

bool HasTwoOrMoreStars(const std::string& text) { return std::count(text.begin(), text.end(), '*') >= 2; }

}  // namespace type_text_rules
