// Classes, namespaces, using declarations and pointer-to-function declarations at the
// level of external declarations: passed whole, members walked.
#include "parser/checker/rule_checker.h"
#include "parser/reform/declscan/depth_guard.h"

TokenRange CRuleChecker::CheckClassBody(TokenRange token, iterator end, int /*inTypedef*/) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailWalk();
    TokenRange t = NextToken(token.second, end, 1);
    while (!IsEnd(t) && !Is(t, "{")) {
        if (Is(t, ";")) {
            lastToken = t;
            return NextToken(t.second, end, 1);
        }
        if (Is(t, "}")) return t;
        if (Is(t, "(")) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        }
        t = NextToken(t.second, end, 1);
    }
    if (IsEnd(t)) return t;
    int savedMode = declarationMode;
    int savedAccess = accessKind;
    bool savedBodyFlag = bodyFlag;
    accessList.push_back(accessKind);
    TokenRange after = CheckMemberList(NextToken(t.second, end, 1), end);
    accessList.pop_back();
    declarationMode = savedMode;
    accessKind = savedAccess;
    bodyFlag = savedBodyFlag;
    if (parseFailed) return TokenRange{};
    return FinishDeclaratorTail(after, end);
}

TokenRange CRuleChecker::CheckNamespace(TokenRange token, iterator end) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailWalk();
    TokenRange t = NextToken(token.second, end, 1);
    while (!IsEnd(t) && !Is(t, "{")) {
        if (Is(t, ";")) {  // namespace A = B ;
            lastToken = t;
            return NextToken(t.second, end, 1);
        }
        if (Is(t, "}")) return t;
        t = NextToken(t.second, end, 1);
    }
    if (IsEnd(t)) return t;
    return CheckMemberList(NextToken(t.second, end, 1), end);
}

TokenRange CRuleChecker::CheckUsing(TokenRange token, iterator end) { return SkipStatement(token, end); }
