// Spelling rules of literals: wide literals, octal and hexadecimal spellings, characters
// outside the configured name sets, octal escapes at the start of a character literal and
// lower-case suffixes that read like digits (the suffix read as C reads the literal).
#include <cstdio>

#include "parser/checker/expr/numeric_literal.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_helpers;

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

bool HasCharFrom(const std::string& text, std::size_t from, bool (*test)(char)) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (test(text[i])) return true;
    }
    return false;
}

}  // namespace

void ExpressionChecker::CheckLiteralSpelling(const std::string& text, int scopeKind, int literalKind) {
    const std::size_t n = text.size();
    if (n == 0) return;
    const bool wide = n >= 2 && text[0] == 'L' && (text[1] == '\'' || text[1] == '"');
    if (wide) {
        AddViolation(currentLine, rules::kWideCharacterLiteral, ViolationKindOf(scopeKind), text, -1);
    } else if (n >= 2 && text[0] == '0') {
        if (IsDecimalDigit(text[1])) {
            AddViolation(currentLine, rules::kOctalLiteral, ViolationKindOf(scopeKind), text, -1);
        } else if (text[1] == 'x' || text[1] == 'X') {
            // The 'x' itself counts: every "0x" spelling has a lower-case letter, every
            // "0X" spelling an upper-case one.
            if (HasCharFrom(text, 1, IsUpperLetter)) {
                AddViolation(currentLine, rules::kUpperCaseHexLiteral, ViolationKindOf(literalKind), text, -1);
            }
            if (HasCharFrom(text, 1, IsLowerLetter)) {
                AddViolation(currentLine, rules::kLowerCaseHexLiteral, ViolationKindOf(literalKind), text, -1);
            }
        }
    }
    if (text[0] == '\'' || text[0] == '"') {
        const int position = FindBadNameChar(text);
        if (position > 0) {
            char where[64];
            std::snprintf(where, sizeof where, "第%d个字符", position);
            AddViolation(currentLine, rules::kCharacterOutsideCharacterSet, ViolationKindOf(literalKind),
                         text + "中的" + where, -1);
        }
        if (n > 3 && text[1] == '\\' && text[2] == '0' && IsDecimalDigit(text[3])) {
            AddViolation(currentLine, rules::kOctalEscape, ViolationKindOf(literalKind), text, -1);
        }
    }
    if (IsDecimalDigit(text[0])) {
        // Only a suffix can end in a lower-case letter that reads like a digit: the
        // hexadecimal digits d, e and f and an exponent are part of the number.
        const std::string suffix = SplitNumericLiteral(text).suffix;
        const char last = suffix.empty() ? '\0' : suffix.back();
        if (last == 'u' || last == 'l' || last == 'd' || last == 's' || last == 'i') {
            AddViolation(currentLine, rules::kLowerCaseNumericSuffix, ViolationKindOf(literalKind), text, -1);
        }
    }
}
