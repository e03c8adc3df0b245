// Function heads: how far the head of a function declaration reaches, so that the walker
// goes on at the right token with the right line count. Functions give no records.
#include "core/paths/file_kind.h"
#include "parser/preprocess/declscan/decl_scanner.h"

TokenRange CDeclScanner::ScanFunctionDecl(TokenRange start, iterator end) {
    varKind = 2;

    TokenRange current = start;
    while (!IsEnd(current)) {
        if (fileKind == FILE_KIND_CPP && Is(current, "operator")) {
            // The operator's name runs to the first '(' that does not follow the word
            // operator itself, so "operator ( ) (" ends at the second parenthesis.
            TokenRange previous = current;
            current = Advance(current);
            while (!IsEnd(current) && !(Is(current, "(") && !Is(previous, "operator"))) {
                if (Is(current, ";") || Is(current, "{") || Is(current, "}")) break;
                previous = current;
                current = Advance(current);
            }
            break;
        }
        TokenRange next = Peek(current);
        if ((BeginsName(current) && Is(next, "(")) || Is(next, ";") || Is(next, "{")) {
            current = Advance(current);
            break;
        }
        current = Advance(current);
    }

    if (Is(current, "(")) {
        PushScope(kParamListScope);
        current = ScanParamList(current, end);
        scopes.pop_back();
    }
    if (Is(current, "=")) {
        current = Advance(current);
        if (BeginsWith(current, '0')) current = Advance(current);  // pure virtual
    }
    if (Is(current, "const")) current = Advance(current);
    return current;
}

TokenRange CDeclScanner::ScanParamList(TokenRange open, iterator /*end*/) {
    TokenRange p = Advance(open);
    if (Is(p, "void") && Is(Peek(p), ")")) return Advance(Advance(p));
    if (Is(p, ")")) return Advance(p);
    int parens = 1;
    while (!IsEnd(p)) {
        if (Is(p, "(")) {
            ++parens;
        } else if (Is(p, ")")) {
            if (--parens == 0) return Advance(p);
        } else if (TokenRange close; Is(p, "<") && FindAngleClose(p, close)) {
            // A template argument list is passed whole; a '<' that closes nowhere in the
            // list is a comparison in a default argument and is passed alone.
            p = ReadUpTo(p, close);
        }
        p = Advance(p);
    }
    return p;
}
