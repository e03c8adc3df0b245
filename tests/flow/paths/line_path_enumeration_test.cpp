// The walks of the path-to-line queries on hand-made graphs: where a path ends, the
// target-reached flag, back edges, the loop-aware form's pass through a loop, dropped
// paths, and the path limit on graphs whose paths run into the billions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/paths/line_path_enumerator.h"
#include "flow/paths/path_enumerator.h"
#include "flow/paths/path_graphs.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace path_testing;
using pathwork::LinePathRequest;

struct Walk {
    std::vector<std::vector<int>> paths;  // the lines of every stored path, in key order
    bool reached = false;
};

Walk WalkToLine(const NodeMap& map, int start, int target, bool loopAware, int loopStart = 0, int limit = 3000) {
    LinePathRequest request;
    request.targetLine = target;
    request.loopStartLine = loopStart;
    request.loopAware = loopAware;
    request.pathLimit = limit;
    pathwork::LinePathResult result = pathwork::EnumeratePathsToLine(Shared(map, start), start, request);
    Walk walk;
    walk.reached = result.targetReached;
    for (int key = 0; key < result.paths.PathCount(); ++key) {
        std::vector<int> lines;
        for (const DstNode& node : result.paths.Path(key)) lines.push_back(node.line);
        walk.paths.push_back(lines);
    }
    return walk;
}

// A while loop: head 10 enters the body 11 -> 12 (an if at 12 skips 13) -> 14, which goes
// back to 10; the head's exit successor is 20, then 21.
NodeMap WhileLoop() {
    return Graph({{1, 10, 2},
                  {10, 11, 2, 3},
                  {10, 20, 3},
                  {11, 12, 2},
                  {12, 13, 2},
                  {12, 14, 3},
                  {13, 14, 2},
                  {14, 10, 3},
                  {20, 21, 2}});
}

TEST(LinePathWalk, WhereAPathEnds) {
    struct Case {
        const char* name;
        NodeMap map;
        int target;
        bool loopAware;
        int loopStart;
        std::vector<std::vector<int>> paths;
        bool reached;
    };
    const std::vector<Case> cases = {
        {"the body start line itself: the start node alone", Graph({{1, 2, 2}}), 1, false, 0, {{1}}, true},
        {"the body start line, loop-aware", Graph({{1, 2, 2}}), 1, true, 0, {{1}}, true},
        {"passed in line order from before the line: stored there, flag clear",
         Graph({{1, 3, 2}, {3, 9, 2}, {9, 10, 2}}), 5, false, 0, {{1, 3, 9}}, false},
        {"passed by a jump: the path goes on and drops at the end",
         Graph({{1, 3, 2}, {3, 9, 3}, {9, 10, 2}}), 5, false, 0, {}, false},
        {"loop-aware, passed in line order: the flag is set", Graph({{1, 3, 2}, {3, 9, 2}, {9, 10, 2}}), 5, true, 0,
         {{1, 3, 9}}, true},
        {"an else at or after the line ends the path whatever its line",
         Graph({{1, 2, 2}, {2, 8, 3, 2}, {8, 9, 2}}), 5, false, 0, {{1, 2, 8}}, true},
        {"an else-if likewise", Graph({{1, 2, 2}, {2, 8, 3, 42}, {8, 9, 2}}), 5, false, 0, {{1, 2, 8}}, true},
        {"an else before the line does not end it", Graph({{1, 2, 3, 2}, {2, 5, 3}}), 5, false, 0, {{1, 2, 5}}, true},
        {"a node without successors drops its path", Graph({{1, 2, 2}, {1, 3, 3}, {3, 6, 3}}), 6, false, 0,
         {{1, 3, 6}}, true},
        {"a loop start of 0 turns the loop handling off", Graph({{1, 2, 3}, {2, 5, 3, 2}, {5, 6, 2}}), 4, true, 0,
         {{1, 2, 5}}, true},
        {"so does a loop start of -1", Graph({{1, 2, 3}, {2, 5, 3, 2}, {5, 6, 2}}), 4, true, -1, {{1, 2, 5}}, true},
    };
    for (const Case& c : cases) {
        const Walk walk = WalkToLine(c.map, 1, c.target, c.loopAware, c.loopStart);
        EXPECT_EQ(walk.paths, c.paths) << c.name;
        EXPECT_EQ(walk.reached, c.reached) << c.name;
    }
}

TEST(LinePathWalk, ALoopBeforeTheLineIsPassedOnce) {
    // Both forms store the same paths without a loop start: the back edge 14 -> 10 is not
    // followed, the walk takes the head's successors that are not on the path instead.
    for (bool loopAware : {false, true}) {
        const Walk walk = WalkToLine(WhileLoop(), 1, 21, loopAware, 0);
        const std::vector<std::vector<int>> expected = {
            {1, 10, 11, 12, 13, 14, 20, 21}, {1, 10, 11, 12, 14, 20, 21}, {1, 10, 20, 21}};
        EXPECT_EQ(walk.paths, expected) << loopAware;
        // Every path reaches 21 in line order from 20: only the loop-aware form sets the flag.
        EXPECT_EQ(walk.reached, loopAware);
    }
}

TEST(LinePathWalk, ALineInsideALoop) {
    // The plain form stops at the line; the loop-aware form runs on to the node from which
    // the path would return to the loop start and stores it there, also for the path that
    // goes round the loop without touching the line. Once the line has been reached, the
    // path that comes back to the loop start from outside is stored at the start.
    const Walk plain = WalkToLine(WhileLoop(), 1, 13, false);
    EXPECT_EQ(plain.paths, (std::vector<std::vector<int>>{{1, 10, 11, 12, 13}}));
    const Walk aware = WalkToLine(WhileLoop(), 1, 13, true, 10);
    const std::vector<std::vector<int>> expected = {{1, 10, 11, 12, 13, 14}, {1, 10, 11, 12, 14}};
    EXPECT_EQ(aware.paths, expected);
    EXPECT_TRUE(aware.reached);

    // Two ways into the loop: after the first reached the line, the second is stored on
    // arriving at the loop start.
    NodeMap twoWays = WhileLoop();
    twoWays.erase(1);
    AddEdge(twoWays, 1, 2, 3);
    AddEdge(twoWays, 1, 3, 3);
    AddEdge(twoWays, 2, 10, 2);
    AddEdge(twoWays, 3, 10, 3);
    const Walk both = WalkToLine(twoWays, 1, 13, true, 10);
    const std::vector<std::vector<int>> bothExpected = {
        {1, 2, 10, 11, 12, 13, 14}, {1, 2, 10, 11, 12, 14}, {1, 3, 10}};
    EXPECT_EQ(both.paths, bothExpected);
    // An else at the line inside the loop sets the flag and the path runs on.
    const Walk elsePath = WalkToLine(Graph({{1, 10, 2}, {10, 12, 3, 2}, {12, 14, 2}, {14, 10, 3}, {10, 20, 3}}), 1, 11,
                              true, 10);
    EXPECT_EQ(elsePath.paths, (std::vector<std::vector<int>>{{1, 10, 12, 14}}));
    EXPECT_TRUE(elsePath.reached);
}

TEST(LinePathWalk, ThePathLimitBoundsBothForms) {
    // 40 ifs before the line: 2^40 paths without a bound. The walk stores limit + 1 and its
    // own memory grows with the path only.
    const int ifs = 40;
    const auto graph = std::make_shared<const pathwork::PathGraph>(LadderEdges(ifs), 1);
    for (bool loopAware : {false, true}) {
        for (int limit : {0, 7, 3000}) {
            LinePathRequest request;
            request.targetLine = 10 * ifs + 1;
            request.loopAware = loopAware;
            request.pathLimit = limit;
            const pathwork::LinePathResult result = pathwork::EnumeratePathsToLine(graph, 1, request);
            EXPECT_EQ(result.paths.PathCount(), limit + 1) << loopAware << " " << limit;
            EXPECT_EQ(result.paths.Path(limit).back().line, 10 * ifs + 1);
        }
    }
    // A line that no path can reach: the walk enters nothing that could end a path, and
    // ends without a cut.
    LinePathRequest unreachable;
    unreachable.targetLine = 100000;
    unreachable.pathLimit = 3000;
    const pathwork::LinePathResult none = pathwork::EnumeratePathsToLine(graph, 1, unreachable);
    EXPECT_EQ(none.paths.PathCount(), 0);
    EXPECT_FALSE(none.paths.Cut());
    // A negative limit lets the walk take no successor of the start node.
    LinePathRequest request;
    request.targetLine = 10 * ifs + 1;
    request.pathLimit = -5;
    EXPECT_EQ(pathwork::EnumeratePathsToLine(graph, 1, request).paths.PathCount(), 0);
}

// The walk's bounds: a part of the graph from which the line cannot be reached (forty ifs
// into a loop without exit, taken first) is not entered, so the line behind it is found
// and nothing is cut; a walk the step budget stops is cut, and says so, also when it
// stored nothing.
TEST(LinePathWalk, BoundsCutTheWalkAndSaySo) {
    NodeMap deadFirst = Ladder(40);
    AddEdge(deadFirst, 401, 401, 3);
    AddEdge(deadFirst, 0, 1, 3);
    AddEdge(deadFirst, 0, 1000, 3);
    struct Case {
        const char* name;
        NodeMap graph;
        int start;
        int target;
        long long budget;
        int paths;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"the line behind a part that never reaches it", deadFirst, 0, 1000, pathwork::kMaxWalkSteps, 1, false},
        {"the same without a step to take", deadFirst, 0, 1000, 0, 0, true},
        {"a ladder under a small budget", Ladder(12), 1, 121, 100, -1, true},
    };
    for (const Case& c : cases) {
        for (bool loopAware : {false, true}) {
            LinePathRequest request;
            request.targetLine = c.target;
            request.loopAware = loopAware;
            request.pathLimit = 3000;
            const pathwork::LinePathResult result =
                pathwork::EnumeratePathsToLine(Shared(c.graph, c.start), c.start, request, c.budget);
            if (c.paths >= 0) {
                EXPECT_EQ(result.paths.PathCount(), c.paths) << c.name << " " << loopAware;
            } else {
                EXPECT_LT(result.paths.PathCount(), 3001) << c.name << " " << loopAware;
            }
            EXPECT_EQ(result.paths.Cut(), c.cut) << c.name << " " << loopAware;
        }
    }
}

TEST(LinePathWalk, LongChainsNeedNoStack) {
    const int length = 300000;
    const auto graph = std::make_shared<const pathwork::PathGraph>(ChainEdges(length), 1);
    LinePathRequest request;
    request.targetLine = length;
    request.pathLimit = 3000;
    const pathwork::LinePathResult result = pathwork::EnumeratePathsToLine(graph, 1, request);
    ASSERT_EQ(result.paths.PathCount(), 1);
    EXPECT_EQ(result.paths.NodeCounts()[0], length);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
