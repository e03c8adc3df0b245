#pragma once
// The depth-first enumeration of a function's paths from its start node to every end node
// (a node without successors), under a path limit. One explicit stack of frames stands for
// the recursion, so the walk's own memory grows with the current path only and no input
// can exhaust the call stack.
//
// Walk rules, per visited node: an end node stores the current path. Otherwise its
// successors are taken in list order, each only while the stored paths number at most the
// limit (tested anew before each): a successor not on the current path is entered; one on
// the path (a back edge) is entered once more as "re-entered", unless the node itself was
// re-entered. A re-entered node with several successors never follows its first one.
// So at most limit + 1 paths are stored, and never more than kMaxStoredPaths.
//
// A successor from which no end node can be reached is not entered: it could store no
// path, and a graph whose loop never ends would otherwise have the walk try every prefix
// that leads into it (2^n for n decisions before it). The walk also stops after a budget
// of steps, so that no graph holds it for long; a walk stopped by the budget or by
// kMaxStoredPaths is cut, and says so, for its paths are then not all there are.
//
// Two modes run the same walk: storing keeps every path in a PathStore; counting keeps
// only the node count of each path and the line density.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "flow/paths/line_density.h"
#include "flow/paths/path_graph.h"
#include "flow/paths/path_store.h"

namespace pathwork {

inline constexpr int kMaxStoredPaths = 1000000;
// Steps (a successor entered, a node left) a walk takes at most: about a second of work, far
// above what the default path limit's paths cost on real code.
inline constexpr long long kMaxWalkSteps = 10000000;
// A progress report is due after every this many stored paths.
inline constexpr int kProgressStep = 200;

// Called with the number of stored paths when a progress report is due.
using PathProgress = std::function<void(int storedPaths)>;

// Sends the progress message (1912, wParam 80, lParam the stored paths) to the analysis
// dialog, looked up by its title when the report is due; nothing when none is open.
void SendPathProgress(int storedPaths);

struct PathCounts {
    int pathCount = 0;
    std::vector<int> nodeCounts;
    DensityResult density;
    bool cut = false;
};

// The store is marked cut when a bound cut the walk.
PathStore EnumerateAndStore(std::shared_ptr<const PathGraph> graph, int pathLimit,
                            const PathProgress& progress = SendPathProgress, long long stepBudget = kMaxWalkSteps);
PathCounts EnumerateAndCount(const PathGraph& graph, int pathLimit, const PathProgress& progress = SendPathProgress,
                             long long stepBudget = kMaxWalkSteps);

}  // namespace pathwork
