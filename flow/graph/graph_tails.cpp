// Block tails: where control goes when a block's body ends: past the rest of an if chain,
// back to a loop's head, on to the next case label, past a try.
#include "flow/graph/block_records.h"
#include "flow/graph/graph_walk.h"

namespace pathwork {

void GraphWalk::Tail(const TreeNode& block, int last) {
    int tail = last;
    // A switch ends through its cases (the last one's tail leads past it); the walk of its
    // cases stops past the switch's end line, which must not lead back into the switch.
    if (profile.linkLastLineToEnd && block.type != kind::kSwitch) {
        if (last != block.endLine) Link(last, block.endLine, 2, block.type == kind::kDo ? kind::kDo : -1);
        tail = block.endLine;
    }
    const int after = LinePlus(block.endLine, 1);
    switch (block.type) {
    case kind::kIf: IfTail(tail, block); break;
    case kind::kElseIf: ElseIfTail(tail, block); break;
    case kind::kCase: CaseTail(tail, block); break;
    case kind::kFor: ForTail(tail, block); break;
    case kind::kDo: DoTail(tail, block); break;
    case kind::kTry: TryTail(tail, block); break;
    case kind::kWhile:
        if (const WhileData loop = lookups.WhileByBeginLine(block.beginLine); loop.beginLine > 0) {
            Link(tail, loop.startLine, 3, kind::kWhile);
        }
        break;
    case kind::kCatch: {
        const int lastEnd = lookups.LastCatchEndLine(block.beginLine);
        Link(tail, lastEnd > 0 ? LinePlus(lastEnd, 1) : after, 3, -1);
        break;
    }
    case kind::kElse:
    case kind::kFinally:
    case kind::kSync:
    case kind::kFunctionBody: Link(tail, after, 3, -1); break;
    default: break;
    }
}

// The end of an if's then-branch skips the rest of its chain.
void GraphWalk::IfTail(int tail, const TreeNode& block) {
    const int B = block.beginLine;
    if (!profile.elseByChain) {
        Insert(tail, -1, {ScannedIfExit(tail, B, block)});
        return;
    }
    auto typed = [&](int line, int linkCode) { return Edge(line, linkCode, T(line, block.ownerLine)); };
    if (const ElseData chained = lookups.ChainElse(B); chained.beginLine > 0) {
        Insert(tail, -1, {typed(LinePlus(chained.endLine, 1), 3)});
    } else if (const std::vector<ElseIfData> chain = lookups.ElseIfsOfIf(B); !chain.empty()) {
        Insert(tail, -1, {typed(LinePlus(chain.back().endLine, 1), 3)});
    } else {
        Insert(tail, -1, {typed(LinePlus(block.endLine, 1), 2)});
    }
}

void GraphWalk::ElseIfTail(int tail, const TreeNode& block) {
    const ElseIfData self = lookups.ElseIfByStartLine(block.startLine);
    if (self.beginLine <= 0) return;
    if (!profile.elseByChain) {
        Insert(tail, -1, {ScannedIfExit(tail, self.ifBeginLine, block)});
        return;
    }
    int target = LinePlus(block.endLine, 1);
    if (const ElseData chained = lookups.ChainElse(self.beginLine); chained.beginLine > 0) {
        target = LinePlus(chained.endLine, 1);
    } else if (const std::vector<ElseIfData> chain = lookups.ElseIfsOfIf(self.ifBeginLine); !chain.empty()) {
        target = LinePlus(chain.back().endLine, 1);
    }
    Insert(tail, -1, {Edge(target, 3, T(target, block.ownerLine))});
}

// The exported builder's exit from an if chain: past the chain's else, else past the last
// else-if found by a scan of the tables that stops past the tail line.
DstNode GraphWalk::ScannedIfExit(int tail, int ifBeginLine, const TreeNode& block) const {
    for (const ElseData& other : lookups.ElseTable()) {
        if (other.ifBeginLine != ifBeginLine) continue;
        if (other.beginLine != 0) return Edge(LinePlus(other.endLine, 1), 3, -1);
        break;
    }
    const bool fromIf = block.type == kind::kIf;
    int link = ifBeginLine;
    const ElseIfData* found = nullptr;
    const std::vector<ElseIfData> table = lookups.ElseIfTable();
    for (const ElseIfData& record : table) {
        if (record.ifBeginLine > tail) break;
        if (record.ifBeginLine != ifBeginLine) continue;
        // From an if: the last else-if of the chain; from an else-if: the chain followed
        // link by link.
        if (fromIf) {
            found = &record;
        } else if (record.prevBeginLine == link) {
            found = &record;
            link = record.beginLine;
        }
    }
    if (found && found->beginLine > 0) return Edge(LinePlus(found->endLine, 1), 3, -1);
    return Edge(LinePlus(block.endLine, 1), 3, -1);
}

// A case without a break falls through to the next label; the last case, and one whose
// flag is set, leave the switch.
void GraphWalk::CaseTail(int tail, const TreeNode& block) {
    const SwitchData owner = lookups.SwitchByStartLine(block.ownerLine);
    if (owner.beginLine == 0) return;
    const CaseOrder& order = CasesInOrder(owner.beginLine);
    const std::vector<CaseData>& cases = order.cases;
    if (const auto at = order.firstByBeginLine.find(block.beginLine); at != order.firstByBeginLine.end()) {
        const std::size_t i = at->second;
        if (i + 1 < cases.size()) {
            const int next = cases[i + 1].beginLine;
            // A label's statements end on the next label's line: that line is the next
            // label's own node (which falls into its body), and a tail inserted there first
            // would take it over.
            if (tail == next) return;
            if (!cases[i].caseFlag) {
                Link(tail, next, 2, -1);
                return;
            }
        }
    }
    Link(tail, LinePlus(owner.endLine, 1), 3, -1);
}

const GraphWalk::CaseOrder& GraphWalk::CasesInOrder(int switchBeginLine) {
    auto [entry, isNew] = caseOrders.try_emplace(switchBeginLine);
    CaseOrder& order = entry->second;
    if (isNew) {
        order.cases = lookups.CasesOfSwitch(switchBeginLine);
        for (std::size_t i = 0; i < order.cases.size(); ++i) order.firstByBeginLine.try_emplace(order.cases[i].beginLine, i);
    }
    return order;
}

// The loop's back edge through its increment to its condition node.
void GraphWalk::ForTail(int tail, const TreeNode& block) {
    const ForData loop = lookups.ForByBeginLine(block.beginLine);
    if (loop.beginLine == 0) return;
    int through = loop.incrLine;
    if (profile.forConditionOnIncrement) {
        // Two lines above the body, unless that is before the loop (a head on one line).
        through = LinePlus(loop.startLine, -2);
        if (through < loop.beginLine) through = loop.incrLine;
    }
    Link(tail, through, 3, -1);
    Link(through, ConditionNodeLine(loop), 3, Kind(kind::kFor, -1));
}

void GraphWalk::DoTail(int tail, const TreeNode& block) {
    const DoData loop = lookups.DoByBeginLine(block.beginLine);
    if (loop.beginLine == 0) return;
    const int after = LinePlus(block.endLine, 1);
    const int ownType = profile.fixedEdgeKinds ? -1 : kind::kDo;
    if (tail != loop.endLine) Insert(tail, ownType, {Edge(loop.endLine, 3, Kind(kind::kDo, -1))});
    Insert(loop.endLine, ownType,
           {Edge(loop.startLine, 3, Kind(-1, kind::kDo)), Edge(after, 3, Kind(T(after, block.ownerLine), kind::kDo))});
}

void GraphWalk::TryTail(int tail, const TreeNode& block) {
    const int end = block.endLine;
    if (tail != end) Link(tail, end, 2, -1);
    const std::vector<CatchData> catches = lookups.CatchesOfTry(block.beginLine);
    Link(end, LinePlus(catches.empty() ? end : catches.back().endLine, 1), 3, -1);
}

}  // namespace pathwork
