#include "parser/preprocess/block_comment.h"

#include "parser/preprocess/line_text.h"

namespace preprocess {

namespace {

// Whether code follows the "*/" at p on a comment's first line: a character other than
// white space and single '/' before any "//", or a further comment with code after it.
bool CodeFollowsComment(const std::string& text, std::size_t p) {
    for (std::size_t i = p + 2; i < text.size(); ++i) {
        char c = text[i];
        if (IsSpaceByte(c)) continue;
        if (c == '/') {
            char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (next == '/') return false;
            if (next == '*') return FindCodeAfterComment(text, static_cast<int>(i)) > 0;
            continue;
        }
        return true;
    }
    return false;
}

// Whether anything but white space follows the "*/" at p on a comment's later line.
bool AnythingFollows(const std::string& text, std::size_t p) {
    for (std::size_t i = p + 2; i < text.size(); ++i) {
        if (!IsSpaceByte(text[i])) return true;
    }
    return false;
}

bool HasOpenAfterFirstBefore(const std::string& text, std::size_t limit) {
    std::size_t open = text.find("/*", 1);
    return open != std::string::npos && open < limit;
}

}  // namespace

std::string PassBlockComment(const std::string& text, bool keep, LineSource& source, BlockCommentEvents& events) {
    // A kept line is handed on as it stands, without a copy.
    const std::string none;
    auto write = [&](const std::string& t) { events.WriteCommentLine(keep ? t : none); };
    std::size_t second = text.find("/*", 2);
    std::size_t close = text.find("*/");
    if (close != std::string::npos) {
        bool code = CodeFollowsComment(text, close);
        if (keep || !code || !events.LeavesUnkeptCodeLineToCaller()) write(code ? text.substr(0, close + 2) : text);
        if (second != std::string::npos && second < close) events.OnNestedOpen();
        if (text.find(';', 1) != std::string::npos) events.OnSemicolon();
        return code ? text.substr(close + 2) : std::string();
    }
    if (second != std::string::npos) events.OnNestedOpen();
    write(text);
    std::string line;
    while (source.ReadLine(line)) {
        events.OnCommentLineRead(line);
        if (line.find(';', 1) != std::string::npos) events.OnSemicolon();
        std::size_t p = line.find("*/");
        if (p == std::string::npos) {
            write(line);
            if (line.find("/*", 1) != std::string::npos) events.OnNestedOpen();
            continue;
        }
        bool code = AnythingFollows(line, p);
        if (keep || !code || !events.LeavesUnkeptCodeLineToCaller()) write(code ? line.substr(0, p + 2) : line);
        if (HasOpenAfterFirstBefore(line, p)) events.OnNestedOpen();
        return code ? line.substr(p + 2) : std::string();
    }
    return std::string();
}

}  // namespace preprocess
