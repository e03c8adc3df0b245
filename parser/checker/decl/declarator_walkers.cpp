// Declarations passed whole, up to their ';'.
#include "parser/checker/decl/declaration_checker.h"

// One depth count serves all three bracket kinds, so a ';' inside "{ int a ; }" is passed; the
// stopping token is returned, not consumed.
TokenRange DeclarationChecker::PassToSemicolon(TokenRange token, iterator end) {
    int depth = 0;
    TokenRange t = token;
    while (!IsEnd(t)) {
        if (depth == 0 && Is(t, ";")) return t;
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) ++depth;
        if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            if (depth == 0) return t;  // the enclosing body ends
            --depth;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    // The text ran out before a closing ';', so this is an end token.
    return t;
}
