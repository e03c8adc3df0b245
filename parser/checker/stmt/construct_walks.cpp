// Statements whose rules and records come with later checks: if and else, for, switch and
// case labels. Each is walked here so that the walk stays in step
// with the text and the statements nested in its bodies are checked; none records
// anything of its own yet.
#include "parser/checker/rule_checker.h"

namespace {

constexpr int kContextIf = 1;
constexpr int kContextElse = 2;
constexpr int kContextFor = 4;
constexpr int kContextSwitch = 9;  // any kind but 15: the body's '}' comes back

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

TokenRange CRuleChecker::CheckCodeAfterJump(TokenRange token, iterator /*end*/, int /*line*/, int /*jumpCode*/) {
    // The statements after the jump are walked by the enclosing block.
    return token;
}
