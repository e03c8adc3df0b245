// Statements of a function body: each is passed whole (brackets balanced, up to its ';'
// or the end of its block), blocks statement by statement.
#include "parser/checker/rule_checker.h"
#include "parser/reform/declscan/depth_guard.h"

namespace {

// Statements whose block ends them (the reformatter gives every controlled body braces).
bool EndsWithBlock(const TokenRange& token) {
    for (const char* word : {"if", "else", "while", "for", "switch", "try", "catch", "case", "default", "__try",
                             "__except", "__finally"}) {
        if (CTokenScanner::IsWordAt(token, word)) return true;
    }
    return false;
}

}  // namespace

TokenRange CRuleChecker::CheckStatement(TokenRange token, iterator end, int line, int statementKind, int depth) {
    if (IsEnd(token)) return token;
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailWalk();
    if (Is(token, "{")) return CheckBlockStatement(token, end, line, statementKind, depth + 1);
    bool blockEnds = EndsWithBlock(token);
    TokenRange t = token;
    for (;;) {
        if (IsEnd(t) || parseFailed) return TokenRange{};
        if (Is(t, "(")) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        }
        if (Is(t, ";")) {
            lastToken = t;
            return NextToken(t.second, end, 1);
        }
        if (Is(t, "}") && !(t.first == token.first)) return t;  // the enclosing block ends
        if (Is(t, "{")) {
            t = CheckBlockStatement(t, end, currentLine, statementKind, depth + 1);
            if (blockEnds) return t;
            continue;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
}

TokenRange CRuleChecker::CheckBlockStatement(TokenRange brace, iterator end, int line, int statementKind,
                                             int depth) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailWalk();
    ++nestingDepth;
    TokenRange t = NextToken(brace.second, end, 1);
    while (!IsEnd(t) && !Is(t, "}") && !parseFailed) t = CheckStatement(t, end, line, statementKind, depth);
    --nestingDepth;
    if (IsEnd(t) || parseFailed) return TokenRange{};
    lastToken = t;
    return NextToken(t.second, end, 1);
}
