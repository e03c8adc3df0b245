#pragma once

// Small character-level helpers shared by the sources of the type module.

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/stream/char_class.h"

namespace type_text {

// White space, line feeds included; a byte above 127 is never white space.
inline bool IsSpace(char c) { return char_class::IsBlank(c) || c == '\n'; }

inline bool IsDigit(char c) { return char_class::IsDigit(c); }

// 'A' to 'Z' and 'a' to 'z' only.
inline bool IsLetter(char c) { return char_class::Has(c, char_class::kLetter); }

// Removes the white space, line feeds included, at the right end.
inline std::string TrimRight(std::string text) {
    size_t n = text.size();
    while (n > 0 && IsSpace(text[n - 1])) --n;
    text.resize(n);
    return text;
}

inline bool IsOneOf(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return text == w; });
}

inline bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Position of the first c when it stands after the first character; npos otherwise
// (a mark in the first position belongs to the text, not to a declarator).
inline size_t FindAfterFirst(const std::string& text, char c) {
    size_t pos = text.find(c);
    return pos == 0 ? std::string::npos : pos;
}

// The position of the first c, -1 when there is none (for the position sums that
// decide pointer and array texts).
inline long PositionOr(const std::string& text, char c) {
    size_t pos = text.find(c);
    return pos == std::string::npos ? -1 : static_cast<long>(pos);
}

}  // namespace type_text
