// Token access: every read of the .ref text goes through NextToken, which keeps the
// checker's current line in step with the lexer.
#include "parser/checker/core/checker_base.h"

TokenRange CheckerBase::NextToken(iterator pos, iterator end, int /*recordFlag*/) {
    lexer.SetLine(currentLine);
    lexer.SetIgnoreComments(commentSwitch);
    // The lexer counts line breaks only when it consumes; every read of the checker, a
    // look-ahead as well, moves the current line on. The lexer writes nowhere (its output
    // stream is null), so the record flag has nothing to decide.
    TokenRange token = lexer.GetToken(pos, end, true);
    currentLine = lexer.GetLine();
    return token;
}

std::string CheckerBase::TokenRangeText(iterator first, iterator last) {
    std::string text;
    iterator it = first;
    auto inRange = [&last](const iterator& at) { return at.ptr != nullptr && !(at == last); };
    while (inRange(it)) {
        char c = *it;
        iterator next = it;
        ++next;
        if (c == '\\' && inRange(next)) {
            if (*next == '\n') {
                ++next;  // a continued line is joined
            } else {
                text += c;
                text += *next;
                ++next;
            }
            it = next;
            continue;
        }
        text += c;
        if (c == ',' && inRange(next) && *next == '\n') ++next;
        it = next;
    }
    return text;
}

TokenRange CheckerBase::SkipStatement(TokenRange token, iterator end) {
    lastToken = token;
    if (IsEnd(token)) return token;
    if (Is(token, ";")) return NextToken(token.second, end, 1);
    int depth = 0;
    TokenRange current = token;
    for (;;) {
        current = NextToken(current.second, end, 1);
        if (IsEnd(current)) return current;
        if (Is(current, ";")) {
            lastToken = current;
            return NextToken(current.second, end, 1);
        }
        if (Is(current, "{")) {
            ++depth;
        } else if (Is(current, "}")) {
            // A look-ahead: the token is read again by the next step, so its line breaks
            // are counted then, not twice.
            const int lineAtBrace = currentLine;
            TokenRange after = NextToken(current.second, end, 0);
            currentLine = lineAtBrace;
            if (!IsEnd(after) && !Is(after, ";")) {
                if (depth == 0) return current;
                --depth;
            }
        }
        lastToken = current;
    }
}

int CheckerBase::FileNumberOfLine(int line) const {
    auto found = lineMap.find(line);
    return found == lineMap.end() ? -1 : found->second.fileSeq;
}

TokenRange CheckerBase::Advance(TokenRange token, iterator end) {
    lastToken = token;
    return NextToken(token.second, end, 1);
}

TokenRange CheckerBase::PeekToken(iterator pos, iterator end) {
    // NextToken counts the line breaks it passes; a look-ahead must not, or the breaks
    // would be counted again when the token is read for real.
    const int line = currentLine;
    TokenRange token = NextToken(pos, end, 0);
    currentLine = line;
    return token;
}

TokenRange CheckerBase::FailWalk() {
    parseFailed = true;
    return TokenRange{};
}
