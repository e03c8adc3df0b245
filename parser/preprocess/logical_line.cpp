#include "parser/preprocess/logical_line.h"

#include "parser/preprocess/line_text.h"

namespace preprocess {

namespace {

// A line that does not go on with a backslash goes on when it leaves a block comment open:
// its last "/*" lies after its first character, is not preceded by '/', and no "*/"
// follows it. A line holding "//" after its first character never goes on.
bool OpensBlockComment(const std::string& line) {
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

}  // namespace

PhysicalLineGroup GatherLogicalLine(const std::string& first, LineSource& source) {
    PhysicalLineGroup group;
    group.lines.push_back(first);
    std::string next;
    if (EndsWithContinuation(first)) {
        group.continued = true;
        while (EndsWithContinuation(group.lines.back()) && source.ReadLine(next)) {
            group.lines.push_back(next);
        }
        for (const std::string& line : group.lines) group.continuations += EndsWithContinuation(line) ? 1 : 0;
        return group;
    }
    if (!OpensBlockComment(first)) return group;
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
    int trigraphs = 0;
    std::string result = ReplaceTrigraphs(TrimLeading(joined), &trigraphs);
    if (events && trigraphs > 0) events->OnTrigraphs(trigraphs);
    return result;
}

}  // namespace preprocess
