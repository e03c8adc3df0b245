// Statements whose rules and records come with later checks: if and else, for, switch and
// case labels, jumps, try and __try. Each is walked here so that the walk stays in step
// with the text and the statements nested in its bodies are checked; none records
// anything of its own yet.
#include "parser/checker/rule_checker.h"

namespace {

constexpr int kContextIf = 1;
constexpr int kContextElse = 2;
constexpr int kContextFor = 4;
constexpr int kContextSwitch = 9;  // any kind but 15: the body's '}' comes back
constexpr int kContextTry = 10;
constexpr int kContextSehTry = 33;
constexpr int kContextSehFinally = 34;

}  // namespace

TokenRange CRuleChecker::CheckIf(TokenRange token, iterator end) {
    TokenRange t = PassParenGroup(Advance(token, end), end);
    t = WalkConstructBody(t, end, kContextIf, nestingDepth);
    while (Is(t, "else")) {
        TokenRange next = Advance(t, end);
        if (!Is(next, "if")) return WalkConstructBody(next, end, kContextElse, nestingDepth);
        next = PassParenGroup(Advance(next, end), end);
        t = WalkConstructBody(next, end, kContextIf, nestingDepth);
    }
    return t;
}

TokenRange CRuleChecker::CheckFor(TokenRange token, iterator end) {
    TokenRange body = PassParenGroup(Advance(token, end), end);
    return WalkConstructBody(body, end, kContextFor, nestingDepth);
}

TokenRange CRuleChecker::CheckSwitch(TokenRange token, iterator end) {
    // The case labels of the body read the innermost switch's line from the stack.
    switchStack.push_back(currentLine);
    TokenRange body = PassParenGroup(Advance(token, end), end);
    TokenRange after = WalkConstructBody(body, end, kContextSwitch, nestingDepth);
    if (!switchStack.empty()) switchStack.pop_back();
    return after;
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
