#include "flow/graph/graph_walk.h"

#include <climits>
#include <utility>

#include "flow/graph/block_records.h"
#include "flow/graph/block_tree_builder.h"
#include "platform/thread_stack.h"

namespace pathwork {

int LinePlus(int line, int delta) {
    const long long sum = static_cast<long long>(line) + delta;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

int LineNegated(int line) { return line == INT_MIN ? INT_MAX : -line; }

namespace {

bool IsJump(int type) {
    return type == kind::kReturn || type == kind::kBreak || type == kind::kGoto || type == kind::kExit ||
           type == kind::kContinue || type == kind::kThrow;
}

bool IsBlock(int type) {
    switch (type) {
    case kind::kIf: case kind::kElse: case kind::kWhile: case kind::kFor: case kind::kCase: case kind::kDo:
    case kind::kSwitch: case kind::kTry: case kind::kCatch: case kind::kFinally: case kind::kElseIf: case kind::kSync:
        return true;
    default:
        return false;
    }
}

}  // namespace

GraphWalk::GraphWalk(const BlockTree& tree, const GraphLookups& lookups, const GraphProfile& profile, NodeMap& map,
                     std::vector<std::string>& notes)
    : tree(tree), lookups(lookups), profile(profile), map(map), notes(notes) {
    // Records sharing a start line share their sons, whose walk then repeats; a walk may
    // repeat a little, not without end.
    visitBudget = 64 * tree.NodeCount() + 4096;
}

DstNode GraphWalk::Edge(int line, int linkCode, int kind) {
    DstNode edge;
    edge.line = line;
    edge.linkCode = linkCode;
    edge.nodeType = kind;
    return edge;
}

void GraphWalk::Insert(int key, int nodeType, std::vector<DstNode> successors, int nodeLine) {
    if (key > functionEndLine) return;
    for (DstNode& next : successors) {
        if (next.line > functionEndLine) next.line = LineNegated(functionEndLine);
    }
    map.try_emplace(key, SrcNode{nodeLine, nodeType, std::move(successors)});
}

int GraphWalk::ConditionNodeLine(const ForData& loop) const {
    if (!profile.forConditionOnIncrement) return loop.condLine;
    // A head on one line (a range-based for) has its increment on its begin line; the line
    // before it belongs to the statement before the loop.
    const int line = LinePlus(loop.incrLine, -1);
    return line >= loop.beginLine ? line : loop.condLine;
}

void GraphWalk::BuildFunction(int id) {
    map.clear();
    caseOrders.clear();
    const FunctionInfo function = lookups.Function(id);
    if (function.id == 0) return;
    // Hand-made or damaged records may give no usable end line: then no line is past it.
    functionEndLine = function.endLine >= function.bodyStartLine ? function.endLine : INT_MAX;
    int cur = function.bodyStartLine;
    int last = function.bodyStartLine;
    for (const auto& [begin, index] : tree.OrderedSons(function.bodyStartLine)) {
        const TreeNode& son = tree.Node(index);
        cur = EnterTopLevel(cur, son);
        switch (son.type) {
        case kind::kLabel:
            last = cur;
            break;
        case kind::kReturn:
            last = profile.topLevelExitEndsWalk ? LineNegated(cur) : -1;
            break;
        case kind::kGoto:
            last = profile.topLevelGotoNode ? GotoLine(cur) : BlockGraph(index, 1);
            break;
        case kind::kExit:
            if (profile.topLevelExitEndsWalk) return;
            last = -1;
            break;
        default:
            last = BlockGraph(index, 1);
        }
    }
    if (last > 0 && cur != function.endLine) Link(cur, function.endLine, 2, -1);
}

// The line after a top-level if or else-if: the analysis walk goes on at its end + 1 (an
// else then moves it past itself), the exported one past the last else that follows it.
int GraphWalk::IfEntryNext(const TreeNode& son) const {
    if (!profile.elseByChain) {
        const std::vector<ElseData> elses = lookups.ElsesFollowing(son.beginLine);
        if (!elses.empty()) return LinePlus(elses.back().endLine, 1);
    }
    return LinePlus(son.endLine, 1);
}

// Enters one top-level block or statement from the current line; the new current line.
int GraphWalk::EnterTopLevel(int cur, const TreeNode& son) {
    const int S = son.startLine, B = son.beginLine, next = LinePlus(son.endLine, 1);
    switch (son.type) {
    case kind::kIf:
    case kind::kElseIf:
        if (cur != S) Link(cur, S, 2, kind::kIf);
        return IfEntryNext(son);
    case kind::kElse:
        return profile.elseByChain ? next : cur;
    case kind::kReturn:
        if (cur != B) Link(cur, B, 2, kind::kReturn);
        Insert(B, -1, {Edge(-1, 2, kind::kReturn)});
        return B;
    case kind::kExit:
        if (cur != B) Link(cur, B, 2, Kind(kind::kExit, kind::kReturn));
        // The exported builder's exit entry names the line it was entered from.
        Insert(B, -1, {Edge(-100, 2, kind::kExit)}, profile.topLevelExitEndsWalk ? B : cur);
        return B;
    case kind::kGoto:
        if (!profile.topLevelGotoNode || cur == B) return cur;
        Link(cur, B, 2, kind::kGoto);
        return B;
    case kind::kLabel:
        if (cur != B) Link(cur, B, 2, kind::kLabel);
        return B;
    case kind::kTry:
        if (cur < S) Link(cur, S, 2, kind::kTry);
        return next;
    case kind::kCatch:
        if (cur != S) Link(cur, S, 3, kind::kCatch);
        return next;
    case kind::kFinally:
        if (cur != LinePlus(S, 1)) Link(cur, LinePlus(S, 1), 2, kind::kFinally);
        return next;
    case kind::kSwitch:
    case kind::kFor:
    case kind::kWhile:
    case kind::kDo:
    case kind::kSync:
        EnterSon(cur, son);
        return next;
    default:
        return cur;
    }
}

// The entry edge of a son block from the line before it (none for else and case blocks,
// which their own head enters). An entry from the head's own line is left out: inserted
// first, it would take the head's place and turn the block into a loop on that line (a
// for loop whose head stands on one line right after another block).
void GraphWalk::EnterSon(int from, const TreeNode& son) {
    const int S = son.startLine;
    int target = S;
    int kindOfEntry = son.type;
    switch (son.type) {
    case kind::kIf:
    case kind::kElseIf:
    case kind::kSwitch:
    case kind::kWhile:
    case kind::kCatch:
    case kind::kSync:
    case kind::kTry: break;
    case kind::kFor: target = ConditionNodeLine(lookups.ForByBeginLine(son.beginLine)); break;
    case kind::kDo: kindOfEntry = Kind(-1, kind::kDo); break;
    case kind::kFinally: target = LinePlus(S, 1); break;
    default: return;
    }
    if (from != target) Link(from, target, 2, kindOfEntry);
}

int GraphWalk::BlockGraph(int index, int depth) {
    if (++visits > visitBudget) {
        if (!budgetNoted) notes.push_back("walk stopped: blocks sharing start lines revisited past the budget");
        budgetNoted = true;
        return 0;
    }
    if (depth > 2 * kMaxNesting || platform::StackRoomLow()) {
        if (!depthNoted) notes.push_back("walk stopped: blocks nested deeper than " + std::to_string(2 * kMaxNesting));
        depthNoted = true;
        return 0;
    }
    const TreeNode& block = tree.Node(index);
    const int head = Head(block);
    const int last = InBlock(block, head, depth);
    if (last > 0) Tail(block, last);
    return last;
}

// Links the sons of a block from its head line; the line the block's walk ended on.
int GraphWalk::InBlock(const TreeNode& block, int head, int depth) {
    const int end = block.endLine;
    const BlockData info = lookups.BlockInfoByBeginLine(block.beginLine, block.type, profile.blockInfoAnyKind);
    static const std::map<int, int> none;
    const std::map<int, int>& sons = info.type == 0 ? none : tree.OrderedSons(info.startLine);
    if (sons.empty()) {
        const int edgeKind = profile.emptyBlockEdgeIsBlockType ? (info.type != 0 ? info.type : -1)
                                                              : (block.type == kind::kDo ? kind::kDo : -1);
        if (head != end) Link(head, end, 2, edgeKind);
        return end;
    }
    int cur = head;
    for (const auto& [begin, index] : sons) {
        const TreeNode& son = tree.Node(index);
        if (IsJump(son.type)) {
            if (son.beginLine != cur) Link(cur, son.beginLine, 2, Kind(son.type, kind::kIf));
            JumpLine(son.type, son.beginLine);
            if (profile.walkEndsAtJump || son.type == kind::kExit) return cur;
        } else if (son.type == kind::kLabel) {
            if (son.beginLine != cur) Link(cur, son.beginLine, 2, Kind(kind::kLabel, 10));
            cur = son.beginLine;
        } else if (IsBlock(son.type)) {
            EnterSon(cur, son);
            BlockGraph(index, depth + 1);
            cur = LinePlus(son.endLine, 1);
        }
    }
    return cur;
}

}  // namespace pathwork
