// The head node of each block: where the walk into the block starts and which branches the
// block's decision takes.
#include "flow/graph/block_records.h"
#include "flow/graph/graph_walk.h"

namespace pathwork {

// The head node of the block; the line at which the walk inside it starts.
int GraphWalk::Head(const TreeNode& block) {
    const int S = block.startLine;
    switch (block.type) {
    case kind::kIf: return IfHead(block, kind::kIf);
    case kind::kElseIf: return IfHead(block, profile.elseIfHeadType);
    case kind::kSwitch: return SwitchHead(block);
    case kind::kCase:
        Insert(block.beginLine, kind::kCase, {Edge(S, 3, Kind(-1, kind::kCase))});
        return S;
    case kind::kFor: return ForHead(block);
    case kind::kWhile:
        Insert(S, kind::kWhile,
               {Edge(LinePlus(S, 1), 3, Kind(T(LinePlus(S, 1), S), kind::kWhile)),
                Edge(LinePlus(block.endLine, 1), 3, Kind(T(LinePlus(block.endLine, 1), block.ownerLine), -1))});
        return LinePlus(S, 1);
    case kind::kTry: return TryHead(block);
    case kind::kCatch:
        Insert(S, kind::kCatch, {Edge(LinePlus(S, 1), 3, kind::kCatch), Edge(LinePlus(block.endLine, 1), 3, -1)});
        return LinePlus(S, 1);
    case kind::kElse:
    case kind::kFinally: return LinePlus(S, 1);
    case kind::kDo:
    case kind::kSync: return S;
    default: return block.beginLine;
    }
}

// An if or else-if: its then-branch, then where the condition's failure goes: the next
// else-if of the chain, the else, or past the block.
int GraphWalk::IfHead(const TreeNode& block, int headType) {
    const int S = block.startLine, B = block.beginLine, owner = block.ownerLine;
    const int thenKind = headType == kind::kIf ? 48 : 47;
    std::vector<DstNode> successors{Edge(LinePlus(S, 1), 3, Kind(T(LinePlus(S, 1), S), thenKind))};
    const ElseIfData next = lookups.NextElseIf(B);
    if (next.beginLine > 0) {
        successors.push_back(Edge(next.startLine, 3, kind::kElseIf));
    } else if (profile.elseByChain) {
        const ElseData chained = lookups.ChainElse(B);
        const int target = chained.beginLine > 0 ? LinePlus(chained.startLine, 1) : LinePlus(block.endLine, 1);
        successors.push_back(Edge(target, 3, T(target, owner)));
    } else {
        const std::vector<ElseData> elses = lookups.ElsesFollowing(B);
        for (const ElseData& other : elses) successors.push_back(Edge(LinePlus(other.startLine, 1), 3, kind::kElse));
        if (elses.empty()) successors.push_back(Edge(LinePlus(block.endLine, 1), 3, -1));
    }
    Insert(S, headType, std::move(successors));
    return LinePlus(S, 1);
}

// The decision node of a switch sits on its start line, where the edges into the switch
// lead, and names its begin line: one successor per case label, and, without a default
// label, the way past the switch that a value no label matches takes.
int GraphWalk::SwitchHead(const TreeNode& block) {
    std::vector<DstNode> successors;
    bool hasDefault = false;
    for (const CaseData& label : lookups.CasesOfSwitch(block.beginLine)) {
        successors.push_back(Edge(label.beginLine, successors.empty() ? 2 : 3, kind::kCase));
        hasDefault = hasDefault || label.caseFlag;
    }
    if (!hasDefault) successors.push_back(Edge(LinePlus(block.endLine, 1), 3, -1));
    Insert(block.startLine, kind::kSwitch, std::move(successors), block.beginLine);
    return block.startLine;
}

// A for loop's condition node: into the body, and out of the loop unless the condition is
// empty.
int GraphWalk::ForHead(const TreeNode& block) {
    const ForData loop = lookups.ForByBeginLine(block.beginLine);
    std::vector<DstNode> successors{Edge(block.startLine, 3, Kind(-1, kind::kFor))};
    if (!loop.condText.empty()) {
        const int after = LinePlus(block.endLine, 1);
        successors.push_back(Edge(after, 3, Kind(T(after, block.ownerLine), -1)));
    }
    Insert(ConditionNodeLine(loop), kind::kFor, std::move(successors));
    return block.startLine;
}

int GraphWalk::TryHead(const TreeNode& block) {
    const int S = block.startLine;
    std::vector<DstNode> successors{Edge(LinePlus(S, 1), 3, kind::kTry)};
    const std::vector<CatchData> catches = lookups.CatchesOfTry(block.beginLine);
    if (!catches.empty()) {
        successors.push_back(Edge(catches.front().startLine, 3, kind::kCatch));
    } else if (const FinallyData last = lookups.FinallyOfTry(block.beginLine); last.beginLine > 0) {
        successors.push_back(Edge(LinePlus(last.startLine, 1), 3, kind::kFinally));
    }
    Insert(S, kind::kIf, std::move(successors));
    return LinePlus(S, 1);
}

}  // namespace pathwork
