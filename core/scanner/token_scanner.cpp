// Reading real tokens: comments, directive lines, newlines and line joins are passed
// over, lines are counted and, with echo, the passed-over material is written.
#include <charconv>
#include <string>

#include "core/scanner/token_check.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/scan_token_impl.h"

using token_check::AtEnd;
using token_check::AtEndPos;

namespace {

// Only tokens beginning with these can be comments, directives, newlines or line joins.
bool MayBePassedOver(char first) { return first == '/' || first == '\\' || first == '\n' || first == '#'; }

bool IsDirectiveWord(const TokenRange& word) {
    return token_check::IsAnyWord(
        word, {"include", "define", "if", "ifdef", "ifndef", "endif", "elif", "else", "error", "pragma"});
}

bool IsCommentOpener(const TokenRange& token) {
    if (AtEndPos(token.first, token.second)) return false;
    BrenStream::iterator second = token.first;
    ++second;
    if (*token.first != '/' || AtEndPos(second, token.second)) return false;
    return *second == '/' || *second == '*';
}

// "/**/" and "/*--*/" close themselves; "/*/" does not (its '*' opens the comment).
bool OpenerClosesItself(const TokenRange& token) {
    int length = 0;
    char beforeLast = 0, last = 0;
    for (BrenStream::iterator it = token.first; !AtEndPos(it, token.second); ++it) {
        beforeLast = last;
        last = *it;
        ++length;
    }
    return length >= 4 && beforeLast == '*' && last == '/';
}

}  // namespace

TokenRange CTokenScanner::GetToken(iterator pos, iterator end, bool echo) {
    if (mode == 31) commentMarks.clear();
    nameMap.clear();
    const auto cut = [this, &end](iterator from) {
        int lines;
        TokenRange token = scan_token_detail::CutToken(from, end, lines);
        if (lines > 1) line += lines - 1;
        return token;
    };
    // The common case, decided at once: a real token, with nothing passed over before it.
    TokenRange current = cut(pos);
    if (AtEnd(current, end) || !MayBePassedOver(*current.first)) return current;
    TokenRange previous{pos, pos};
    for (;;) {
        switch (ClassifyToken(current, end)) {
            case kRealToken:
                return current;
            case kLineComment:
                current = DealLineComment(previous, current, end, echo);
                break;
            case kBlockComment:
                current = DealBlockComment(previous, current, end, echo);
                break;
            case kDirective:
                if (mode == 41) return current;
                current = DealDirective(current, end, echo);
                break;
            case kNewline:
                DealNewline(current, echo);
                break;
            default:  // a backslash-newline joins lines and is passed over
                break;
        }
        previous = current;
        current = cut(previous.second);
        if (AtEnd(current, end) || !MayBePassedOver(*current.first)) return current;
    }
}

TokenRange CTokenScanner::ReadToken(iterator pos, iterator end, bool echo) { return GetToken(pos, end, echo); }

int CTokenScanner::ClassifyToken(TokenRange token, iterator end) {
    if (AtEndPos(token.first, token.second)) return kRealToken;
    char first = *token.first;
    if (!MayBePassedOver(first)) return kRealToken;
    iterator second = token.first;
    ++second;
    bool single = AtEndPos(second, token.second);
    if (first == '\n') return single ? kNewline : kRealToken;
    if (first == '#') {
        if (!single) return kRealToken;
        int lines;
        return IsDirectiveWord(scan_token_detail::CutToken(token.second, end, lines)) ? kDirective : kRealToken;
    }
    if (single) return kRealToken;
    if (first == '/') {
        if (*second == '/') return kLineComment;
        return *second == '*' ? kBlockComment : kRealToken;
    }
    return *second == '\n' ? kLineJoin : kRealToken;
}

std::string CTokenScanner::TrimLeftBlanks(std::string text) {
    std::size_t start = 0;
    while (start < text.size() && char_class::IsBlank(text[start])) ++start;
    return text.substr(start);
}

void CTokenScanner::BreakBeforeComment(TokenRange previous, bool echo) {
    if (!echo || ignoreComments || mode != 31 || line <= 1) return;
    if (previous.first.ptr == nullptr) return;
    char c = *previous.first;
    if (c == '\n' || c == ';') return;
    RecordMark();
    WriteLineBreak();
    ++outLineCount;
}

TokenRange CTokenScanner::DealLineComment(TokenRange previous, TokenRange token, iterator end, bool echo) {
    BreakBeforeComment(previous, echo);
    iterator pos = token.second;
    while (!AtEndPos(pos, end) && *pos != '\n') ++pos;
    if (echo && !ignoreComments) EmitToken({token.first, pos});
    return {token.first, pos};
}

TokenRange CTokenScanner::DealBlockComment(TokenRange previous, TokenRange token, iterator end, bool echo) {
    BreakBeforeComment(previous, echo);
    bool write = echo && !ignoreComments;
    if (write) EmitToken(token);
    if (OpenerClosesItself(token)) return token;

    // Each line of the comment is written as a segment that starts with its newline.
    iterator segment = token.second;
    iterator pos = token.second;
    char before = 0;
    while (!AtEndPos(pos, end)) {
        char c = *pos;
        if (c == '/' && before == '*') break;
        if (c == '\n') {
            if (write) EmitToken({segment, pos});
            if (echo) {
                if (mode == 31) RecordMark();
                ++line;
                ++outLineCount;
            }
            segment = pos;
        }
        before = c;
        ++pos;
    }
    if (!AtEndPos(pos, end)) ++pos;  // the closing '/'
    if (write) EmitToken({segment, pos});
    if (!(pos == streamEnd)) {
        while (!AtEndPos(pos, end) && char_class::IsBlank(*pos)) ++pos;
    }
    return {segment, pos};
}

TokenRange CTokenScanner::DealDirective(TokenRange token, iterator end, bool echo) {
    TokenRange previous = token;
    TokenRange r = token;
    // Scans on to the newline that ends the line; on the directive's own line a comment
    // or ';' ends it as well.
    auto scanLine = [&](bool stopAtCommentOrSemicolon) {
        for (;;) {
            previous = r;
            int lines;
            r = scan_token_detail::CutToken(r.second, end, lines);
            if (AtEnd(r, end)) return;
            char c = *r.first;
            if (c == '\n') return;
            if (stopAtCommentOrSemicolon && (c == ';' || IsCommentOpener(r))) return;
        }
    };
    scanLine(true);
    // A backslash separated from its newline by blanks continues the directive too; that
    // line break is counted (a backslash directly before the newline is one token).
    while (!AtEnd(r, end) && *r.first == '\n' && IsWordAt(previous, "\\")) {
        if (echo) {
            if (mode == 31) RecordMark();
            ++line;
            ++outLineCount;
        }
        scanLine(false);
    }
    if (echo) EmitToken({token.first, r.first});
    return {r.first, r.first};
}

void CTokenScanner::DealNewline(TokenRange, bool echo) {
    if (!echo) return;
    if (!ignoreComments) WriteLineBreak();
    if (mode == 31) RecordMark();
    ++line;
    ++outLineCount;
}

void CTokenScanner::RecordMark() {
    // "line,count,count", written in one buffer: a mark is made for every line passed over.
    char text[3 * 12];
    char* const end = text + sizeof text;
    char* pos = std::to_chars(text, end, line).ptr;
    for (int i = 0; i < 2; ++i) {
        *pos++ = ',';
        pos = std::to_chars(pos, end, outLineCount).ptr;
    }
    commentMarks.emplace_back(text, pos);
}
