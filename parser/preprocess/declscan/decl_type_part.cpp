// The type part of a declaration: without a grammar for types, the scanner looks for the
// first token of the declarator list and takes every token before it as the type.
#include "core/stream/char_class.h"
#include "parser/preprocess/declscan/decl_scanner.h"

namespace {

// A name in the sense of this cut: a letter, a digit or '_' first.
bool IsWordToken(const TokenRange& token) {
    return token.first.ptr != nullptr && !(token.first == token.second) &&
           (char_class::IsIdentStart(*token.first) || char_class::IsDigit(*token.first));
}

}  // namespace

TokenRange CDeclScanner::ScanTypeSpecifiers(TokenRange start, iterator /*end*/) {
    // The tokens after `from` are "*", a name and ")"; `after` receives the next one.
    auto starNameClose = [this](TokenRange from, TokenRange& after) {
        TokenRange star = Peek(from);
        TokenRange name = Peek(star);
        TokenRange close = Peek(name);
        after = Peek(close);
        return Is(star, "*") && IsWordToken(name) && Is(close, ")");
    };
    auto endsTypePart = [](const TokenRange& y) {
        return IsEnd(y) || Is(y, "{") || Is(y, ",") || Is(y, "=") || Is(y, "[") || Is(y, "(") || Is(y, ")") ||
               (BeginsWith(y, ':') && !Is(y, "::"));
    };

    TokenRange x = start;
    TokenRange y = Peek(x);
    bool pointerToFunction = false;
    bool pointerToArray = false;
    TokenRange after;
    if (Is(y, "(")) {
        if (starNameClose(y, after)) {
            pointerToFunction = Is(after, "(");
            pointerToArray = Is(after, "[");
        }
    } else if (!Is(y, ";")) {
        while (!endsTypePart(y)) {
            if (Is(x, "{")) {
                x = MatchBrace(x);
                y = Peek(x);
                break;
            }
            if (Is(x, "*") || Is(x, "&")) break;
            if (TokenRange close; Is(x, "<") && FindAngleClose(x, close)) x = ReadUpTo(x, close);
            x = Advance(x);
            y = Peek(x);
            if (!Is(y, "(") && starNameClose(y, after) && Is(after, "(")) pointerToFunction = true;
            if (Is(y, ";")) break;
        }
    }
    if (Is(y, "(")) pointerToFunction = tokens.IsFunctionPointerDecl(y, LookAheadEnd(y));
    // A pointer-to-function or pointer-to-array declarator begins with its parenthesis.
    return (pointerToFunction || pointerToArray) ? Advance(x) : x;
}
