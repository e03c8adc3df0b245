// C's reading of a numeric literal: "0x" makes a, b, c, d, e and f digits; a '.', or an
// exponent (e after decimal digits, p after hexadecimal ones) makes it floating; what
// follows is the suffix (u, l, ll and f in any case, or anything else written there).
#include "parser/checker/expr/numeric_literal.h"

#include "parser/checker/core/checker_helpers.h"

namespace {

using namespace checker_helpers;

bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Passes the digits of the given class, a digit separator (C++14 "1'000") and '.', which
// makes the literal floating.
std::size_t PassDigits(const std::string& text, std::size_t i, bool hex, bool& floating) {
    while (i < text.size()) {
        const char c = text[i];
        if (c == '.') {
            floating = true;
        } else if (!(hex ? IsHexDigit(c) : IsDecimalDigit(c)) && !(c == '\'' && i > 0)) {
            break;
        }
        ++i;
    }
    return i;
}

// An exponent marker followed by an optional sign and at least one decimal digit.
std::size_t PassExponent(const std::string& text, std::size_t i, char marker, bool& floating) {
    if (i >= text.size() || LowerAscii(text[i]) != marker) return i;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j >= text.size() || !IsDecimalDigit(text[j])) return i;
    while (j < text.size() && IsDecimalDigit(text[j])) ++j;
    floating = true;
    return j;
}

}  // namespace

NumericLiteralParts SplitNumericLiteral(const std::string& text) {
    NumericLiteralParts parts;
    std::size_t i = 0;
    const bool prefixed = text.size() >= 2 && text[0] == '0';
    if (prefixed && LowerAscii(text[1]) == 'x') {
        parts.hexadecimal = true;
        i = PassDigits(text, 2, true, parts.floating);
        i = PassExponent(text, i, 'p', parts.floating);
    } else if (prefixed && LowerAscii(text[1]) == 'b' && text.size() > 2 && (text[2] == '0' || text[2] == '1')) {
        i = 2;
        while (i < text.size() && (text[i] == '0' || text[i] == '1' || text[i] == '\'')) ++i;
    } else {
        i = PassDigits(text, 0, false, parts.floating);
        i = PassExponent(text, i, 'e', parts.floating);
    }
    parts.suffix = text.substr(i);
    return parts;
}

std::string NumericLiteralClass(const std::string& text) {
    const NumericLiteralParts parts = SplitNumericLiteral(text);
    bool unsignedSuffix = false;
    bool longSuffix = false;
    bool floatSuffix = false;
    for (char c : parts.suffix) {
        const char lower = LowerAscii(c);
        unsignedSuffix = unsignedSuffix || lower == 'u';
        longSuffix = longSuffix || lower == 'l';
        floatSuffix = floatSuffix || lower == 'f';
    }
    if (parts.floating || (floatSuffix && !parts.hexadecimal)) return floatSuffix ? "float_c" : "double_c";
    if (unsignedSuffix && longSuffix) return "int_ul";
    if (unsignedSuffix) return "int_u";
    if (longSuffix) return "int_l";
    return "int_n";
}
