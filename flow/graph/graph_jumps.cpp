// The nodes of jump statements inside a block: return and exit leave the function through a
// virtual exit, break leaves its loop or switch, continue goes back to its loop, goto to its
// label, throw to the catches of its try.
#include "flow/graph/block_records.h"
#include "flow/graph/graph_walk.h"

namespace pathwork {

int GraphWalk::JumpLine(int code, int line) {
    switch (code) {
    case kind::kReturn:
        Insert(line, kind::kReturn, {Edge(LineNegated(line), 3, -1)});
        return -1;
    case kind::kExit:
        Insert(line, kind::kExit, {Edge(LineNegated(line), 3, -1)});
        return -2;
    case kind::kBreak: return BreakLine(line);
    case kind::kContinue: return ContinueLine(line);
    case kind::kGoto: return GotoLine(line);
    case kind::kThrow: return ThrowLine(line);
    default: return line;
    }
}

// A break leads past the loop or switch it leaves; without the records behind it the
// break's node has no successor and paths end there.
int GraphWalk::BreakLine(int line) {
    const BreakData jump = lookups.BreakByLine(line);
    int end = 0, owner = 0;
    bool found = false;
    switch (jump.exitType) {
    case kind::kWhile:
        if (const WhileData r = lookups.WhileByStartLine(jump.exitLine); r.beginLine > 0) {
            found = true, end = r.endLine, owner = r.ownerLine;
        }
        break;
    case kind::kFor:
        if (const ForData r = lookups.ForByStartLine(jump.exitLine); r.beginLine > 0) {
            found = true, end = r.endLine, owner = r.ownerLine;
        }
        break;
    case kind::kCase:
        if (const CaseData c = lookups.CaseByStartLine(jump.exitLine); c.beginLine > 0) {
            if (const SwitchData r = lookups.SwitchByBeginLine(c.switchBeginLine); r.beginLine > 0) {
                found = true, end = r.endLine, owner = r.ownerLine;
            }
        }
        break;
    case kind::kDo:
        if (const DoData r = lookups.DoByStartLine(jump.exitLine); r.beginLine > 0) {
            found = true, end = r.endLine, owner = r.ownerLine;
        }
        break;
    default: break;
    }
    std::vector<DstNode> successors;
    if (found) {
        const int after = LinePlus(end, 1);
        successors.push_back(Edge(after, 3, Kind(T(after, owner), -1)));
    }
    Insert(line, kind::kBreak, std::move(successors));
    return -3;
}

// A continue goes back to its loop: a while's head, a do's condition, a for loop's
// increment, whose node then leads to the loop's condition node (the line its head and tail
// use).
int GraphWalk::ContinueLine(int line) {
    const ContinueData jump = lookups.ContinueByLine(line);
    if (jump.continueLine < 1) return 0;
    switch (jump.exitType) {
    case kind::kWhile:
        if (const WhileData loop = lookups.WhileByStartLine(jump.exitLine); loop.beginLine > 0) {
            Insert(line, kind::kContinue, {Edge(loop.startLine, 3, kind::kWhile)});
        }
        break;
    case kind::kFor:
        if (const ForData loop = lookups.ForByStartLine(jump.exitLine); loop.beginLine > 0) {
            // The analysis builder goes through the loop's end line, whose tail leads to
            // the increment; the exported one to the increment directly.
            const int target = profile.forConditionOnIncrement ? loop.incrLine : loop.endLine;
            Insert(line, kind::kContinue, {Edge(target, 3, -1)});
            Insert(loop.incrLine, -1, {Edge(ConditionNodeLine(loop), 3, kind::kFor)});
        }
        break;
    case kind::kDo:
        if (const DoData loop = lookups.DoByStartLine(jump.exitLine); loop.beginLine > 0) {
            Insert(line, kind::kContinue, {Edge(loop.condLine, 3, kind::kDo)});
        }
        break;
    default: break;
    }
    return -4;
}

int GraphWalk::GotoLine(int line) {
    const int label = lookups.GotoTarget(lookups.GotoByLine(line));
    if (label < 1) return 0;
    Insert(line, kind::kGoto, {Edge(label, 3, Kind(kind::kLabel, kind::kDo))});
    return -5;
}

// A throw inside a try goes to its catches (the exported builder: the first); elsewhere to
// the virtual exit -6.
int GraphWalk::ThrowLine(int line) {
    const ThrowData jump = lookups.ThrowByLine(line);
    if (jump.throwLine <= 0 || jump.throwLine != line) return 0;
    std::vector<DstNode> successors;
    if (jump.tryBeginLine > 0) {
        for (const CatchData& handler : lookups.CatchesOfTry(jump.tryBeginLine)) {
            successors.push_back(Edge(LinePlus(handler.startLine, 1), 3, kind::kCatch));
            if (profile.fixedEdgeKinds) break;
        }
    }
    if (successors.empty()) successors.push_back(Edge(-6, 3, -1));
    Insert(line, kind::kThrow, std::move(successors));
    return -6;
}

}  // namespace pathwork
