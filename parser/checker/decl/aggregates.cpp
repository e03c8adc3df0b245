// Struct, union, enum and typedef definitions: their bodies are walked member by member,
// their declarators passed up to the closing ';'.
#include "parser/checker/rule_checker.h"
#include "parser/reform/declscan/depth_guard.h"

namespace {

// The token at or after t that opens the body: the '{' (or the end).
TokenRange FindBodyBrace(CRuleChecker& checker, TokenRange t, BrenStream::iterator end) {
    while (t.first.ptr != nullptr && !CTokenScanner::IsWordAt(t, "{")) t = checker.NextToken(t.second, end, 1);
    return t;
}

}  // namespace

TokenRange CRuleChecker::FinishDeclaratorTail(TokenRange token, iterator end) {
    if (IsEnd(token)) return token;
    if (Is(token, ";")) {
        lastToken = token;
        return NextToken(token.second, end, 1);
    }
    if (Is(token, "}")) return token;  // the enclosing body ends: its owner reads the '}'
    return SkipStatement(token, end);
}

TokenRange CRuleChecker::CheckAggregateBody(TokenRange token, iterator end, int scopeKind) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailWalk();
    TokenRange brace = FindBodyBrace(*this, token, end);
    if (IsEnd(brace)) return brace;
    ScopeRecord scope;
    scope.startLine = currentLine;
    scope.key = currentLine;
    scope.parentKey = scopeStack.empty() ? 0 : scopeStack.back().key;
    scope.kind = scopeKind;
    scopeStack.push_back(scope);
    int savedMode = declarationMode;
    int savedAccess = accessKind;
    ++nestingDepth;
    TokenRange after = CheckMemberList(NextToken(brace.second, end, 1), end);
    --nestingDepth;
    declarationMode = savedMode;
    accessKind = savedAccess;
    scopeStack.pop_back();
    if (parseFailed) return TokenRange{};
    return FinishDeclaratorTail(after, end);
}

TokenRange CRuleChecker::CheckStructDef(TokenRange token, iterator end, int /*inTypedef*/) {
    return CheckAggregateBody(token, end, 22);
}

TokenRange CRuleChecker::CheckUnionDef(TokenRange token, iterator end, int /*inTypedef*/) {
    return CheckAggregateBody(token, end, 25);
}

TokenRange CRuleChecker::CheckEnumDef(TokenRange token, iterator end, int /*inTypedef*/) {
    TokenRange brace = FindBodyBrace(*this, token, end);
    if (IsEnd(brace)) return brace;
    lexer.SetLine(currentLine);
    TokenRange after = lexer.FindMatchingBrace(brace, end, true);
    currentLine = lexer.GetLine();
    return FinishDeclaratorTail(after, end);
}

TokenRange CRuleChecker::CheckTypedef(TokenRange token, iterator end) {
    TokenRange next = NextToken(token.second, end, 1);
    if (IsEnd(next)) return next;
    if (lexer.ScanDeclKind(next, end) == 3) {
        if (Is(next, "struct")) return CheckStructDef(next, end, 1);
        if (Is(next, "union")) return CheckUnionDef(next, end, 1);
        if (Is(next, "enum")) return CheckEnumDef(next, end, 1);
        if (Is(next, "class")) return CheckClassBody(next, end, 1);
    }
    return SkipStatement(next, end);
}
