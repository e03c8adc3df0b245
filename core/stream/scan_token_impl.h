#pragma once
// The token cutter behind ScanToken, inline so that the scanner's reading loop does not
// pay a call per token. Include only from the token layer's own sources.
#include <string>

#include "core/stream/bren_stream.h"
#include "core/stream/char_class.h"

namespace scan_token_detail {

using char_class::IsBlank;
using char_class::IsDigit;
using char_class::IsIdentPart;
using char_class::IsIdentStart;
using char_class::IsNumberPart;
using char_class::IsOperatorChar;

// A scanning position with the end it must not pass. The stream's own end (a null
// character pointer) also stops it, so a start beyond the given end cannot run away.
struct Cursor {
    BrenStream::iterator pos;
    const char* stop;

    bool AtEnd() const { return pos.ptr == stop || pos.ptr == nullptr; }
    char Peek() const { return *pos.ptr; }
    void Step() { ++pos; }
    // Takes the next character when it is c.
    bool Take(char c) {
        if (AtEnd() || Peek() != c) return false;
        Step();
        return true;
    }
};

inline void ScanIdentifier(Cursor& c) {
    while (!c.AtEnd() && IsIdentPart(c.Peek())) c.Step();
}

// From the first digit: letters, digits, '.' and '_'; a sign directly after 'e' or 'E'.
inline void ScanNumber(Cursor& c, char firstDigit) {
    char taken = firstDigit;
    while (!c.AtEnd()) {
        char next = c.Peek();
        bool exponentSign = (taken == 'e' || taken == 'E') && (next == '+' || next == '-');
        if (!exponentSign && !IsNumberPart(next)) break;
        c.Step();
        taken = next;
    }
}

// After the opening delimiter: up to and including the closing one; a backslash takes
// the character after it. Returns the number of backslash-newlines inside.
inline int ScanQuoted(Cursor& c, char delimiter) {
    int joined = 0;
    while (!c.AtEnd()) {
        char ch = c.Peek();
        c.Step();
        if (ch == delimiter) break;
        if (ch == '\\' && !c.AtEnd()) {
            if (c.Peek() == '\n') ++joined;
            c.Step();
        }
    }
    return joined;
}

inline void ScanCharLiteral(Cursor& c) { ScanQuoted(c, '\''); }

inline int ScanStringLiteral(Cursor& c) { return ScanQuoted(c, '"'); }

// The identifier from first to stop is the prefix of a raw string literal: R, LR, uR, UR, u8R.
inline bool IsRawPrefix(BrenStream::iterator first, BrenStream::iterator stop) {
    char text[4] = {};
    int n = 0;
    for (BrenStream::iterator it = first; !(it == stop); ++it) {
        if (n == 3) return false;
        text[n++] = *it;
    }
    if (n == 0 || text[n - 1] != 'R') return false;
    if (n == 1) return true;
    if (n == 2) return text[0] == 'L' || text[0] == 'u' || text[0] == 'U';
    return text[0] == 'u' && text[1] == '8';
}

// At the '"' after a raw prefix: the delimiter up to '(', then everything, line ends and
// quotes included, up to ')', the delimiter and '"'. Gives the number of line ends inside,
// or -1 (the cursor then undefined) when the text is no raw literal: the delimiter is too
// long or holds a blank, a bracket or a backslash, or the literal is not closed.
inline int ScanRawString(Cursor& c) {
    c.Step();  // the '"'
    std::string closer = ")";
    for (;;) {
        if (c.AtEnd() || closer.size() > 17) return -1;
        const char ch = c.Peek();
        c.Step();
        if (ch == '(') break;
        if (IsBlank(ch) || ch == '\n' || ch == ')' || ch == '\\' || ch == '"') return -1;
        closer += ch;
    }
    closer += '"';
    int newlines = 0;
    std::size_t matched = 0;  // characters of the closer matched so far
    while (!c.AtEnd()) {
        const char ch = c.Peek();
        c.Step();
        if (ch == '\n') ++newlines;
        if (ch == closer[matched]) {
            if (++matched == closer.size()) return newlines;
        } else {
            matched = ch == ')' ? 1 : 0;
        }
    }
    return -1;
}

// After '.': ".5" (digits only), "..", "...", ".*" or ".".
inline void ScanDot(Cursor& c) {
    if (c.AtEnd()) return;
    char next = c.Peek();
    if (IsDigit(next)) {
        while (!c.AtEnd() && IsDigit(c.Peek())) c.Step();
    } else if (next == '.') {
        while (c.Take('.')) {
        }
    } else if (next == '*') {
        c.Step();
    }
}

// After '/': a comment opener with the operator characters joined to it, "/=" or "/".
inline void ScanSlash(Cursor& c) {
    if (c.AtEnd()) return;
    char next = c.Peek();
    if (next == '/' || next == '*') {
        c.Step();
        while (!c.AtEnd() && IsOperatorChar(c.Peek())) c.Step();
    } else if (next == '=') {
        c.Step();
    }
}

// After '<': "<", "<<", "<=", "<<=".
inline void ScanLess(Cursor& c) {
    c.Take('<');
    c.Take('=');
}

// After '>': up to two more '>', then an optional '='.
inline void ScanGreater(Cursor& c) {
    if (c.Take('>')) c.Take('>');
    c.Take('=');
}

// After the first character of an operator: one of the allowed second characters.
inline void TakeOneOf(Cursor& c, const char* seconds) {
    if (c.AtEnd()) return;
    char next = c.Peek();
    for (; *seconds != '\0'; ++seconds) {
        if (next == *seconds) {
            c.Step();
            return;
        }
    }
}

// ScanToken without the thread's line count: lines receives 1 plus the backslash-newlines
// hidden in the token and the line ends of a raw string literal.
[[gnu::always_inline]] inline TokenRange CutToken(BrenStream::iterator start, BrenStream::iterator end, int& lines) {
    lines = 1;
    if (start == end) return {end, end};
    Cursor c{start, end.ptr};
    while (!c.AtEnd() && IsBlank(c.Peek())) c.Step();
    if (c.AtEnd()) return {end, end};

    BrenStream::iterator first = c.pos;
    char ch = c.Peek();
    c.Step();
    if (IsIdentStart(ch)) {
        if (ch == 'L' && c.Take('\'')) {
            ScanCharLiteral(c);
        } else {
            ScanIdentifier(c);
            // A raw string literal is one token, its prefix, quotes and line ends included.
            if (!c.AtEnd() && c.Peek() == '"' && IsRawPrefix(first, c.pos)) {
                Cursor raw = c;
                const int newlines = ScanRawString(raw);
                if (newlines >= 0) {
                    c = raw;
                    lines += newlines;
                }
            }
        }
    } else if (IsDigit(ch)) {
        ScanNumber(c, ch);
    } else {
        switch (ch) {
            case '.': ScanDot(c); break;
            case '\'': ScanCharLiteral(c); break;
            case '"': lines += ScanStringLiteral(c); break;
            case '/': ScanSlash(c); break;
            case '<': ScanLess(c); break;
            case '>': ScanGreater(c); break;
            case '-': TakeOneOf(c, "-=>"); break;
            case '+': TakeOneOf(c, "+="); break;
            case '&': TakeOneOf(c, "&="); break;
            case '|': TakeOneOf(c, "|="); break;
            case '!': case '%': case '*': case '=': case '^': c.Take('='); break;
            case ':': c.Take(':'); break;
            case '#': c.Take('#'); break;
            case '\\': c.Take('\n'); break;
            default: break;  // newline, brackets, punctuation, other bytes: one character
        }
    }
    return {first, c.pos};
}

}  // namespace scan_token_detail
