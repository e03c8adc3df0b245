#pragma once
// The depth-first enumeration of the paths from a function's start to one line, in the
// two forms of the path-to-line queries. One explicit stack of frames stands for the
// recursion, and the paths go into the same prefix-tree store as the function-end walk.
//
// Walk rules, per visited node:
// - At or after the target line: a node reached through a link-code-2 edge from a node
//   before the target, a node on the target line, and an else (2) or else-if (42) node
//   end the path there (the target-reached flag is set, except by the first test in the
//   plain form). In the loop-aware form with a loop start line above 0 the path runs on
//   after the flag is set.
// - Loop-aware form: a node before the target on the loop start line, reached after the
//   flag was set, stores the path.
// - A node without successors drops its path. Otherwise the successors are taken in
//   list order: one not on the current path is entered; one on the path (a back edge) is
//   not entered again, but its own successors that are not on the path are entered in
//   its place. In the loop-aware form a back edge to the loop start line stores the path.
// Before each successor the stored paths must number at most the limit and below
// kMaxStoredPaths, so at most limit + 1 paths are stored; and the paths that ended without
// being stored must number below 1,000,000, so the walk ends on every graph.
//
// A successor from which no node that could end a path can be reached (one at or after
// the target line, or on the loop start line) is not entered: it could store nothing. The
// walk stops after the step budget of the function-end walk. When the dropped paths' bound,
// the step budget or kMaxStoredPaths stops the walk, the store is marked cut: an empty
// result then does not mean that the line cannot be reached.
#include <memory>

#include "flow/paths/path_enumerator.h"
#include "flow/paths/path_graph.h"
#include "flow/paths/path_store.h"

namespace pathwork {

struct LinePathRequest {
    int targetLine = 0;
    // Loop-aware form: the start line of the loop that holds the target; 0 or below for
    // none. The plain form ignores it.
    int loopStartLine = 0;
    bool loopAware = false;
    int pathLimit = 0;
};

struct LinePathResult {
    PathStore paths;
    bool targetReached = false;
};

LinePathResult EnumeratePathsToLine(std::shared_ptr<const PathGraph> graph, int startLine,
                                    const LinePathRequest& request, long long stepBudget = kMaxWalkSteps);

}  // namespace pathwork
