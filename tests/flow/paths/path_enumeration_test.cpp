// The path enumeration on hand-made graphs: which paths are stored and in which order (the
// walk's re-entry rule, the path limit and the hard cap), the progress messages, the
// compact store, the counting mode against the storing mode, and a walk on a thread with a
// small stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flow/paths/path_enumerator.h"
#include "flow/paths/path_graphs.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace path_testing;
using pathwork::EnumerateAndCount;
using pathwork::EnumerateAndStore;
using pathwork::PathStore;
using Lines = std::vector<std::vector<int>>;

// Reduces each stored path to its line numbers. Keys are taken from 0 upwards, so comparing the
// result with an expected list checks the order of storing as well as the set of paths.
Lines StoredLines(const PathStore& store) {
    Lines lines;
    for (int key = 0; key < store.PathCount(); ++key) {
        std::vector<int> path;
        for (const DstNode& node : store.Path(key)) path.push_back(node.line);
        lines.push_back(path);
    }
    return lines;
}

// Tests that don't look at progress pass this as the third argument. Leaving the argument out
// selects the default progress, which posts to a registered window.
const pathwork::PathProgress kQuiet = [](int) {};

// One graph with the paths its walk must store, in walk order. The storing test and the comparison
// with the counting mode both draw on these cases.
struct WalkCase {
    const char* name;
    NodeMap graph;
    int start;
    // A walk stores at most limit + 1 paths: 0 allows one and 2 allows three. With -1 no successor
    // is entered, so a path appears only when the start itself is an end node.
    int limit;
    Lines expected;
};

// In the while case the walk goes 10, 12, 14 and meets 12 again. A line already on the path skips
// its first successor (14), so it leaves by 20, giving 10, 12, 14, 12, 20. Backing up to the first
// visit of 12 then yields 10, 12, 20. Where the re-entered line has a single successor, as in 10
// to 20 to 10, nothing is left to follow and no path is stored.
std::vector<WalkCase> WalkCases() {
    return {
        {"one link gives one path of two nodes", Graph({{10, 20}}), 10, 3000, {{10, 20}}},
        {"a start without entry is a path of one node", Graph({{30, 40}}), 10, 3000, {{10}}},
        {"an if without else gives two paths, the branch first",
         Graph({{10, 12, 2}, {10, 20, 3}, {12, 20, 2}}), 10, 3000, {{10, 12, 20}, {10, 20}}},
        {"a while runs its body once, then leaves; the skip comes second",
         Graph({{10, 12, 2}, {12, 14, 2}, {12, 20, 3}, {14, 12, 3}}), 10, 3000, {{10, 12, 14, 12, 20}, {10, 12, 20}}},
        {"a re-entered node with one successor on the path stores nothing",
         Graph({{10, 20}, {20, 10, 3}}), 10, 3000, {}},
        {"a re-entered node never follows its first successor",
         Graph({{10, 20}, {20, 30}, {20, 40}, {30, 20, 3}, {30, 50}}), 10, 3000,
         {{10, 20, 30, 20, 40}, {10, 20, 30, 50}, {10, 20, 40}}},
        {"virtual exits end paths", Graph({{10, 11}, {11, -11, 3}, {11, 12}, {12, -1, 3}}), 10, 3000,
         {{10, 11, -11}, {10, 11, 12, -1}}},
        {"limit 0 stores one path", Ladder(3), 1, 0, {{1, 2, 11, 12, 21, 22, 31}}},
        {"limit 2 stores three paths", Ladder(3), 1, 2, {{1, 2, 11, 12, 21, 22, 31}, {1, 2, 11, 12, 21, 31}, {1, 2, 11, 21, 22, 31}}},
        {"a negative limit enters no successor", Ladder(3), 1, -1, {}},
        {"a negative limit still stores a start that is an end node", Graph({{30, 40}}), 5, -1, {{5}}},
    };
}

TEST(PathEnumeration, StoresThePathsInWalkOrder) {
    for (const WalkCase& c : WalkCases()) {
        const PathStore store = EnumerateAndStore(Shared(c.graph, c.start), c.limit, kQuiet);
        EXPECT_EQ(StoredLines(store), c.expected) << c.name;
        // Node counts must follow the same key order as the paths, so they are derived from the
        // expected lists; a case without paths expects an empty vector.
        std::vector<int> counts;
        for (const auto& path : c.expected) counts.push_back(static_cast<int>(path.size()));
        EXPECT_EQ(store.NodeCounts(), counts) << c.name;
    }
}

TEST(PathEnumeration, HandsOutTheSuccessorEntriesOfThePath) {
    const NodeMap graph = Graph({{10, 15, 2, 7}, {15, -15, 3, 27}});
    const FlowPath path = EnumerateAndStore(Shared(graph, 10), 3000, kQuiet).Path(0);
    ASSERT_EQ(path.size(), 3u);
    const std::vector<std::vector<int>> fields = {{10, 3, -1}, {15, 2, 7}, {-15, 3, 27}};
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ((std::vector<int>{path[i].line, path[i].linkCode, path[i].nodeType}), fields[i]) << i;
    }
    // The graph has a single path, key 0. A key past the last one gives an empty path.
    EXPECT_TRUE(EnumerateAndStore(Shared(graph, 10), 3000, kQuiet).Path(1).empty());
}

// Twelve ifs give 2^12 = 4096 paths, more than limit 3000 lets through, so the limit ends the walk
// and not the graph.
TEST(PathEnumeration, LimitOnALargerGraphStoresOneMoreAndReportsEvery200) {
    struct Receiver {
        std::vector<std::vector<long>> messages;
        platform::WindowHandle window = 0;
    };
    for (bool withWindow : {true, false}) {
        Receiver receiver;
        if (withWindow) {
            // The callback writes into receiver by reference, so the window has to be unregistered
            // before receiver goes out of scope at the end of the iteration.
            receiver.window = platform::RegisterWindow(
                platform::kAnlyInfoWindow, [&receiver](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
                    receiver.messages.push_back({static_cast<long>(msg), static_cast<long>(wParam), static_cast<long>(lParam)});
                    return 0L;
                });
        }
        // No progress argument here: the default one has to find the registered window, and
        // without a window the walk must still store the same 3001 paths.
        const PathStore store = EnumerateAndStore(Shared(Ladder(12), 1), 3000);
        if (withWindow) platform::UnregisterWindow(receiver.window);
        EXPECT_EQ(store.PathCount(), 3001);
        std::vector<std::vector<long>> expected;
        if (withWindow) {
            // Fifteen messages, for 200, 400 and so on up to 3000. Path 3001 is no multiple of 200
            // and sends none.
            for (long n = 200; n <= 3000; n += 200) expected.push_back({1912, 80, n});
        }
        EXPECT_EQ(receiver.messages, expected) << withWindow;
    }
}

// The cap cuts a walk whose limit lies beyond it, and the count says so: it is no complete
// count (the ladder has 2^20 paths).
TEST(PathEnumeration, StopsAtAMillionPathsWhateverTheLimit) {
    const pathwork::PathGraph graph(LadderEdges(20), 1);
    // The limit of 2000000 is above the 1048576 paths of the graph, so only the hard cap can end
    // this walk early.
    const pathwork::PathCounts counts = EnumerateAndCount(graph, 2000000, kQuiet);
    EXPECT_EQ(counts.pathCount, pathwork::kMaxStoredPaths);
    EXPECT_EQ(counts.nodeCounts.size(), static_cast<std::size_t>(pathwork::kMaxStoredPaths));
    EXPECT_TRUE(counts.cut);
}

// n ifs in a row, then a loop without exit (line 10 * ifs + 1 leads to itself): no end node.
NodeMap LadderIntoEndlessLoop(int ifs) {
    NodeMap map = Ladder(ifs);
    AddEdge(map, 10 * ifs + 1, 10 * ifs + 1, 3);
    return map;
}

// Walks that would try every prefix into a part of the graph that reaches no end node (2^40
// for the ladder) enter none of it: what ends is counted, nothing is cut. A walk the step
// budget stops, or the path limit, is cut or not as that bound says.
TEST(PathEnumeration, PartsThatReachNoEndAreNotEntered) {
    struct Case {
        const char* name;
        NodeMap graph;
        int start;
        int limit;
        long long budget;
        int paths;  // -1: fewer than the limit allows
        // Stopping at the path limit does not count as cut: the ladder case stores 3001 paths with
        // cut false. Running out of steps does.
        bool cut;
    };
    NodeMap branch = LadderIntoEndlessLoop(40);
    AddEdge(branch, 0, 1, 3);  // the loop on the first branch of line 0, the end on the second
    AddEdge(branch, 0, 1000, 3);
    const std::vector<Case> cases = {
        {"forty ifs into an endless loop", LadderIntoEndlessLoop(40), 1, 3000, pathwork::kMaxWalkSteps, 0, false},
        {"the same loop on one branch, the end on the other", branch, 0, 3000, pathwork::kMaxWalkSteps, 1, false},
        {"a ladder up to the path limit", Ladder(12), 1, 3000, pathwork::kMaxWalkSteps, 3001, false},
        {"a ladder stopped by the step budget", Ladder(12), 1, 3000, 1000, -1, true},
    };
    for (const Case& c : cases) {
        // Both modes must give the same outcome under the same limit and step budget.
        for (bool storing : {true, false}) {
            const auto graph = Shared(c.graph, c.start);
            int paths = 0;
            bool cut = false;
            if (storing) {
                const PathStore store = EnumerateAndStore(graph, c.limit, kQuiet, c.budget);
                paths = store.PathCount();
                cut = store.Cut();
            } else {
                const pathwork::PathCounts counts = EnumerateAndCount(*graph, c.limit, kQuiet, c.budget);
                paths = counts.pathCount;
                cut = counts.cut;
            }
            if (c.paths >= 0) {
                EXPECT_EQ(paths, c.paths) << c.name << ", storing " << storing;
            } else {
                // How many paths fit in the budget is left open; the walk only has to stop before
                // the 3001 that limit 3000 would allow.
                EXPECT_LT(paths, 3001) << c.name << ", storing " << storing;
            }
            EXPECT_EQ(cut, c.cut) << c.name << ", storing " << storing;
        }
    }
}

TEST(PathEnumeration, SharedBeginningsAreStoredOnce) {
    const PathStore store = EnumerateAndStore(Shared(Ladder(12), 1), 3000, kQuiet);
    std::size_t pathNodes = 0;
    for (int count : store.NodeCounts()) pathNodes += static_cast<std::size_t>(count);
    // Each path of this ladder has 13 to 25 nodes, and neighbouring paths differ mostly near their
    // ends. Stored as a tree, their common beginnings must bring the node total below a quarter of
    // the summed path lengths.
    EXPECT_LT(store.TreeNodeCount() * 4, pathNodes);
    EXPECT_LE(store.StoredBytes(), pathNodes * 16);
}

// NaN compares unequal to itself, yet it is the expected average when no path has two nodes, so
// two NaNs count as equal here. Other values must match exactly, without tolerance.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(PathEnumeration, CountingModeAgreesWithStoring) {
    struct Subject {
        std::string name;
        NodeMap graph;
        int start;
        int limit;
    };
    std::vector<Subject> subjects;
    for (const WalkCase& c : WalkCases()) subjects.push_back({c.name, c.graph, c.start, c.limit});
    subjects.push_back({"ladder of 12 at 3000", Ladder(12), 1, 3000});
    // Forty seeds at three limits add 120 subjects. The small limits make both modes stop partway
    // through a walk, where a difference in when they stop would show.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (int limit : {3000, 5, 0}) {
            subjects.push_back({"random " + std::to_string(seed) + " limit " + std::to_string(limit),
                                RandomGraph(seed, 14), 1, limit});
        }
    }
    for (const Subject& s : subjects) {
        // One graph object serves both modes: storing takes the shared pointer, counting only a
        // reference.
        const auto graph = Shared(s.graph, s.start);
        const PathStore store = EnumerateAndStore(graph, s.limit, kQuiet);
        const pathwork::PathCounts counts = EnumerateAndCount(*graph, s.limit, kQuiet);
        EXPECT_EQ(counts.pathCount, store.PathCount()) << s.name;
        EXPECT_EQ(counts.nodeCounts, store.NodeCounts()) << s.name;
        const pathwork::DensityResult stored = store.Density();
        EXPECT_TRUE(SameFloat(counts.density.average, stored.average))
            << s.name << ": " << counts.density.average << " vs " << stored.average;
        EXPECT_EQ(counts.density.maximum, stored.maximum) << s.name;
    }
}

// Runs the job on a thread whose stack is 256 KiB.
void OnSmallStack(std::function<void()> job) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create expects, so
    // the job travels through the void pointer. Its address stays valid because the thread is
    // joined before this function returns.
    auto run = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    // A failed ASSERT returns from this helper only, before joining a thread that was never
    // started. The calling test goes on with its results still 0, and its own checks then fail.
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(PathEnumeration, DeepGraphsNeedNoDeepStack) {
    int chainNodes = 0;
    int ladderPaths = 0;
    int longestLadderPath = 0;
    // The stores are local to the job, so they are destroyed on the small stack too; only plain
    // numbers are carried out to be checked.
    OnSmallStack([&] {
        const PathStore chain =
            EnumerateAndStore(std::make_shared<const pathwork::PathGraph>(ChainEdges(1000000), 1), 3000, kQuiet);
        chainNodes = chain.NodeCounts().empty() ? 0 : chain.NodeCounts()[0];
        const PathStore ladder =
            EnumerateAndStore(std::make_shared<const pathwork::PathGraph>(LadderEdges(30), 1), 3000, kQuiet);
        ladderPaths = ladder.PathCount();
        longestLadderPath = ladder.NodeCounts().empty() ? 0 : ladder.NodeCounts()[0];
    });
    EXPECT_EQ(chainNodes, 1000000);
    EXPECT_EQ(ladderPaths, 3001);
    // The first path takes every branch: two nodes for each of the 30 ifs plus the last line, 2 *
    // 30 + 1 = 61.
    EXPECT_EQ(longestLadderPath, 61);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
