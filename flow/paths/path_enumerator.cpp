/*
 * Walks a function graph depth first and either stores each path or only counts it. A backward
 * search first marks the nodes that can reach an end node; the walk then pushes and pops frames on
 * its own stack until the stack is empty or the step budget is spent. Reaching an end node records
 * the current stack as one path. Leaving a frame restores the on-path counts and, when counting,
 * credits the edge with the paths found beneath it. The two functions at the end each run one walk
 * and hand over its results.
 */
#include "flow/paths/path_enumerator.h"

#include "platform/messages.h"
#include "platform/window_registry.h"

namespace pathwork {

namespace {

// wParam of the progress message of a path enumeration.
constexpr unsigned kPathProgressStage = 80;

// Serves a single walk, since Run resets neither the counters nor the results. It holds references
// to the graph and the progress function, so both must outlive it.
class Enumerator {
public:
    Enumerator(const PathGraph& graph, int pathLimit, PathStore* store, const PathProgress& progress,
               long long stepBudget)
        : graph(graph),
          pathLimit(pathLimit),
          store(store),
          progress(progress),
          stepBudget(stepBudget),
          onPath(graph.NodeCount(), 0),
          reachesEnd(NodesReaching(graph, [](const PathGraphNode& node) { return node.edgeCount == 0; })) {}

    // Each turn enters one successor or leaves the top frame, so the stack shrinks whenever a node
    // has nothing left to try.
    void Run() {
        Visit(graph.StartEdge(), false);
        long long steps = 0;
        while (!frames.empty()) {
            if (++steps > stepBudget) {
                cut = true;
                while (!frames.empty()) Leave();
                break;
            }
            if (!EnterNextSuccessor()) Leave();
        }
        // Under a limit of the cap or more, the cap stopped the walk, not the limit.
        if (stored >= kMaxStoredPaths && pathLimit >= kMaxStoredPaths) cut = true;
    }

    int stored = 0;
    bool cut = false;
    std::vector<int> nodeCounts;  // counting mode
    LineDensity density;          // counting mode

private:
    struct Frame {
        std::uint32_t node;
        std::uint32_t edge;  // the successor entry that led here
        std::uint32_t next;  // the next successor to consider
        std::uint32_t treeNode;
        // On leaving, the stored total less this value is the number of paths that ran through the
        // frame.
        int storedAtEntry;
        bool reentered;
    };

    // Comparing with "at most" admits one path beyond the limit: with a limit of 2, totals 0, 1
    // and 2 pass and 3 stops the walk.
    bool MayGoOn() const { return stored <= pathLimit && stored < kMaxStoredPaths; }

    void Visit(std::uint32_t edge, bool reentered) {
        if (stored >= kMaxStoredPaths) return;
        const std::uint32_t node = graph.Edge(edge).target;
        const PathGraphNode& graphNode = graph.Node(node);
        // A re-entered node with two successors starts at its second, so a loop head does not run
        // into the same branch again.
        const std::uint32_t first = reentered && graphNode.edgeCount > 1 ? 1 : 0;
        frames.push_back(Frame{node, edge, first, PathStore::kNoParent, stored, reentered});
        // A count is needed, not a flag: a re-entered node has two frames, and leaving the second
        // must keep it on the path.
        ++onPath[node];
        if (graphNode.edgeCount == 0) {
            StorePath();
            Leave();
        }
    }

    // Enters the next successor of the top frame that the rules allow; false when none is left.
    bool EnterNextSuccessor() {
        // Visit may grow the vector and invalidate this reference, so the method returns right
        // after each call to it.
        Frame& frame = frames.back();
        const PathGraphNode& graphNode = graph.Node(frame.node);
        const bool skipFirst = frame.reentered && graphNode.edgeCount > 1;
        while (frame.next < graphNode.edgeCount) {
            if (!MayGoOn()) return false;
            const std::uint32_t edge = graphNode.firstEdge + frame.next++;
            if (!reachesEnd[graph.Edge(edge).target]) continue;
            const bool targetOnPath = onPath[graph.Edge(edge).target] > 0;
            if (!targetOnPath) {
                Visit(edge, false);
                return true;
            }
            // A re-entered node skips its back edges, which ends the loop. With edges 10 to 11, 10
            // to 20 and 11 to 10, the walk yields 10, 11, 10, 20 and then 10, 20.
            if (!skipFirst && !frame.reentered) {
                Visit(edge, true);
                return true;
            }
        }
        return false;
    }

    void Leave() {
        const Frame frame = frames.back();
        frames.pop_back();
        --onPath[frame.node];
        // Tree nodes belong to the frames they were made for, so the shared prefix can never be
        // longer than the stack.
        if (materialized > frames.size()) materialized = frames.size();
        if (!store && !frames.empty()) {
            const PathEdge& next = graph.Edge(frame.edge);
            density.AddPair(graph.Node(frames.back().node).line, next.line, next.linkCode, stored - frame.storedAtEntry);
        }
    }

    // Tree nodes are added only once a path is complete, so dropped prefixes cost nothing. After
    // the path 10, 11, 10, 20, the path 10, 20 reuses the node for 10 and adds one more, making
    // five tree nodes for six path nodes.
    void StorePath() {
        ++stored;
        const int nodeCount = static_cast<int>(frames.size());
        if (store) {
            for (; materialized < frames.size(); ++materialized) {
                const std::uint32_t parent = materialized == 0 ? PathStore::kNoParent : frames[materialized - 1].treeNode;
                frames[materialized].treeNode = store->AddNode(frames[materialized].edge, parent);
            }
            store->AddPath(frames.back().treeNode, nodeCount);
        } else {
            nodeCounts.push_back(nodeCount);
        }
        if (stored % kProgressStep == 0 && progress) progress(stored);
    }

    const PathGraph& graph;
    const int pathLimit;
    // Null selects the counting mode.
    PathStore* store;
    const PathProgress& progress;
    const long long stepBudget;
    std::vector<int> onPath;  // per graph node: how many frames of the current path are on it
    const std::vector<char> reachesEnd;  // per graph node: an end node can be reached from it
    std::vector<Frame> frames;
    // frames[0 .. materialized) have their tree node in the store.
    std::size_t materialized = 0;
};

}  // namespace

void SendPathProgress(int storedPaths) {
    const platform::WindowHandle window = platform::FindWindow(platform::kAnlyInfoWindow);
    if (window != 0) platform::SendMessage(window, platform::WM_ANLY_PROGRESS, kPathProgressStage, storedPaths);
}

PathStore EnumerateAndStore(std::shared_ptr<const PathGraph> graph, int pathLimit, const PathProgress& progress,
                            long long stepBudget) {
    // The store's tree nodes hold edge indices, so it must share the very graph that is walked.
    PathStore store(graph);
    Enumerator enumerator(*graph, pathLimit, &store, progress, stepBudget);
    enumerator.Run();
    if (enumerator.cut) store.MarkCut();
    return store;
}

PathCounts EnumerateAndCount(const PathGraph& graph, int pathLimit, const PathProgress& progress,
                             long long stepBudget) {
    Enumerator enumerator(graph, pathLimit, nullptr, progress, stepBudget);
    enumerator.Run();
    PathCounts counts;
    counts.pathCount = enumerator.stored;
    counts.nodeCounts = std::move(enumerator.nodeCounts);
    counts.density = enumerator.density.Result();
    counts.cut = enumerator.cut;
    return counts;
}

}  // namespace pathwork
