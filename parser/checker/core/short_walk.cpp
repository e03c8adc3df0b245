// A walk that stops short: a handler that gives up inside a construct and hands back the end
// of the text, without failing, would end the walk there; every table would stop at that
// point while the run reports success. Such a construct is passed over and counted like one
// whose handler failed, so the tables go on after it and the count tells that they miss it.
#include "parser/checker/core/checker_base.h"

TokenRange CheckerBase::PassOverWalkStoppedShort(TokenRange start, iterator end, const WalkMark& mark, bool inBody) {
    if (context.failedBeyondPassOver || IsEnd(start) || !TextGoesOnAfter(start, end)) return TokenRange{};
    parseFailed = true;
    return PassOverFailed(start, end, mark, inBody);
}

bool CheckerBase::TextGoesOnAfter(TokenRange start, iterator end) {
    const int line = currentLine;
    const TokenRange last = lastToken;
    int groups = 0;
    const bool goesOn = !IsEnd(ReadToConstructEnd(start, end, groups));
    currentLine = line;
    lastToken = last;
    return goesOn;
}
