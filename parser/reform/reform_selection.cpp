// Selection statements: if with its chain of else and else if parts, switch, and the
// case and default labels of a switch body. Every body ends up as a block whose braces
// stand on lines of their own.

#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealIf(TokenRange keyword, iterator end) {
    const int number = ++ifCounter;
    const int firstOutLine = outLine;
    TokenRange head = DealCondition(keyword, end);
    if (IsEnd(head)) return head;
    headState.braceLines.push_back(curLine);
    TokenRange after = DealControlledBody(1, number, firstOutLine, head, Advance(head));
    PopBraceLine();
    // The chain is walked here, one else at a time, so a long else-if chain nests nothing.
    while (!IsEnd(after) && Is(after, "else")) after = DealElse(after, end);
    return after;
}

TokenRange CSrcReformer::DealElse(TokenRange keyword, iterator end) {
    int number = ++elseCounter;
    Put(keyword);
    const int firstOutLine = outLine;
    TokenRange head = keyword;
    TokenRange body = Advance(keyword);
    headState.braceLines.push_back(curLine);
    int kind = 2;
    if (Is(body, "if")) {
        number = ++elseIfCounter;
        kind = 42;
        TokenRange stop = DealCondition(body, end);
        if (!IsEnd(stop)) {
            head = stop;
            body = Advance(stop);
        } else {
            body = stop;
        }
    }
    TokenRange after = DealControlledBody(kind, number, firstOutLine, head, body);
    PopBraceLine();
    return after;
}

TokenRange CSrcReformer::DealSwitch(TokenRange keyword, iterator end) {
    const int firstOutLine = outLine;
    ++switchCounter;
    TokenRange head = DealCondition(keyword, end);
    if (IsEnd(head)) return head;
    TokenRange body = Advance(head);
    const bool braced = Is(body, "{");
    OpenControlledBody(braced, head, body);
    headState.braceLines.push_back(curLine);
    TokenRange after = DealStatement(body, end);
    // The number is the switch counter after the body: nested switches have counted.
    if (!braced) CloseControlledBody(9, switchCounter, firstOutLine, after);
    PopBraceLine();
    return after;
}

TokenRange CSrcReformer::DealCaseLabel(TokenRange keyword, iterator end) {
    const int number = ++caseCounter;
    Put(keyword);
    const int firstOutLine = outLine;
    TokenRange t = Advance(keyword);
    TokenRange colon = keyword;
    TokenRange body = EndToken();
    while (!IsEnd(t)) {
        if (BeginsWith(t, ':') && !Is(t, "::")) {
            Put(t);
            colon = t;
            body = Advance(t);
            break;
        }
        if (Is(t, ";") || Is(t, "{") || Is(t, "}")) return PassOverUnread(t);  // a label without its ':'

        Put(t);
        t = Advance(t);
    }

    headState.braceLines.push_back(curLine);
    const bool braced = Is(body, "{") && IsWholeCaseBlock(body, end);
    OpenControlledBody(braced, colon, body);
    TokenRange after = body;
    if (braced) {
        after = DealStatement(body, end);
    } else if (!Is(body, "case") && !Is(body, "}")) {
        // The label's statements, up to the next label or the end of the switch body.
        while (!IsEnd(after) && !Is(after, "case") && !Is(after, "default") && !Is(after, "}")) {
            after = MoveOn(DealStatement(after, end), after);
        }
    }
    if (!braced) CloseControlledBody(5, number, firstOutLine, after);
    PopBraceLine();
    return after;
}

bool CSrcReformer::IsWholeCaseBlock(TokenRange brace, iterator end) {
    tokens.SetLine(curLine);
    TokenRange after = tokens.FindMatchingBrace(brace, end, false);
    if (IsEnd(after)) return false;
    return Is(after, "}") || Is(after, "case") || Is(after, "default");
}
