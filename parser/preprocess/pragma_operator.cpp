#include "parser/preprocess/pragma_operator.h"

#include <cstddef>

#include "parser/preprocess/line_text.h"

namespace preprocess {

namespace {

// The position after the literal that opens at `at` (a '"' or '\''), or the line's end.
std::size_t SkipLiteral(const std::string& line, std::size_t at) {
    const std::size_t end = PlainLiteralEnd(line, at);
    return end == std::string::npos ? line.size() : end;
}

// The position after the ')' that closes the group opening at `open`; npos when the line
// ends first.
std::size_t SkipBracketGroup(const std::string& line, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < line.size();) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            i = SkipLiteral(line, i);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return i + 1;
        ++i;
    }
    return std::string::npos;
}

// The end of the pragma operator whose word starts at `at`; npos when none starts there.
std::size_t PragmaOperatorEnd(const std::string& line, std::size_t at) {
    std::size_t end = at;
    while (end < line.size() && IsWordByte(line[end])) ++end;
    const std::string word = line.substr(at, end - at);
    if (word != "_Pragma" && word != "__pragma") return std::string::npos;
    while (end < line.size() && (line[end] == ' ' || line[end] == '\t')) ++end;
    if (end >= line.size() || line[end] != '(') return std::string::npos;
    return SkipBracketGroup(line, end);
}

}  // namespace

bool MayHoldPragmaOperator(const std::string& line) {
    return line.find("_Pragma") != std::string::npos || line.find("__pragma") != std::string::npos;
}

std::string WithoutPragmaOperators(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = SkipLiteral(line, i);
            out.append(line, i, end - i);
            i = end;
            continue;
        }
        if (!IsWordByte(c)) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t end = (i == 0 || !IsWordByte(line[i - 1])) ? PragmaOperatorEnd(line, i) : std::string::npos;
        if (end == std::string::npos) {
            std::size_t wordEnd = i;
            while (wordEnd < line.size() && IsWordByte(line[wordEnd])) ++wordEnd;
            out.append(line, i, wordEnd - i);
            i = wordEnd;
            continue;
        }
        i = end;
    }
    return out;
}

}  // namespace preprocess
