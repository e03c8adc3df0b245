#include "parser/preprocess/declscan/compiler_extensions.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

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

bool HoldsWord(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !char_class::IsIdentPart(text[at - 1]);
        const std::size_t end = at + word.size();
        if (startsWord && (end == text.size() || !char_class::IsIdentPart(text[end]))) return true;
    }
    return false;
}

// The name a declaration after an attribute list declares: the last word before the ',',
// ')', '=', ';' or '{' that ends it outside brackets; npos when none comes first.
std::size_t DeclaredNameAfter(const std::string& text, std::size_t from) {
    constexpr std::size_t kLongestDeclaration = 2000;
    std::size_t name = std::string::npos;
    int depth = 0;
    std::size_t i = from;
    while (i < text.size() && i - from < kLongestDeclaration) {
        std::size_t skipped = SkipCommentOrLiteral(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const char c = text[i];
        if (depth == 0 && (c == ',' || c == ')' || c == '=' || c == ';' || c == '{')) return name;
        if (c == '(' || c == '[' || c == '<') ++depth;
        if ((c == ')' || c == ']' || c == '>') && --depth < 0) return std::string::npos;
        if (char_class::IsIdentStart(c)) {
            if (depth == 0) name = i;
            i = WordEnd(text, i);
            continue;
        }
        i = char_class::IsDigit(c) ? WordEnd(text, i) : i + 1;
    }
    return std::string::npos;
}

// The name just before an attribute list that follows a declarator ("T name [[...]],").
std::size_t DeclaredNameBefore(const std::string& text, std::size_t open, std::size_t end) {
    const std::size_t after = SkipBlanks(text, end);
    if (after >= text.size() || (text[after] != ',' && text[after] != ')' && text[after] != '=')) {
        return std::string::npos;
    }
    std::size_t last = open;
    while (last > 0 && (char_class::IsBlank(text[last - 1]) || text[last - 1] == '\n')) --last;
    std::size_t first = last;
    while (first > 0 && char_class::IsIdentPart(text[first - 1])) --first;
    if (first == last || !char_class::IsIdentStart(text[first])) return std::string::npos;
    return first;
}

int LineAt(const std::string& text, std::size_t from, std::size_t to, int line) {
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

// The name of the function a declaration after a mark declares: the word just before the
// first '(' outside template brackets ("void X::name(", "T<int> name("); npos when a ';',
// '{', '=', ',' or ')' comes first or something else stands before the '('.
std::size_t FunctionNameAfter(const std::string& text, std::size_t from) {
    constexpr std::size_t kLongestHead = 2000;
    std::size_t name = std::string::npos;
    bool nameIsLast = false;
    int angleDepth = 0;
    std::size_t i = from;
    while (i < text.size() && i - from < kLongestHead) {
        std::size_t skipped = SkipCommentOrLiteral(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const char c = text[i];
        if (char_class::IsIdentStart(c)) {
            if (angleDepth == 0) name = i;
            nameIsLast = angleDepth == 0;
            i = WordEnd(text, i);
            continue;
        }
        if (c == '<') ++angleDepth;
        if (c == '>' && --angleDepth < 0) return std::string::npos;
        if (angleDepth == 0 && c == '(') return nameIsLast ? name : std::string::npos;
        if (angleDepth == 0 && (c == ';' || c == '{' || c == '=' || c == ',' || c == ')')) return std::string::npos;
        if (!char_class::IsBlank(c) && c != '\n' && c != ':') nameIsLast = false;
        ++i;
    }
    return std::string::npos;
}

// The name of the function whose parameter list ends just before a mark that follows it
// ("void name(int) __attribute__((noreturn));"); npos when no such list stands there.
std::size_t FunctionNameBefore(const std::string& text, std::size_t mark) {
    std::size_t k = mark;
    while (k > 0 && (char_class::IsBlank(text[k - 1]) || text[k - 1] == '\n')) --k;
    if (k == 0 || text[k - 1] != ')') return std::string::npos;
    int depth = 0;
    while (k > 0) {
        const char c = text[--k];
        if (c == ')') ++depth;
        if (c == '(' && --depth == 0) break;
    }
    if (depth != 0) return std::string::npos;
    while (k > 0 && (char_class::IsBlank(text[k - 1]) || text[k - 1] == '\n')) --k;
    std::size_t first = k;
    while (first > 0 && char_class::IsIdentPart(text[first - 1])) --first;
    if (first == k || !char_class::IsIdentStart(text[first])) return std::string::npos;
    return first;
}

bool HoldsNoReturn(std::string_view group) {
    return HoldsWord(group, "noreturn") || HoldsWord(group, "__noreturn__");
}

// Collects marked names in text order of their marks, each with its line; a name may stand
// before the position counted so far.
class MarkCollector {
public:
    explicit MarkCollector(const std::string& text) : text(text) {}

    void Add(std::size_t name) {
        if (name == std::string::npos) return;
        if (name >= counted) {
            line = LineAt(text, counted, name, line);
        } else {
            line -= LineAt(text, name, counted, 0);
        }
        counted = name;
        marks.push_back({line, text.substr(name, WordEnd(text, name) - name)});
    }
    std::vector<MarkedName> Take() { return std::move(marks); }
    // The position of the last name noted.
    std::size_t Counted() const { return counted; }

private:
    const std::string& text;
    std::vector<MarkedName> marks;
    int line = 1;
    std::size_t counted = 0;  // line is the line of this position
};

}  // namespace

std::vector<MaybeUnusedMark> FindMaybeUnusedMarks(const std::string& text) {
    MarkCollector marks(text);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t skipped = SkipCommentOrLiteral(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (text[i] != '[' || i + 1 >= text.size() || text[i + 1] != '[') {
            ++i;
            continue;
        }
        const std::optional<std::size_t> end = AttributeEnd(text, i);
        if (!end) break;
        if (HoldsWord(std::string_view(text).substr(i, *end - i), "maybe_unused")) {
            std::size_t name = DeclaredNameBefore(text, i, *end);
            if (name == std::string::npos) name = DeclaredNameAfter(text, *end);
            // A name before one already noted is a mark read twice.
            if (name != std::string::npos && name >= marks.Counted()) marks.Add(name);
        }
        i = *end;
    }
    return marks.Take();
}

std::vector<MarkedName> FindNoReturnMarks(const std::string& text) {
    MarkCollector marks(text);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t skipped = SkipCommentOrLiteral(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (text[i] == '[' && i + 1 < text.size() && text[i + 1] == '[') {
            const std::optional<std::size_t> end = AttributeEnd(text, i);
            if (!end) break;
            if (HoldsNoReturn(std::string_view(text).substr(i, *end - i))) marks.Add(FunctionNameAfter(text, *end));
            i = *end;
            continue;
        }
        if (!char_class::IsIdentStart(text[i])) {
            i = char_class::IsDigit(text[i]) ? WordEnd(text, i) : i + 1;
            continue;
        }
        const std::size_t wordEnd = WordEnd(text, i);
        const std::string_view word(text.data() + i, wordEnd - i);
        if (word == "_Noreturn") {
            marks.Add(FunctionNameAfter(text, wordEnd));
        } else if (IsOneOf(word, {"__attribute__", "__attribute"})) {
            const std::optional<std::size_t> end = ExtensionEnd(text, i, wordEnd);
            if (end && HoldsNoReturn(std::string_view(text).substr(wordEnd, *end - wordEnd))) {
                const std::size_t after = FunctionNameAfter(text, *end);
                marks.Add(after != std::string::npos ? after : FunctionNameBefore(text, i));
            }
            if (end) {
                i = *end;
                continue;
            }
        }
        i = wordEnd;
    }
    return marks.Take();
}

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
