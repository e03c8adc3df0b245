// Statements of a function body: each is passed whole (brackets balanced, up to its ';'
// or the end of its block); blocks, delete and __leave go to their own checks.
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
    if (Is(token, "{")) return CheckBlockStatement(token, end, line, statementKind, depth);
    if (Is(token, "delete") || Is(token, "__leave")) {
        if (fileKind == 100) AddViolation(currentLine, 1110, 36, CTokenScanner::TokenText(token), -1);
        return Is(token, "delete") ? CheckDelete(token, end) : CheckLeave(token, end);
    }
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
            t = CheckBlockStatement(t, end, line, 15, depth + 1);
            if (blockEnds) return t;
            continue;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
}
