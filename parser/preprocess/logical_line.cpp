#include "parser/preprocess/logical_line.h"

#include <cctype>
#include <utility>

#include "parser/preprocess/line_text.h"

namespace preprocess {

namespace {

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The same for a raw string literal R"delim( ... )delim" whose quote stands at `open`.
std::size_t RawLiteralEnd(const std::string& line, std::size_t open) {
    const std::size_t paren = line.find('(', open + 1);
    if (paren == std::string::npos) return std::string::npos;
    const std::string closing = ")" + line.substr(open + 1, paren - open - 1) + "\"";
    const std::size_t close = line.find(closing, paren + 1);
    return close == std::string::npos ? std::string::npos : close + closing.size();
}

// A quote opens a literal unless it separates the digits of a number (1'000).
std::size_t LiteralEnd(const std::string& line, std::size_t open) {
    if (open > 0 && std::isdigit(static_cast<unsigned char>(line[open - 1])) != 0) return std::string::npos;
    const bool raw = line[open] == '"' && open > 0 && line[open - 1] == 'R' &&
                     (open < 2 || !IsIdentifierChar(line[open - 2]) || line[open - 2] == '8' ||
                      line[open - 2] == 'u' || line[open - 2] == 'U' || line[open - 2] == 'L');
    return raw ? RawLiteralEnd(line, open) : PlainLiteralEnd(line, open);
}

// The line with the text of every string and character literal closed on it replaced by
// blanks, so that a "/*" or "//" inside a literal ("/*/*put", "http://") is no comment.
// Comments are copied as they stand: a quote inside one opens nothing.
std::string WithoutLiteralText(const std::string& line) {
    std::string masked = line;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line.compare(i, 2, "//") == 0) break;
        if (line.compare(i, 2, "/*") == 0) {
            const std::size_t close = line.find("*/", i + 2);
            if (close == std::string::npos) break;
            i = close + 2;
            continue;
        }
        const std::size_t end = (line[i] == '"' || line[i] == '\'') ? LiteralEnd(line, i) : std::string::npos;
        if (end == std::string::npos) {
            ++i;
            continue;
        }
        for (std::size_t k = i + 1; k + 1 < end; ++k) masked[k] = ' ';
        i = end;
    }
    return masked;
}

// A line that does not go on with a backslash goes on when it leaves a block comment open:
// its last "/*" lies after its first character, is not preceded by '/', and no "*/"
// follows it. A line holding "//" after its first character never goes on. Neither mark
// counts inside a string or character literal.
bool OpensBlockComment(const std::string& text) {
    // Blanking literals never makes a "/*": a line without one needs no closer look.
    if (text.find("/*") == std::string::npos) return false;
    const std::string line = WithoutLiteralText(text);
    if (line.find("//", 1) != std::string::npos) return false;
    std::size_t open = line.rfind("/*");
    if (open == std::string::npos || open == 0 || line[open - 1] == '/') return false;
    std::size_t close = line.rfind("*/");
    return close == std::string::npos || close < open;
}

std::string CutAtLastBackslash(const std::string& line) {
    std::size_t b = line.rfind('\\');
    return b == std::string::npos ? line : line.substr(0, b);
}

// The joined line with its leading white space removed and its trigraphs replaced.
std::string FinishLogicalLine(std::string joined, LogicalLineEvents* events) {
    TrimLeadingInPlace(joined);
    // Nearly every line holds no "??": it is handed on as it stands.
    if (joined.find("??") == std::string::npos) return joined;
    int trigraphs = 0;
    std::string result = ReplaceTrigraphs(joined, &trigraphs);
    if (events && trigraphs > 0) events->OnTrigraphs(trigraphs);
    return result;
}

}  // namespace

PhysicalLineGroup GatherLogicalLine(std::string first, LineSource& source) {
    PhysicalLineGroup group;
    group.lines.push_back(std::move(first));
    std::string next;
    if (EndsWithContinuation(group.lines.front())) {
        group.continued = true;
        while (EndsWithContinuation(group.lines.back()) && source.ReadLine(next)) {
            group.lines.push_back(next);
        }
        for (const std::string& line : group.lines) group.continuations += EndsWithContinuation(line) ? 1 : 0;
        return group;
    }
    if (!OpensBlockComment(group.lines.front())) return group;
    while (source.ReadLine(next)) {
        group.lines.push_back(next);
        if (next.find("*/") != std::string::npos) break;
    }
    return group;
}

std::string AssembleLogicalLine(const PhysicalLineGroup& group, LogicalLineEvents* events) {
    std::string joined;
    const auto& lines = group.lines;
    if (group.continued) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!EndsWithContinuation(lines[i])) {
                joined += lines[i];
                break;
            }
            std::string piece = CutAtLastBackslash(lines[i]);
            std::size_t start = joined.size();
            joined += piece;
            if (events) events->OnContinuationPiece(piece, joined, start);
            if (i + 1 < lines.size() && events) events->OnJoinedLine(lines[i + 1]);
        }
    } else {
        joined = lines.front();
        if (events) events->OnFirstLine(joined);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            joined += lines[i];
            if (events) events->OnJoinedLine(lines[i]);
        }
    }
    return FinishLogicalLine(std::move(joined), events);
}

std::string AssembleLogicalLine(PhysicalLineGroup&& group, LogicalLineEvents* events) {
    // A line of its own, the usual case, becomes the logical line without a copy.
    if (group.continued || group.lines.size() != 1) return AssembleLogicalLine(group, events);
    if (events) events->OnFirstLine(group.lines.front());
    return FinishLogicalLine(std::move(group.lines.front()), events);
}

}  // namespace preprocess
