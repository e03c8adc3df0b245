// Statements whose rules and records come with later checks: case labels, jumps, try and
// __try. Each is walked here so that the walk stays in step
// with the text and the statements nested in its bodies are checked; none records
// anything of its own yet.
#include "parser/checker/rule_checker.h"

namespace {

constexpr int kContextIf = 1;
constexpr int kContextTry = 10;
constexpr int kContextSehTry = 33;
constexpr int kContextSehFinally = 34;

}  // namespace

TokenRange CRuleChecker::CheckCaseLabel(TokenRange token, iterator end, int /*switchLine*/,
                                        const std::string& /*text*/) {
    // The label up to its ':'; the statements after it are walked by the enclosing block.
    TokenRange t = Advance(token, end);
    while (!IsEnd(t) && !Is(t, ":")) {
        if (Is(t, ";")) return Advance(t, end);
        if (Is(t, "{") || Is(t, "}")) return t;  // a label without ':'
        t = Is(t, "(") ? PassParenGroup(t, end) : Advance(t, end);
    }
    return IsEnd(t) ? t : Advance(t, end);
}

TokenRange CRuleChecker::CheckGoto(TokenRange token, iterator end) { return SkipStatement(token, end); }

TokenRange CRuleChecker::CheckReturn(TokenRange token, iterator end, int /*contextKind*/) {
    return SkipStatement(token, end);
}

TokenRange CRuleChecker::CheckContinue(TokenRange token, iterator end) { return SkipStatement(token, end); }

TokenRange CRuleChecker::CheckBreak(TokenRange token, iterator end, int /*contextKind*/) {
    return SkipStatement(token, end);
}

TokenRange CRuleChecker::CheckThrow(TokenRange token, iterator end) { return SkipStatement(token, end); }

TokenRange CRuleChecker::CheckCodeAfterJump(TokenRange token, iterator /*end*/, int /*line*/, int /*jumpCode*/) {
    // The statements after the jump are walked by the enclosing block.
    return token;
}

TokenRange CRuleChecker::CheckTry(TokenRange token, iterator end) {
    TokenRange t = WalkConstructBody(Advance(token, end), end, kContextTry, nestingDepth);
    while (Is(t, "catch")) {
        TokenRange body = PassParenGroup(Advance(t, end), end);
        t = WalkConstructBody(body, end, kContextIf, nestingDepth);
    }
    return t;
}

TokenRange CRuleChecker::CheckSehTry(TokenRange token, iterator end) {
    TokenRange t = WalkConstructBody(Advance(token, end), end, kContextSehTry, nestingDepth);
    if (Is(t, "__except")) {
        TokenRange body = PassParenGroup(Advance(t, end), end);
        return WalkConstructBody(body, end, kContextIf, nestingDepth);
    }
    if (Is(t, "__finally")) return WalkConstructBody(Advance(t, end), end, kContextSehFinally, nestingDepth);
    return t;
}
