// Matching bracket groups and skipping them.
#include "core/scanner/token_check.h"
#include "core/scanner/token_scanner.h"

using token_check::AtEnd;
using token_check::BeginsWith;

// The opener is already counted, so depth starts at 1 and reading begins behind it. Only the given
// pair is counted; other brackets pass as plain tokens. Without a closer the result is the end
// token.
TokenRange CTokenScanner::FindMatching(TokenRange opener, iterator end, bool echo, char open, char close) {
    int depth = 1;
    TokenRange t = opener;
    for (;;) {
        t = GetToken(t.second, end, echo);
        if (AtEnd(t, end)) return t;
        if (BeginsWith(t, open)) {
            ++depth;
        } else if (BeginsWith(t, close) && --depth == 0) {
            // The result is the token after the closer: for "(a(b)c) d" depth runs 1, 2, 1, 0 and
            // d is returned.
            return GetToken(t.second, end, echo);
        }
    }
}

TokenRange CTokenScanner::FindMatchingParen(TokenRange opener, iterator end, bool echo) {
    return FindMatching(opener, end, echo, '(', ')');
}

TokenRange CTokenScanner::FindMatchingBrace(TokenRange opener, iterator end, bool echo) {
    return FindMatching(opener, end, echo, '{', '}');
}

TokenRange CTokenScanner::FindMatchingBracket(TokenRange opener, iterator end, bool echo) {
    return FindMatching(opener, end, echo, '[', ']');
}

// Counts apart from FindMatching because one token can close several levels here.
TokenRange CTokenScanner::FindMatchingAngle(TokenRange opener, iterator end, bool echo) {
    int depth = 1;
    TokenRange t = opener;
    for (;;) {
        t = GetToken(t.second, end, echo);
        if (AtEnd(t, end)) return t;
        if (BeginsWith(t, '<')) {
            ++depth;
        } else if (BeginsWith(t, '>')) {
            // ">>" closes two levels, ">=" and ">>=" one and two.
            for (iterator it = t.first; !(it == t.second) && *it == '>'; ++it) --depth;
            // Depth can drop below zero: a ">>" met at depth 1 leaves -1, which also ends the
            // group.
            if (depth <= 0) return GetToken(t.second, end, echo);
        }
    }
}

// The start token may itself be the opener. Tokens before the opener are passed over, and a range
// without one gives the end token.
TokenRange CTokenScanner::SkipGroup(TokenRange start, iterator end, char open, char close) {
    TokenRange t = start;
    while (!AtEnd(t, end) && !BeginsWith(t, open)) t = GetToken(t.second, end, true);
    if (AtEnd(t, end)) return t;
    return FindMatching(t, end, true, open, close);
}

TokenRange CTokenScanner::SkipParenGroup(TokenRange start, iterator end) { return SkipGroup(start, end, '(', ')'); }

TokenRange CTokenScanner::SkipBraceGroup(TokenRange start, iterator end) { return SkipGroup(start, end, '{', '}'); }

// The first deciding token wins: "int a = f(1);" gives 1, as '=' comes before '('. Reaching the
// end without one gives 0.
int CTokenScanner::ScanDeclKind(TokenRange start, iterator end) {
    for (TokenRange t = start; !AtEnd(t, end); t = Next(t, end)) {
        if (BeginsWith(t, '(')) return 2;
        if (BeginsWith(t, ';') || BeginsWith(t, '=')) return 1;
        if (BeginsWith(t, '{')) return 3;
    }
    return 0;
}
