#pragma once
// GraphProfile: everything in which the two flow-graph builders of pathwork differ. The
// analysis builder (CFunFlowGraph, for the path enumerations) and the exported builder
// (CControlFlow::BuildBlockTree / GetFunPathGraph, for the path-to-line query and outside
// callers) share one block tree builder and one graph walk; each reads its records through
// its own source (the function's slice, or the object's file-wide tables) and behaves as
// its profile says. Nothing else differs.
namespace pathwork {

// The kinds a block tree lists.
enum class TreeMode {
    Analysis,   // every kind (the analysis builds always run with build mode 3)
    Full,       // exported mode 0: every block and every listed line statement
    Essential,  // exported mode 1: only the structure that matters for the essential graph
};

struct GraphProfile {
    // Tree: a block record whose end line is not past the last one listed of its kind in
    // the same block is skipped (case records exempt). Exported builder only.
    bool skipOverlappedBlocks = false;
    // Tree: a block lists only its first return, goto, break, continue, exit and throw
    // (labels all). Analysis: every one.
    bool firstLineNodePerBlock = false;
    // Tree: a return node's end line is its record's endLine (analysis) or the statement
    // line (exported).
    bool returnEndFromRecord = true;
    TreeMode treeMode = TreeMode::Analysis;
    // The block lookup by begin line finds the first record of any kind (exported: if,
    // else, while, do, switch, case, for, try, catch, finally, synchronized, else-if; start
    // -1 on a miss) instead of the record of the block's own type (analysis).
    bool blockInfoAnyKind = false;
    // Edges carry the exported builder's fixed kinds (48 into an if's then-branch, 47 into
    // an else-if's, 2 into an else, -1 past a block, 6 into a do, 27 into a return or exit,
    // 10 into an in-block label, 1 into an in-block jump, 6 into a goto's label) instead of
    // the kind of the target among its block's sons (analysis).
    bool fixedEdgeKinds = false;
    // Node type of an else-if's head: 42 (analysis) or 47 (exported).
    int elseIfHeadType = 42;
    // The else of an if is the chain's one else and tails follow the chain lookups
    // (analysis); otherwise every else that follows the if, and the tails scan the tables
    // and stop past the tail line (exported). After a top-level if the analysis walk goes
    // on at its end + 1 (the else then moves it past itself), the exported one past the
    // if's last else.
    bool elseByChain = true;
    // A for loop's condition node sits on condLine and its tail runs through incrLine
    // (analysis), or on incrLine - 1 with the tail through startLine - 2 (exported).
    bool forConditionOnIncrement = false;
    // A block's walk ends at its first jump (exported) or goes on after it, so that a later
    // label reconnects the code (analysis).
    bool walkEndsAtJump = false;
    // A goto directly in the function body gets its node and label edge (analysis).
    bool topLevelGotoNode = true;
    // An exit call directly in the function body ends the function's walk (analysis); the
    // exported walk goes on, and keys the exit's entry by the exit line with the line
    // before it as node line.
    bool topLevelExitEndsWalk = true;
    // A block's last line is first linked to its end line, and the tail leaves from the end
    // line (analysis); the exported tails leave from the last line (do and try link it).
    bool linkLastLineToEnd = true;
    // Target kind of the edge of an empty block from its head to its end: 6 for a do, else
    // -1 (analysis); the block's own type (exported).
    bool emptyBlockEdgeIsBlockType = false;
};

inline GraphProfile AnalysisProfile() { return GraphProfile{}; }

inline GraphProfile ExportProfile(int mode) {
    GraphProfile p;
    p.skipOverlappedBlocks = true;
    p.firstLineNodePerBlock = true;
    p.returnEndFromRecord = false;
    p.treeMode = mode == 0 ? TreeMode::Full : TreeMode::Essential;
    p.blockInfoAnyKind = true;
    p.fixedEdgeKinds = true;
    p.elseIfHeadType = 47;
    p.elseByChain = false;
    p.forConditionOnIncrement = true;
    p.walkEndsAtJump = true;
    p.topLevelGotoNode = false;
    p.topLevelExitEndsWalk = false;
    p.linkLastLineToEnd = false;
    p.emptyBlockEdgeIsBlockType = true;
    return p;
}

}  // namespace pathwork
