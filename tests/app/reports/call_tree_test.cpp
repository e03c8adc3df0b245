/*
 * Builds small function, class and namespace tables by hand and checks which entries become the
 * top level of a call tree. The helpers turn callee lists into a table and matching call records,
 * and reduce a result to pairs of kind and id. The first tests cover the choice of root functions
 * within a scope and the reachability walk behind it; the later ones build whole lists for a file
 * or a namespace from one shared set of inputs.
 */
#include "app/reports/call_tree.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace KELVO_TEST_UNIT {

using reports::CallTreeInputs;
using reports::CallTreeNode;
using reports::CallTreeRootList;
using reports::FunctionTable;

// A free function of namespace `space` (class -1 in the tree's terms, 0 in the table).
FunctionInfo Fun(int id, std::vector<int> callees, int space = 0, int classId = 0) {
    FunctionInfo f;
    f.id = id;
    f.namespaceId = space;
    f.classId = classId;
    f.calleeIds = std::move(callees);
    return f;
}

FunUseData Call(int caller, int callee) {
    FunUseData use;
    use.clientFunSeq = caller;
    use.serverFunSeq = callee;
    return use;
}

// Call records that follow the callee lists of the table.
std::vector<FunUseData> CallsOf(const FunctionTable& table) {
    std::vector<FunUseData> calls;
    for (const auto& [id, f] : table) {
        // A callee listed twice gives two records, as a function that calls another twice would.
        for (int callee : f.calleeIds) calls.push_back(Call(id, callee));
    }
    return calls;
}

FunctionTable Table(std::initializer_list<FunctionInfo> functions) {
    FunctionTable table;
    // emplace keeps the first function if an id is repeated, so the ids in a test table have to
    // differ.
    for (const FunctionInfo& f : functions) table.emplace(f.id, f);
    return table;
}

// (kind, entity) of each entry, by running number.
std::vector<std::pair<int, int>> Entries(const CallTreeRootList& list) {
    std::vector<std::pair<int, int>> entries;
    int expected = 1;
    for (const auto& [number, node] : list) {
        // Also checks that the running numbers start at 1 and have no gaps, for every list passed
        // through here.
        EXPECT_EQ(number, expected++);
        entries.emplace_back(node.kind, node.entityId);
    }
    return entries;
}

using Kinds = std::vector<std::pair<int, int>>;
constexpr int F = reports::kCallTreeFunction;
constexpr int C = reports::kCallTreeClass;
constexpr int N = reports::kCallTreeNamespace;

TEST(CallTreeRoots, AChainHasOneRoot) {
    const FunctionTable table = Table({Fun(1, {2}), Fun(2, {3}), Fun(3, {})});
    // The last two arguments choose the scope: namespace 0 and no class. Only 1 has no caller, so
    // it alone becomes a root.
    const CallTreeRootList list = reports::GetScopeRootNodes(table, CallsOf(table), 0, -1);
    EXPECT_EQ(Entries(list), (Kinds{{F, 1}}));
    const CallTreeNode& node = list.at(1);
    EXPECT_EQ(node.functionId, 1);
    EXPECT_EQ(node.classId, -1);
    EXPECT_EQ(node.namespaceId, 0);
    EXPECT_EQ(node.fourthInt, 0);
    EXPECT_TRUE(node.name.empty());
}

TEST(CallTreeRoots, MutualRecursionPicksByCalleeCountThenLowerId) {
    struct Case {
        FunctionTable table;
        int root;
    };
    // In a cycle every function has a caller, so the one with the most callee entries is taken.
    // Equal counts go to the lower id, as with 1 and 4; in the second case 2 lists 1 twice, and
    // its two entries beat the single one of 1.
    const std::vector<Case> cases{
        {Table({Fun(1, {2}), Fun(2, {1})}), 1},
        {Table({Fun(1, {2}), Fun(2, {1, 1})}), 2},
        {Table({Fun(4, {9}), Fun(9, {4})}), 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Entries(reports::GetScopeRootNodes(c.table, CallsOf(c.table), 0, -1)), (Kinds{{F, c.root}}));
    }
}

TEST(CallTreeRoots, SelfCallerIsARootAndOutsideCalledLeafGetsNoNode) {
    // 1 calls only itself; 2 is a leaf called only by 5 of namespace 3, which 6 calls.
    const FunctionTable table = Table({Fun(1, {1}), Fun(2, {}), Fun(5, {2}, 3), Fun(6, {5}, 3)});
    // A call to itself does not stop 1 from being a root. Function 2 has no caller inside the
    // scope, yet as a leaf called from outside it gets no node, and neither do the functions of
    // namespace 3.
    EXPECT_EQ(Entries(reports::GetScopeRootNodes(table, CallsOf(table), 0, -1)), (Kinds{{F, 1}}));
    const FunctionTable alone = Table({Fun(2, {}), Fun(5, {2}, 3)});
    EXPECT_TRUE(reports::GetScopeRootNodes(alone, CallsOf(alone), 0, -1).empty());
}

TEST(CallTreeRoots, PicksAfterTheScopesOwnMayLieOutsideIt) {
    // 1 and 2 of the global namespace call each other; 5 -> 6 lie in namespace 3.
    const FunctionTable table = Table({Fun(1, {2}), Fun(2, {1}), Fun(5, {6}, 3), Fun(6, {}, 3)});
    const CallTreeRootList list = reports::GetScopeRootNodes(table, CallsOf(table), 0, -1);
    EXPECT_EQ(Entries(list), (Kinds{{F, 1}, {F, 5}}));
    // The node for 5 carries the namespace and class of the scope asked for, not the namespace 3
    // where the function lies.
    EXPECT_EQ(list.at(2).namespaceId, 0);
    EXPECT_EQ(list.at(2).classId, -1);
}

TEST(CallTreeRoots, ReachabilityKeepsVisitedAndSkipsUnknownCallees) {
    const FunctionTable table = Table({Fun(1, {2, 99}), Fun(2, {1}), Fun(3, {})});
    // Id 99 is reached through a callee list and stays in the result although the table lacks it.
    // A start without callees, such as 3, or an unknown one, such as 42, adds nothing, not even
    // itself, so only the visited set comes back.
    EXPECT_EQ(reports::GetReachableFunctions(1, table, {}), (std::set<int>{1, 2, 99}));
    EXPECT_EQ(reports::GetReachableFunctions(3, table, {7}), (std::set<int>{7}));
    EXPECT_EQ(reports::GetReachableFunctions(42, table, {}), (std::set<int>{}));
    EXPECT_EQ(reports::GetGreedyRoots(table), (std::set<int>{1}));
    EXPECT_EQ(reports::GetScopeGreedyRoots(table, 5, -1), (std::set<int>{}));
}

TEST(CallTreeRoots, GreedyPicksCoverWhatTheFirstPickLeaves) {
    // Two cycles: 1<->2 and 10->11->12->10 (12 also calls 1).
    const FunctionTable table = Table({Fun(1, {2}), Fun(2, {1}), Fun(10, {11}), Fun(11, {12}), Fun(12, {10, 1})});
    // Function 12 has two callees, the most of all, and reaches both cycles through 10 and 1, so
    // one pick covers everything.
    EXPECT_EQ(reports::GetGreedyRoots(table), (std::set<int>{12}));
    const FunctionTable twoCycles = Table({Fun(1, {2}), Fun(2, {1}), Fun(10, {11, 11}), Fun(11, {10})});
    // Here 10 goes first with two entries but covers only itself and 11. Functions 1 and 2 remain
    // with one callee each, and the lower id is picked.
    EXPECT_EQ(reports::GetGreedyRoots(twoCycles), (std::set<int>{1, 10}));
}

TEST(CallTreeRoots, ALongChainIsWalkedWithoutDeepRecursion) {
    constexpr int kLength = 200000;
    FunctionTable table;
    std::vector<FunUseData> calls;
    for (int id = 1; id <= kLength; ++id) {
        // The last function calls the first, so the chain closes into a ring. No function is
        // without a caller, and as all have one callee the root is the lowest id.
        table.emplace(id, Fun(id, id < kLength ? std::vector<int>{id + 1} : std::vector<int>{1}));
        calls.push_back(Call(id, id < kLength ? id + 1 : 1));
    }
    EXPECT_EQ(reports::GetReachableFunctions(1, table, {}).size(), static_cast<std::size_t>(kLength));
    EXPECT_EQ(Entries(reports::GetScopeRootNodes(table, calls, 0, -1)), (Kinds{{F, 1}}));
}

// Shared tables in which each item tests one rule: something is used by a function, listed by a
// class, nested in a namespace, or free of all these. Tests change their own copy.
CallTreeInputs Inputs() {
    CallTreeInputs in;
    in.functions = Table({Fun(1, {2}), Fun(2, {}), Fun(3, {}, 7), Fun(4, {3}, 7)});
    in.functions.at(2).idSet = {{21, 21}};  // a function of the global namespace uses class 21
    in.calls = CallsOf(in.functions);
    auto space = [](int key, int id, int parent) {
        NamespaceInfo n;
        n.recordKey = key;
        n.namespaceId = id;
        n.parentId = parent;
        return n;
    };
    // Namespace 7 has two bodies; 8 lies inside 7.
    in.namespaces = {{1, space(1, 7, 0)}, {2, space(2, 8, 7)}, {3, space(3, 7, 0)}};
    auto cls = [](int id, int space, std::map<int, int> related) {
        ClassInfo c;
        c.classId = id;
        c.namespaceId = space;
        c.relatedIds = std::move(related);
        return c;
    };
    // 20 lists 22 and itself; 21 is used by function 2; 23 sits in namespace 7.
    in.classes = {{20, cls(20, 0, {{20, 20}, {22, 22}})}, {21, cls(21, 0, {})}, {22, cls(22, 0, {})},
                  {23, cls(23, 7, {})}, {24, cls(24, 0, {})}};
    return in;
}

TEST(CallTreeBuild, FileTreeListsFunctionsThenNamespacesThenClasses) {
    const CallTreeRootList list = reports::BuildFileRootList(Inputs());
    // Namespace 7 appears once despite its two records, and 8 is left out as nested. Class 21 is
    // hidden by the function that uses it, 22 by class 20, and 23 by lying in namespace 7; 20
    // listing itself does not hide it.
    EXPECT_EQ(Entries(list), (Kinds{{F, 1}, {N, 7}, {C, 20}, {C, 24}}));
    EXPECT_EQ(list.at(2).namespaceId, 7);
    EXPECT_EQ(list.at(2).classId, -1);
    EXPECT_EQ(list.at(3).classId, 20);
    EXPECT_EQ(list.at(3).namespaceId, 0);
}

TEST(CallTreeBuild, NamespaceTreeKeepsToItsScope) {
    CallTreeInputs in = Inputs();
    in.functions.at(4).idSet = {{21, 21}};  // a function of namespace 7 uses class 21 of the global namespace
    const CallTreeRootList list = reports::BuildNamespaceRootList(in, 7);
    // Using class 21 from inside namespace 7 does not bring that class into the list. Function 3
    // is missing because 4 calls it, and 8 now appears since 7 is its direct parent.
    EXPECT_EQ(Entries(list), (Kinds{{F, 4}, {N, 8}, {C, 23}}));
    EXPECT_EQ(list.at(1).namespaceId, 7);
    EXPECT_EQ(list.at(3).namespaceId, 7);
    // The assignment replaces the use of class 21. In the file tree a use by function 2 hides a
    // class, but here the user lies outside the scope and does not count.
    in.functions.at(2).idSet = {{23, 23}};  // a function outside namespace 7 does not hide 23
    EXPECT_EQ(Entries(reports::BuildNamespaceRootList(in, 7)), (Kinds{{F, 4}, {N, 8}, {C, 23}}));
}

TEST(CallTreeBuild, EmptyDataSetGivesAnEmptyList) {
    EXPECT_TRUE(reports::BuildFileRootList(CallTreeInputs{}).empty());
}

}  // namespace KELVO_TEST_UNIT
