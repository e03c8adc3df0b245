// Code after a jump: the statements that follow a goto, return, continue, break or throw
// in the same block can never run. They are still checked, and their lines go to the
// condition table as one unreachable span. The loop query tells which loop a line lies in.
#include <limits>

#include "parser/checker/stmt/statement_checker.h"

namespace {

constexpr int kNoEnclosingLoop = 1000000;
constexpr int kLoopFor = 509;
constexpr int kLoopWhile = 510;
constexpr int kLoopDo = 511;
constexpr int kNoLineBound = std::numeric_limits<int>::max();

bool SamePosition(const TokenRange& a, const TokenRange& b) { return a.first == b.first; }

}  // namespace

int StatementChecker::JumpWalkLastLine() const {
    if (function.functionIndex < 1 || function.functionIndex > static_cast<int>(file.tables.funNameTable.size())) return kNoLineBound;
    const int closingLine = file.tables.funNameTable[function.functionIndex - 1].spareInt2;
    return closingLine > 0 ? closingLine : kNoLineBound;
}

TokenRange StatementChecker::CheckCodeAfterJump(TokenRange token, iterator end, int line, int jumpCode) {
    if (IsEnd(token) || parseFailed) return token;
    // The jump ends its block.
    if (Is(token, "}")) return token;
    TokenRange next = PeekToken(token.second, end);
    // A label (a name, default or a case) follows: it can be jumped to, so it runs.
    if (IsEnd(next) || Is(next, ":") || Is(token, "case")) return token;

    ConditionData span;
    span.startLine = currentLine;
    span.kind = jumpCode;
    const int lastAllowedLine = JumpWalkLastLine();
    TokenRange position = token;
    for (;;) {
        if (Is(position, "}") || Is(next, ":") || Is(position, "case")) break;
        // The walk never leaves the function it started in.
        if (currentLine > lastAllowedLine) break;
        const TokenRange statement = position;
        position = CheckStatement(position, end, line, jumpCode, 0);
        if (parseFailed) return TokenRange{};
        if (Is(statement, "{") && Is(position, "}")) {
            // A block hands back its own '}': the span takes the line after it.
            position = Advance(position, end);
            span.endLine = currentLine;
        } else {
            span.endLine = currentLine - 1;
        }
        if (IsEnd(position)) break;
        // A statement the checks could not take apart is stepped over token by token, so
        // that every round moves on.
        if (SamePosition(position, statement)) position = Advance(position, end);
        if (IsEnd(position) || Is(position, "}")) break;
        next = PeekToken(position.second, end);
        if (IsEnd(next)) break;
    }
    file.tables.unreachableRanges.push_back(span);
    return position;
}

int StatementChecker::FindEnclosingLoop(int line, int& loopKind) const {
    int best = kNoEnclosingLoop;
    // Nested loops end later the further out they lie: the smallest end is the innermost.
    for (const auto& [key, loop] : file.tables.forTable) {
        if (loop.beginLine < line && line < loop.endLine && loop.endLine < best) {
            best = loop.endLine;
            loopKind = kLoopFor;
        }
    }
    for (const WhileData& loop : file.tables.whileTable) {
        if (loop.beginLine < line && line < loop.endLine && loop.endLine < best) {
            best = loop.endLine;
            loopKind = kLoopWhile;
        }
    }
    // A do loop holds its lines up to the end of its while condition, but its end is the
    // end of the body.
    for (const DoData& loop : file.tables.doTable) {
        if (loop.beginLine < line && line < loop.endLine && loop.whileLine < best) {
            best = loop.whileLine;
            loopKind = kLoopDo;
        }
    }
    return best;
}
