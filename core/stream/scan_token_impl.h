#pragma once
// The token cutter behind ScanToken, inline so that the scanner's reading loop does not
// pay a call per token. Include only from the token layer's own sources.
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
// hidden in the token.
inline TokenRange CutToken(BrenStream::iterator start, BrenStream::iterator end, int& lines) {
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
