#pragma once
// GraphWalk: lays a function's control-flow graph into a node map by walking its block tree.
// The function level enters each top-level block or statement from the line before it;
// each block gets its head node (the decision or loop node), its sons are linked in begin-line
// order, and its tail leads out of it; jump statements get their own nodes. Every node is
// inserted whole and the first insert of a line wins, so an edge a jump adds from a line
// beats the fall-through a later step would add from the same line.
//
// The walk serves both builders: where they differ it asks its GraphProfile. Line arithmetic
// saturates, so lines near the int limits give odd edges, never overflow; nesting past
// kMaxNesting and a walk that revisits shared blocks beyond a budget stop with a note.
//
// A block that closes on the function's last line ("} }": the function's brace is written
// after the block's on one line) would lead out of itself to the line after the function,
// the next function's first line. Such a line is the function's exit: an edge to it goes to
// the exit node -END, and the line gets no node, so the graph ends and holds only the
// function's own lines.
#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

#include "flow/graph/block_tree.h"
#include "flow/graph/flow_node.h"
#include "flow/graph/graph_lookups.h"
#include "flow/graph/graph_profile.h"

namespace pathwork {

class GraphWalk {
public:
    GraphWalk(const BlockTree& tree, const GraphLookups& lookups, const GraphProfile& profile, NodeMap& map,
              std::vector<std::string>& notes);

    // Empties the map and lays the graph of the function with this id into it; a function
    // id without a function record leaves the map empty.
    void BuildFunction(int id);
    // The type of the son beginning at the line among the sons of the block starting at
    // ownerStart, as edges into it are typed by the analysis builder.
    int TypeByBeginLine(int line, int ownerStart) const { return tree.TypeByBeginLine(line, ownerStart); }

private:
    // ---- Nodes --------------------------------------------------------------------------
    void Insert(int key, int nodeType, std::vector<DstNode> successors, int nodeLine);
    void Insert(int key, int nodeType, std::vector<DstNode> successors) { Insert(key, nodeType, std::move(successors), key); }
    void Link(int from, int to, int linkCode, int kind) { Insert(from, -1, {Edge(to, linkCode, kind)}); }
    static DstNode Edge(int line, int linkCode, int kind);
    // The edge kind: the analysis builder's or the exported builder's fixed one.
    int Kind(int analysisKind, int fixedKind) const { return profile.fixedEdgeKinds ? fixedKind : analysisKind; }
    // The analysis builder's kind of the target among the sons of the block starting at owner.
    int T(int line, int owner) const { return tree.TypeByBeginLine(line, owner); }
    int ConditionNodeLine(const ForData& loop) const;

    // ---- Function level and blocks --------------------------------------------------------
    int EnterTopLevel(int cur, const TreeNode& son);
    int IfEntryNext(const TreeNode& son) const;
    int BlockGraph(int node, int depth);
    int InBlock(const TreeNode& block, int head, int depth);
    void EnterSon(int from, const TreeNode& son);

    // ---- Heads (graph_heads.cpp) ------------------------------------------------------------
    int Head(const TreeNode& block);
    int IfHead(const TreeNode& block, int headType);
    int SwitchHead(const TreeNode& block);
    int ForHead(const TreeNode& block);
    int TryHead(const TreeNode& block);

    // ---- Tails (graph_tails.cpp) --------------------------------------------------------------
    void Tail(const TreeNode& block, int last);
    void IfTail(int tail, const TreeNode& block);
    void ElseIfTail(int tail, const TreeNode& block);
    DstNode ScannedIfExit(int tail, int ifBeginLine, const TreeNode& block) const;
    void CaseTail(int tail, const TreeNode& block);
    void ForTail(int tail, const TreeNode& block);
    void DoTail(int tail, const TreeNode& block);
    void TryTail(int tail, const TreeNode& block);

    // ---- Jumps (graph_jumps.cpp) ---------------------------------------------------------------
    int JumpLine(int code, int line);
    int BreakLine(int line);
    int ContinueLine(int line);
    int GotoLine(int line);
    int ThrowLine(int line);

    // A switch's case labels in order and the position where each begin line first stands:
    // made once per switch and walk, as a switch asks at each of its labels.
    struct CaseOrder {
        std::vector<CaseData> cases;
        std::unordered_map<int, std::size_t> firstByBeginLine;
    };
    const CaseOrder& CasesInOrder(int switchBeginLine);

    const BlockTree& tree;
    const GraphLookups& lookups;
    const GraphProfile& profile;
    NodeMap& map;
    std::vector<std::string>& notes;
    int functionEndLine = INT_MAX;  // of the function being built
    std::size_t visits = 0;
    std::size_t visitBudget = 0;
    bool budgetNoted = false;
    bool depthNoted = false;
    std::unordered_map<int, CaseOrder> caseOrders;  // by switch begin line
};

// Line arithmetic that saturates at the int limits.
int LinePlus(int line, int delta);
int LineNegated(int line);

}  // namespace pathwork
