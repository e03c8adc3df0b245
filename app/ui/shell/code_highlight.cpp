/*
 * Splits one source line into coloured spans, without knowledge of other lines except whether a
 * block comment is still open. The caller passes that flag in and receives the new one with the
 * spans, so lines have to be processed in order, each fed the flag of the line before. Scanning
 * moves a single position, at, from left to right; a scanner serves one line. Text without a span,
 * such as operators and ordinary names, is simply left out of the result.
 */
#include "app/ui/shell/code_highlight.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace ui {
namespace {

// C (C23 included) and C++ (C++20 included) keywords, sorted for a binary search.
constexpr std::u16string_view kKeywords[] = {
    u"_Alignas", u"_Alignof", u"_Atomic", u"_Bool", u"_Complex", u"_Generic", u"_Imaginary", u"_Noreturn",
    u"_Static_assert", u"_Thread_local", u"alignas", u"alignof", u"and", u"and_eq", u"asm", u"auto", u"bitand",
    u"bitor", u"bool", u"break", u"case", u"catch", u"char", u"char16_t", u"char32_t", u"char8_t", u"class",
    u"co_await", u"co_return", u"co_yield", u"compl", u"concept", u"const", u"const_cast", u"consteval",
    u"constexpr", u"constinit", u"continue", u"decltype", u"default", u"delete", u"do", u"double",
    u"dynamic_cast", u"else", u"enum", u"explicit", u"export", u"extern", u"false", u"float", u"for", u"friend",
    u"goto", u"if", u"inline", u"int", u"long", u"mutable", u"namespace", u"new", u"noexcept", u"not",
    u"not_eq", u"nullptr", u"operator", u"or", u"or_eq", u"private", u"protected", u"public", u"register",
    u"reinterpret_cast", u"requires", u"restrict", u"return", u"short", u"signed", u"sizeof", u"static",
    u"static_assert", u"static_cast", u"struct", u"switch", u"template", u"this", u"thread_local", u"throw",
    u"true", u"try", u"typedef", u"typeid", u"typename", u"union", u"unsigned", u"using", u"virtual", u"void", u"volatile", u"wchar_t", u"while",
};

// Only ASCII letters and the underscore start a word; other letters pass through ScanToken one
// code unit at a time and get no span.
bool IsIdentifierStart(char16_t c) { return c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsIdentifierPart(char16_t c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

class LineScanner {
public:
    LineScanner(std::u16string_view line, bool inComment) : line(line), inComment(inComment) {}

    HighlightedLine Scan() {
        if (inComment) EndBlockComment(0);
        const std::size_t first = FirstNonBlank();
        if (!inComment && first < line.size() && line[first] == u'#') ScanDirective(first);
        while (at < line.size() && !inComment) ScanToken();
        return {std::move(spans), inComment};
    }

private:
    void Add(std::size_t start, std::size_t end, HighlightKind kind) {
        // Dropping empty spans lets callers add without checking, for instance when an empty line
        // lies inside a block comment.
        if (end > start) spans.push_back({static_cast<int>(start), static_cast<int>(end - start), kind});
    }
    std::size_t FirstNonBlank() const {
        std::size_t i = at;
        while (i < line.size() && IsBlank(line[i])) ++i;
        return i;
    }
    // substr cuts off at the line's end, so a lone '/' as last character matches neither comment
    // mark. The index must not exceed the line's length, or substr throws.
    bool StartsAt(std::size_t i, std::u16string_view text) const { return line.substr(i, text.size()) == text; }

    // From `start` (inside a block comment) to its end, or to the end of the line.
    void EndBlockComment(std::size_t start) {
        const std::size_t close = line.find(u"*/", std::max(start, at));
        inComment = close == std::u16string_view::npos;
        at = inComment ? line.size() : close + 2;
        Add(start, at, HighlightKind::kComment);
    }
    // A directive line: the directive up to a comment; its comments stay comments.
    void ScanDirective(std::size_t first) {
        std::size_t i = first;
        while (i < line.size() && !StartsAt(i, u"//") && !StartsAt(i, u"/*")) ++i;
        Add(first, i, HighlightKind::kPreprocessor);
        at = i;
    }
    void ScanToken() {
        const char16_t c = line[at];
        // Comment marks are tested before the rest, and each branch moves at forward by at least
        // one, which is what ends the loop in Scan.
        if (StartsAt(at, u"//")) {
            Add(at, line.size(), HighlightKind::kComment);
            at = line.size();
        } else if (StartsAt(at, u"/*")) {
            const std::size_t start = at;
            at += 2;
            EndBlockComment(start);
        } else if (c == u'"' || c == u'\'') {
            ScanQuoted(c);
        } else if (IsDigit(c) || (c == u'.' && at + 1 < line.size() && IsDigit(line[at + 1]))) {
            ScanNumber();
        } else if (IsIdentifierStart(c)) {
            ScanWord();
        } else {
            ++at;
        }
    }
    // A literal to its closing quote (a backslash escapes the next character) or the line end.
    void ScanQuoted(char16_t quote) {
        const std::size_t start = at++;
        while (at < line.size() && line[at] != quote) at += line[at] == u'\\' ? 2 : 1;
        // Steps over the closing quote. The limit is needed because an unclosed literal stops at
        // the line's end, and a backslash as last character has already stepped one past it.
        at = std::min(at + 1, line.size());
        Add(start, at, quote == u'"' ? HighlightKind::kString : HighlightKind::kCharacter);
    }
    // Digits, letters, '.', digit separators and an exponent's sign.
    void ScanNumber() {
        const std::size_t start = at;
        while (at < line.size()) {
            const char16_t c = line[at];
            // A sign belongs to the number only right after an exponent letter: "1e+5" is one
            // span, while "1+5" ends its first number at the '+'.
            const bool exponentSign = (c == u'+' || c == u'-') && at > start &&
                                      (line[at - 1] == u'e' || line[at - 1] == u'E' || line[at - 1] == u'p' ||
                                       line[at - 1] == u'P');
            if (!IsIdentifierPart(c) && c != u'.' && c != u'\'' && !exponentSign) break;
            ++at;
        }
        Add(start, at, HighlightKind::kNumber);
    }
    void ScanWord() {
        const std::size_t start = at;
        while (at < line.size() && IsIdentifierPart(line[at])) ++at;
        // A literal's prefix (u8"", L'x', R"(...)") belongs to the literal.
        if (at < line.size() && (line[at] == u'"' || line[at] == u'\'')) {
            const std::u16string_view prefix = line.substr(start, at - start);
            if (prefix == u"L" || prefix == u"u" || prefix == u"U" || prefix == u"u8" || prefix == u"R" ||
                prefix == u"LR" || prefix == u"uR" || prefix == u"UR" || prefix == u"u8R") {
                // ScanQuoted adds its span at this index, and since it includes at least the
                // opening quote, the span is never dropped as empty. It is then widened back over
                // the prefix: for L"ab" the span of start 1 and length 4 becomes start 0 and
                // length 5.
                const std::size_t literal = spans.size();
                ScanQuoted(line[at]);
                spans[literal].start = static_cast<int>(start);
                spans[literal].length = static_cast<int>(at - start);
                return;
            }
        }
        if (IsCodeKeyword(line.substr(start, at - start))) Add(start, at, HighlightKind::kKeyword);
    }

    std::u16string_view line;
    bool inComment;
    std::size_t at = 0;
    std::vector<HighlightSpan> spans;
};

}  // namespace

bool IsCodeKeyword(std::u16string_view word) {
    // The search relies on the table being sorted by code unit, where '_' comes before the
    // lower-case letters. A keyword added out of order could make lookups miss it or others.
    return std::binary_search(std::begin(kKeywords), std::end(kKeywords), word);
}

HighlightedLine HighlightLine(std::u16string_view line, bool startsInComment) {
    return LineScanner(line, startsInComment).Scan();
}

}  // namespace ui
