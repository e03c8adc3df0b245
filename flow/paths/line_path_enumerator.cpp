#include "flow/paths/line_path_enumerator.h"

#include "flow/paths/path_enumerator.h"

namespace pathwork {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;
// Paths that end without being stored (no successor left to take) cost the walk as much as
// stored ones; after this many the walk stops, so no graph keeps it busy without end.
constexpr int kMaxDroppedPaths = 1000000;

class LineEnumerator {
public:
    LineEnumerator(const PathGraph& graph, const LinePathRequest& request, PathStore& store, long long stepBudget)
        : graph(graph),
          request(request),
          store(store),
          stepBudget(stepBudget),
          onPath(graph.NodeCount(), 0),
          mayEnd(NodesReaching(graph, [this](const PathGraphNode& node) { return MayEndAt(node.line); })) {}

    void Run(int startLine) {
        Visit(graph.StartEdge(), startLine);
        long long steps = 0;
        while (!frames.empty()) {
            if (++steps > stepBudget) {
                cut = true;
                while (!frames.empty()) Leave();
                break;
            }
            if (!EnterNextSuccessor()) Leave();
        }
        if (dropped >= kMaxDroppedPaths || (stored >= kMaxStoredPaths && request.pathLimit >= kMaxStoredPaths)) {
            cut = true;
        }
    }

    bool targetReached = false;
    bool cut = false;

private:
    struct Frame {
        std::uint32_t node;
        std::uint32_t edge;      // the successor entry that led here
        std::uint32_t next;      // the next own successor to consider
        std::uint32_t backNode;  // a back edge's target whose successors are walked in its place
        std::uint32_t backNext;  // the next successor of backNode to consider
        std::uint32_t treeNode;
        bool leaf;  // no successor entered from here and no path stored here yet
    };

    bool MayGoOn() const {
        return stored <= request.pathLimit && stored < kMaxStoredPaths && dropped < kMaxDroppedPaths;
    }
    bool HasLoop() const { return request.loopAware && request.loopStartLine > 0; }
    // Whether a path may be stored on entering a node of the line (the stopping tests, the
    // loop start line).
    bool MayEndAt(int line) const { return line >= request.targetLine || (HasLoop() && line == request.loopStartLine); }
    int LineOf(std::uint32_t node) const { return graph.Node(node).line; }

    void Visit(std::uint32_t edge, int predecessorLine) {
        if (stored >= kMaxStoredPaths) return;
        const std::uint32_t node = graph.Edge(edge).target;
        frames.push_back(Frame{node, edge, 0, kNone, 0, PathStore::kNoParent, true});
        ++onPath[node];
        if (EndsHere(graph.Edge(edge), predecessorLine)) {
            StorePath();
            Leave();
        }
    }

    // The stopping tests of a node just entered through `edge`.
    bool EndsHere(const PathEdge& edge, int predecessorLine) {
        const int target = request.targetLine;
        if (edge.line >= target) {
            const bool passedInLineOrder = edge.linkCode == 2 && predecessorLine < target;
            const bool onTarget = edge.line == target;
            const bool elseBranch = edge.nodeType == 42 || edge.nodeType == 2;
            if (!request.loopAware) {
                if (!passedInLineOrder && (onTarget || elseBranch)) targetReached = true;
                return passedInLineOrder || onTarget || elseBranch;
            }
            if (passedInLineOrder || onTarget || elseBranch) {
                targetReached = true;
                return !HasLoop();
            }
            return false;
        }
        return HasLoop() && edge.line == request.loopStartLine && targetReached;
    }

    // Enters the next successor of the top frame that the rules allow; false when none is left.
    bool EnterNextSuccessor() {
        Frame& frame = frames.back();
        const int line = LineOf(frame.node);
        for (;;) {
            if (frame.backNode != kNone) {
                const PathGraphNode& back = graph.Node(frame.backNode);
                while (frame.backNext < back.edgeCount) {
                    if (!MayGoOn()) return false;
                    const std::uint32_t edge = back.firstEdge + frame.backNext++;
                    if (onPath[graph.Edge(edge).target] == 0 && mayEnd[graph.Edge(edge).target]) {
                        frame.leaf = false;
                        Visit(edge, line);
                        return true;
                    }
                }
                frame.backNode = kNone;
            }
            const PathGraphNode& node = graph.Node(frame.node);
            if (frame.next >= node.edgeCount || !MayGoOn()) return false;
            const std::uint32_t edge = node.firstEdge + frame.next++;
            const std::uint32_t target = graph.Edge(edge).target;
            if (onPath[target] == 0) {
                if (!mayEnd[target]) continue;
                frame.leaf = false;
                Visit(edge, line);
                return true;
            }
            if (HasLoop() && LineOf(target) == request.loopStartLine) {
                StorePath();
            } else {
                frame.backNode = target;
                frame.backNext = 0;
            }
        }
    }

    void Leave() {
        const Frame frame = frames.back();
        frames.pop_back();
        --onPath[frame.node];
        if (frame.leaf) ++dropped;
        if (materialized > frames.size()) materialized = frames.size();
    }

    void StorePath() {
        ++stored;
        frames.back().leaf = false;
        for (; materialized < frames.size(); ++materialized) {
            const std::uint32_t parent = materialized == 0 ? PathStore::kNoParent : frames[materialized - 1].treeNode;
            frames[materialized].treeNode = store.AddNode(frames[materialized].edge, parent);
        }
        store.AddPath(frames.back().treeNode, static_cast<int>(frames.size()));
    }

    const PathGraph& graph;
    const LinePathRequest request;
    PathStore& store;
    const long long stepBudget;
    int stored = 0;
    int dropped = 0;
    std::vector<int> onPath;  // per graph node: 1 while it is on the current path
    const std::vector<char> mayEnd;  // per graph node: a node that may end a path can be reached
    std::vector<Frame> frames;
    // frames[0 .. materialized) have their tree node in the store.
    std::size_t materialized = 0;
};

}  // namespace

LinePathResult EnumeratePathsToLine(std::shared_ptr<const PathGraph> graph, int startLine,
                                    const LinePathRequest& request, long long stepBudget) {
    LinePathResult result;
    result.paths = PathStore(graph);
    LineEnumerator enumerator(*graph, request, result.paths, stepBudget);
    enumerator.Run(startLine);
    result.targetReached = enumerator.targetReached;
    if (enumerator.cut) result.paths.MarkCut();
    return result;
}

}  // namespace pathwork
