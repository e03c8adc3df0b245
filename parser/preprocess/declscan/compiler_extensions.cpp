#include "parser/preprocess/declscan/compiler_extensions.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/stream/char_class.h"

namespace {

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (word == w) return true;
    }
    return false;
}

// Position after a comment or literal that starts at i, or i itself when none starts there.
std::size_t SkipCommentOrLiteral(const std::string& text, std::size_t i) {
    const std::size_t n = text.size();
    if (text[i] == '/' && i + 1 < n && text[i + 1] == '/') {
        std::size_t end = text.find('\n', i);
        return end == std::string::npos ? n : end;
    }
    if (text[i] == '/' && i + 1 < n && text[i + 1] == '*') {
        std::size_t end = text.find("*/", i + 2);
        return end == std::string::npos ? n : end + 2;
    }
    if (text[i] == '"' || text[i] == '\'') {
        const char quote = text[i];
        std::size_t k = i + 1;
        while (k < n && text[k] != quote && text[k] != '\n') {
            k += (text[k] == '\\' && k + 1 < n) ? 2 : 1;
        }
        return k < n && text[k] == quote ? k + 1 : k;
    }
    return i;
}

std::size_t SkipBlanks(const std::string& text, std::size_t i) {
    while (i < text.size() && (char_class::IsBlank(text[i]) || text[i] == '\n')) ++i;
    return i;
}

std::size_t WordEnd(const std::string& text, std::size_t i) {
    while (i < text.size() && char_class::IsIdentPart(text[i])) ++i;
    return i;
}

// The position after the closer that balances the opener at open, comments and literals
// passed over; nullopt when it never closes.
std::optional<std::size_t> BalancedEnd(const std::string& text, std::size_t open, char opener, char closer) {
    int depth = 0;
    std::size_t i = open;
    while (i < text.size()) {
        std::size_t skipped = SkipCommentOrLiteral(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (text[i] == opener) ++depth;
        if (text[i] == closer && --depth == 0) return i + 1;
        ++i;
    }
    return std::nullopt;
}

// The position after the ')' that closes the '(' at open; nullopt when it never closes.
std::optional<std::size_t> GroupEnd(const std::string& text, std::size_t open) {
    return BalancedEnd(text, open, '(', ')');
}

void Blank(std::string& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] != '\n') text[i] = ' ';
    }
}

// The position after the "]]" that closes the attribute list "[[" at open; nullopt when it
// never closes.
std::optional<std::size_t> AttributeEnd(const std::string& text, std::size_t open) {
    return BalancedEnd(text, open, '[', ']');
}

// The end of the extension that starts with the word at [start, wordEnd), or nullopt when
// the word is no extension or its group does not close.
std::optional<std::size_t> ExtensionEnd(const std::string& text, std::size_t start, std::size_t wordEnd) {
    const std::string_view word(text.data() + start, wordEnd - start);
    if (IsOneOf(word, {"__extension__", "__restrict", "__restrict__"})) return wordEnd;
    const bool isAsm = IsOneOf(word, {"__asm__", "__asm"});
    if (!isAsm && !IsOneOf(word, {"__attribute__", "__attribute", "alignas", "_Alignas"})) return std::nullopt;
    std::size_t k = SkipBlanks(text, wordEnd);
    while (isAsm && k < text.size() && char_class::IsIdentStart(text[k])) {
        std::size_t qualifierEnd = WordEnd(text, k);
        std::string_view qualifier(text.data() + k, qualifierEnd - k);
        if (!IsOneOf(qualifier, {"volatile", "__volatile__", "__volatile", "goto", "inline", "__inline"})) break;
        k = SkipBlanks(text, qualifierEnd);
    }
    if (k >= text.size() || text[k] != '(') return std::nullopt;
    return GroupEnd(text, k);
}

}  // namespace

void BlankCompilerExtensions(std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t skipped = SkipCommentOrLiteral(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (text[i] == '[' && i + 1 < text.size() && text[i + 1] == '[') {
            // An attribute list, [[nodiscard]] or [[deprecated("...")]]: "[[" opens nothing else.
            if (std::optional<std::size_t> end = AttributeEnd(text, i)) {
                Blank(text, i, *end);
                i = *end;
                continue;
            }
        }
        if (!char_class::IsIdentStart(text[i])) {
            // A number's letters (1e5, 0x1F) never start a word.
            i = char_class::IsDigit(text[i]) ? WordEnd(text, i) : i + 1;
            continue;
        }
        std::size_t wordEnd = WordEnd(text, i);
        if (std::optional<std::size_t> end = ExtensionEnd(text, i, wordEnd)) {
            Blank(text, i, *end);
            i = *end;
        } else {
            i = wordEnd;
        }
    }
}
