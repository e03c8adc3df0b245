/*
 * Scans and edits source lines passed in as strings, keeping no state between calls. Larger tests
 * are built on the small ones: the blank-line and comment scans use IsSpaceByte, and the directive
 * test trims with TrimLeading. The tests that take a position use int, with -1 for no result in
 * FindCodeAfterComment, while PlainLiteralEnd works in size_t and answers npos.
 */
#include "parser/preprocess/line_text.h"

#include <cstring>

#include "core/stream/char_class.h"
#include "core/types/trim_leading_space.h"

namespace preprocess {

bool IsSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimLeading(const std::string& text) { return TrimLeadingSpace(text); }

void TrimLeadingInPlace(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && char_class::IsBlank(text[start])) ++start;
    if (start > 0) text.erase(0, start);
}

bool IsWordByte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

std::string ReplaceAll(std::string text, const std::string& old, const std::string& replacement) {
    if (old.empty()) return text;
    std::size_t pos = text.find(old);
    while (pos != std::string::npos) {
        text.replace(pos, old.size(), replacement);
        // Going on behind the inserted text ends the loop even when the replacement contains the
        // old text: a replaced by aa turns "aba" into "aabaa", with searches from 2 and then 5.
        pos = text.find(old, pos + replacement.size());
    }
    return text;
}

bool EndsWithContinuation(const std::string& line) {
    std::size_t n = line.size();
    if (n < 2 || line[n - 1] != '\n') return false;
    std::size_t backslash = n - 2;
    if (line[backslash] == '\r') {
        // A bare "\r\n" has no room for a backslash, and n - 3 would wrap around.
        if (n < 3) return false;
        backslash = n - 3;
    }
    if (line[backslash] != '\\') return false;
    return backslash == 0 || line[backslash - 1] != '\\';
}

bool IsBlankLine(const std::string& line) {
    if (line.empty()) return false;
    std::size_t end = line.size();
    if (line[end - 1] == '\n') {
        --end;
        if (end > 0 && line[end - 1] == '\r') --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        if (!IsSpaceByte(line[i])) return false;
    }
    return true;
}

int CountChar(const std::string& text, char c) {
    // memchr leaps over the long runs between the few characters looked for (line ends).
    int count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    // A match on the last byte moves at up to end; memchr then gets length 0 and returns null,
    // which ends the loop.
    while ((at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)))) != nullptr) {
        ++count;
        ++at;
    }
    return count;
}

// Only the first "for" is looked at, and one at index 0 gives false. Nested parentheses are
// counted, so in "  for (f(a);;)" the ')' at 10 only brings the depth from 2 to 1 and the one at
// 13 closes the header: positions 7 to 12 are inside.
bool IsInForHeader(const std::string& text, int pos) {
    std::size_t f = text.find("for");
    if (f == std::string::npos || f == 0) return false;
    std::size_t i = f + 3;
    while (i < text.size() && text[i] != '\n' && IsSpaceByte(text[i])) ++i;
    if (i >= text.size() || text[i] != '(') return false;
    std::size_t open = i;
    int depth = 1;
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') return false;
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) {
            return pos > static_cast<int>(open) && pos < static_cast<int>(i);
        }
    }
    return false;
}

bool IsInStringLiteral(const std::string& text, int pos) {
    // The lower bound admits -1, which looks at the first character, and keeps the index from
    // going negative.
    if (pos >= -1 && pos + 1 < static_cast<int>(text.size()) && text[pos + 1] == '\'') return true;
    std::size_t first = text.find('"');
    if (first == std::string::npos) return false;
    std::size_t second = text.find('"', first + 1);
    if (second == std::string::npos) return false;
    return pos > static_cast<int>(first) && pos < static_cast<int>(second);
}

bool IsInComment(const std::string& line, int pos) {
    std::size_t open = line.find("/*");
    while (open != std::string::npos) {
        std::size_t close = line.find("*/", open + 2);
        if (close == std::string::npos) {
            if (open > 0) return true;
            break;
        }
        open = line.find("/*", close + 2);
    }
    std::size_t slashes = line.find("////");
    return slashes != std::string::npos && static_cast<int>(slashes) < pos;
}

int FindCodeAfterComment(const std::string& text, int start) {
    if (start < 0) start = 0;
    std::size_t close = text.find("*/", static_cast<std::size_t>(start));
    if (close == std::string::npos || close == 0) return -1;
    // Further comments on the line are passed in this loop, not by recursion, so a line of
    // many comments costs no stack.
    std::size_t i = close + 2;
    while (i < text.size()) {
        char c = text[i];
        if (IsSpaceByte(c)) {
            ++i;
            continue;
        }
        if (c == '/') {
            char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (next == '/') return -1;
            if (next == '*') {
                std::size_t end = text.find("*/", i);
                if (end == std::string::npos) return -1;
                i = end + 2;
                continue;
            }
            ++i;
            continue;
        }
        return static_cast<int>(i);
    }
    return -1;
}

namespace {
char TrigraphChar(char third) {
    switch (third) {
        case '=': return '#';
        case '(': return '[';
        case '/': return '\\';
        case ')': return ']';
        case '\'': return '^';
        case '<': return '{';
        case '>': return '}';
        case '!': return '|';
        case '-': return '~';
        default: return '\0';
    }
}
}  // namespace

std::string ReplaceTrigraphs(const std::string& text, int* count) {
    // Nearly every line holds no "??": it is copied whole.
    if (text.find("??") == std::string::npos) {
        if (count) *count = 0;
        return text;
    }
    int replaced = 0;
    std::string out;
    out.reserve(text.size());
    std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // The third character must not be the text's last character.
        if (text[i] == '?' && i + 3 < n && text[i + 1] == '?') {
            char c = TrigraphChar(text[i + 2]);
            if (c != '\0') {
                out += c;
                i += 3;
                ++replaced;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    if (count) *count = replaced;
    return out;
}

int SkippedGroupDepthChange(const std::string& line) {
    std::string trimmed = TrimLeading(line);
    if (trimmed.empty() || trimmed[0] != '#') return 0;
    // The directive word: the text between '#' and the line's last character (its line end).
    std::string word = trimmed.size() >= 2 ? TrimLeading(trimmed.substr(1, trimmed.size() - 2)) : std::string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // For "  # endif\n" the word is "endif", which gives -1.
    if (word.rfind("if", 0) == 0) return 1;
    if (word.rfind("end", 0) == 0) return -1;
    return 0;
}

int CountLineEnds(const std::string& text) { return CountChar(text, '\n'); }

std::size_t PlainLiteralEnd(const std::string& line, std::size_t open) {
    const char quote = line[open];
    for (std::size_t i = open + 1; i < line.size(); ++i) {
        // The character after a backslash is skipped unseen, so an escaped quote does not close
        // the literal: for "a\"b" with its opening quote at 0, the quote at 3 is passed and the
        // one at 5 gives 6.
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == quote) {
            return i + 1;
        } else if (line[i] == '\n') {
            break;
        }
    }
    return std::string::npos;
}

}  // namespace preprocess
