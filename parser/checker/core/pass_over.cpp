// Passing over what the walk cannot read: a declaration or statement whose handler failed is
// read again as bracket groups up to the next point where the grammar is known again, and the
// walk goes on after it, so that one unreadable construct does not cost the whole file.
#include <string>
#include <utility>

#include "parser/checker/core/checker_base.h"

namespace {

bool Opens(const TokenRange& token) {
    return CTokenScanner::IsWordAt(token, "(") || CTokenScanner::IsWordAt(token, "[") ||
           CTokenScanner::IsWordAt(token, "{");
}

bool Closes(const TokenRange& token) {
    return CTokenScanner::IsWordAt(token, ")") || CTokenScanner::IsWordAt(token, "]") ||
           CTokenScanner::IsWordAt(token, "}");
}

// A construct whose body is followed by more of it: the declarators and ';' of an aggregate
// or an initialiser list, an else, a catch, the while of a do.
bool GoesOnAfterBody(const TokenRange& start, const TokenRange& next) {
    for (const char* word : {";", ",", "else", "catch"}) {
        if (CTokenScanner::IsWordAt(next, word)) return true;
    }
    if (CTokenScanner::IsWordAt(start, "do")) return CTokenScanner::IsWordAt(next, "while");
    for (const char* word : {"struct", "class", "union", "enum", "typedef"}) {
        if (CTokenScanner::IsWordAt(start, word)) return true;
    }
    return false;
}

}  // namespace

std::pair<std::string, int> CheckerBase::GetFirstPassOver() const {
    if (context.passOverLines.empty()) return {};
    return SourcePlaceOf(context.passOverLines.front());
}

std::vector<std::pair<std::string, int>> CheckerBase::GetPassOverPlaces() const {
    std::vector<std::pair<std::string, int>> places;
    for (int line : context.passOverLines) places.push_back(SourcePlaceOf(line));
    return places;
}

std::pair<std::string, int> CheckerBase::SourcePlaceOf(int line) const {
    std::string fileName;
    const int sourceLine = SourcePositionOf(line, fileName);
    if (fileName.empty()) fileName = file.sourcePath;
    return {fileName, sourceLine};
}

TokenRange CheckerBase::FailBeyondPassOver() {
    context.failedBeyondPassOver = true;
    return FailWalk();
}

CheckerBase::WalkMark CheckerBase::MarkWalk() const {
    return WalkMark{currentLine, scopes.Mark(), walk.Mark(), flags, function.Position()};
}

void CheckerBase::RestoreWalk(const WalkMark& mark) {
    scopes.RestoreTo(mark.scopeDepths);
    walk.RestoreTo(mark.stackDepths);
    flags = mark.flags;
    function.Position() = mark.position;
}

TokenRange CheckerBase::PassOverFailed(TokenRange start, iterator end, const WalkMark& mark, bool inBody) {
    if (!parseFailed || context.failedBeyondPassOver || IsEnd(start)) return TokenRange{};
    parseFailed = false;
    RestoreWalk(mark);
    // The construct is read again from its first token, whose line is the mark's.
    currentLine = mark.line;
    CountPassOver(mark.line);
    return PassOverConstruct(start, end, inBody);
}

void CheckerBase::CountPassOver(int line) {
    ++context.passOverCount;
    context.passOverLines.push_back(line);
}

TokenRange CheckerBase::PassOverConstruct(TokenRange start, iterator end, bool inBody) {
    int groups = 0;  // open brackets of the construct
    const TokenRange t = ReadToConstructEnd(start, end, groups);
    // The text ends inside the construct, or inside the body around it.
    if (IsEnd(t) && (groups > 0 || inBody)) FailBeyondPassOver();
    return t;
}

TokenRange CheckerBase::ReadToConstructEnd(TokenRange start, iterator end, int& groups) {
    lastToken = start;
    // A construct that starts with a closing bracket is that bracket alone.
    if (Closes(start)) return NextToken(start.second, end, 1);
    TokenRange t = start;
    while (!IsEnd(t)) {
        const bool closes = Closes(t);
        if (closes && groups == 0) return t;  // the group around the construct ends here
        lastToken = t;
        if (Opens(t)) {
            ++groups;
        } else if (closes) {
            --groups;
        } else if (Is(t, ";") && groups == 0) {
            return NextToken(t.second, end, 1);
        }
        TokenRange next = NextToken(t.second, end, 1);
        if (closes && groups == 0 && Is(t, "}") && !GoesOnAfterBody(start, next)) return next;
        t = next;
    }
    return t;
}
