// The flow page's drawings run on explicit stacks: deep graphs drawn on a thread with a
// small stack, and small generated graphs drawn equal to a recursive reference written here
// from the designed steps.
#include <pthread.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "app/ui/shell/call_graph_drawer.h"
#include "app/ui/shell/control_flow_drawer.h"
#include "app/ui/shell/file_use_drawer.h"
#include "app/ui/shell/flow_page_model.h"
#include "app/ui/shell/scope_mapping.h"
#include "flow_page_tables.h"

namespace KELVO_TEST_UNIT {

using namespace flow_page_test;

// Runs work on a thread with a 256 KiB stack.
void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // A fatal assertion here leaves this helper but not the calling test, which then fails on its
    // own node count.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create takes,
    // so the work travels through the void pointer.
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    // The const is cast away because the parameter is a plain void pointer; the thread casts it
    // back to const before calling.
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    // The work refers to the caller's locals, so the thread has to end before this function
    // returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// At 256 KiB this leaves under three bytes of stack per level, so a drawer that recursed once per
// node would overflow.
constexpr int kDeep = 100000;

TEST(DeepDrawings, AChainOfAHundredThousandFlowNodesIsDrawnOnASmallStack) {
    ui::FlowPageModel page;
    page.Inputs().selectedFile = "/src/chain.c";
    page.Inputs().selectedNode = 1;
    page.Inputs().hasLoader = true;
    ui::SuccessorTable& table = page.Inputs().floMaps["/src/chain.c"][1];
    // Line n leads to n + 1 and the last line to -1, which adds no node: 100,000 nodes and 99,999
    // links.
    for (int line = 1; line < kDeep; ++line) table.emplace(line, Edges(line, {line + 1}, {2}));
    table.emplace(kDeep, Edges(kDeep, {-1}, {2}));
    OnSmallStack([&] { page.Refresh(kWidth); });
    ASSERT_EQ(page.Drawing().Nodes().size(), static_cast<std::size_t>(kDeep));
    EXPECT_EQ(page.Drawing().Links().size(), static_cast<std::size_t>(kDeep - 1));
    // The start node lies at 0, so the last of n nodes lies at (n - 1) * 1000.
    EXPECT_EQ(page.Drawing().Nodes().back().top, (kDeep - 1) * 1000);
    EXPECT_EQ(page.Drawing().Nodes().back().shape, 1);
}

// Function keys end at 9999 (the ids the navigation tree gives functions), so a chain of
// 100,000 functions is drawn down to its 9,999th function, 9,999 levels deep.
TEST(DeepDrawings, ACallChainAndAFileUseChainAreDrawnOnASmallStack) {
    ui::FlowPageModel page;
    ui::FlowPageInputs& in = page.Inputs();
    in.selectedFile = "/src/calls.c";
    in.selectedNode = 20001;
    in.hasLoader = true;
    for (int id = 1; id <= kDeep; ++id) {
        // The last function calls id 100001, which does not exist.
        in.tables.functions.emplace(id, Function(id, "f" + std::to_string(id), id, {id + 1}));
    }
    in.fileCallTrees[in.selectedFile] = Entries({Entry(reports::kCallTreeFunction, 1)});
    OnSmallStack([&] { page.Refresh(kWidth); });
    ASSERT_EQ(page.Drawing().Nodes().size(), 9999u);
    // Call graphs place level 1 at 1000, not at 0 as the flow graph does, so level 9,999 lies at
    // 9999 * 1000.
    EXPECT_EQ(page.Drawing().Nodes().back().top, 9999 * 1000);

    // Node 40000 switches the same page to the file-use graph. Its indices have no 9,999 limit, so
    // all files are drawn; file 1 is the one that no other uses and becomes the root.
    in.selectedNode = 40000;
    for (int index = 1; index <= kDeep; ++index) {
        in.fileUseTree.emplace(index, FileUse(index, "/src/f" + std::to_string(index) + ".c", {index + 1}));
    }
    OnSmallStack([&] { page.Refresh(kWidth); });
    ASSERT_EQ(page.Drawing().Nodes().size(), static_cast<std::size_t>(kDeep));
    EXPECT_EQ(page.Drawing().Nodes().back().text, std::to_string(kDeep));
}

// ---- The recursive reference -------------------------------------------------------------

struct Reference {
    explicit Reference(const ui::FlowPageInputs& inputs) : in(inputs) {}

    // Held by reference, so the inputs must outlive this object and changes to them are seen.
    const ui::FlowPageInputs& in;
    ui::GraphDrawing drawing;
    ui::RowLayout layout;
    // Marks what has been drawn, with a value that depends on the graph: the node number for flow
    // lines and call-graph keys, but the node number minus one for files. It is not cleared
    // between graphs, so one Reference serves one drawing.
    std::map<int, int> drawn;
    int counter = 0;

    // Level 1 wins over an empty count, so a lone top node has shape 3, not 1. The count is what
    // the data lists, including entries that turn out to be missing or already drawn.
    static int Shape(int level, int count) { return level == 1 ? 3 : (count == 0 ? 1 : 0); }

    // -- control flow
    ui::SuccessorTable table;
    std::map<int, std::pair<int, int>> flowNodes;  // line -> x, node

    // Overwrites the start node's shape and description too, when that node is also the end.
    void EndNode(int k) {
        drawing.NodeByNumber(k)->shape = 1;
        drawing.NodeByNumber(k)->description = "终止节点";
    }
    // Draws the successors of line l, whose node is k at the given level. All successors are
    // placed and linked before the first is followed, so siblings get consecutive numbers: for 10
    // to 11 and 13, those two are nodes 2 and 3, and a join below 11 is node 4.
    void AddSuccessorNodes(int k, int l, int level, int x) {
        if (drawn.contains(l)) return;
        auto found = table.find(l);
        if (found == table.end()) return EndNode(k);
        // Marked before the recursion, so a loop back to this line ends at the check above.
        drawn[l] = k;
        const auto& to = found->second.toLines;
        const int n = static_cast<int>(to.size());
        std::vector<std::pair<int, int>> placed;
        for (int i = 0; i < n; ++i) {
            if (n == 1 && to[i] < 0) {
                EndNode(k);
                continue;
            }
            // A line gets one node however many lines lead to it; later ones only add a link.
            if (!flowNodes.contains(to[i])) {
                const int xi = layout.GetNodeX(level + 1, x, n, i, 400);
                const int ki = drawing.AddNode(xi, level * 1000);
                auto* node = drawing.NodeByNumber(ki);
                node->text = std::to_string(ki);
                node->description = "中间节点";
                node->lineText = std::to_string(to[i]);
                flowNodes[to[i]] = {xi, ki};
            }
            placed.push_back(flowNodes[to[i]]);
            drawing.AddLink(k, placed.back().second)->style = found->second.toCodes[i] == 2 ? 0 : 3;
        }
        // A sole negative successor was never put into placed, so following it would read past the
        // end. With several successors -1 does have a node; the call finds no table entry for it
        // and makes it an end node.
        if (n > 1 || (n == 1 && to[0] > 0)) {
            for (int i = 0; i < n; ++i) AddSuccessorNodes(placed[i].second, to[i], level + 1, placed[i].first);
        }
        if (n == 0) EndNode(k);
    }
    void DrawFunctionFlow(const ui::SuccessorTable& successors) {
        table = successors;
        // The first line above zero, skipping entries at 0 or below.
        auto start = table.upper_bound(0);
        if (start == table.end()) return;
        const int x = kWidth * 20 / 2;
        drawing.AddNode(x, 0);
        auto* node = drawing.NodeByNumber(1);
        node->text = "1";
        node->description = "起始节点";
        node->shape = 3;
        node->lineText = std::to_string(start->first);
        flowNodes[start->first] = {x, 1};
        AddSuccessorNodes(1, start->first, 1, x);
    }

    // -- file use
    int DrawFileNode(int c, int level, int f, int x, int p) {
        auto found = in.fileUseTree.find(f);
        // Returning 0 tells the caller that nothing was drawn, so it can take its counter step
        // back.
        if (found == in.fileUseTree.end()) return 0;
        // Stores c, while the node is c + 1: the counter starts at 0 and nodes at 1. Any step that
        // breaks this pairing makes the links to drawn[u] + 1 point at the wrong node.
        drawn[f] = c;
        const int k = drawing.AddNode(x, level * 1000);
        auto* node = drawing.NodeByNumber(k);
        // Cuts the root and the slash after it: with root /src, /src/f3.c becomes f3.c.
        node->description = "文件:" + found->second.path.substr(in.rootFolder.size() + 1);
        node->text = std::to_string(c + 1);
        node->lineText = std::to_string(f);
        if (p >= 0) drawing.AddLink(p, k);
        const int m = static_cast<int>(found->second.sons.size());
        node->shape = Shape(level, m);
        int i = 0;
        for (int u : found->second.sons) {
            if (!drawn.contains(u)) {
                const int xi = layout.GetNodeX(level + 1, x, m, i, 400);
                ++counter;
                if (DrawFileNode(counter, level + 1, u, xi, k) == 0) --counter;
            } else {
                drawing.AddLink(k, drawn[u] + 1);
            }
            // Advances for missing and already drawn sons as well, which leaves their places in
            // the row empty.
            ++i;
        }
        return 1;
    }
    void DrawFileUseGraph() {
        std::vector<int> roots;
        int fallback = 0;
        bool chosen = false;
        for (const auto& [index, entry] : in.fileUseTree) {
            bool used = false;
            // A file that uses itself still counts as a root if no other file uses it.
            for (const auto& [other, e] : in.fileUseTree) used = used || (other != index && e.sons.contains(index));
            if (!used) roots.push_back(index);
            // With main defined somewhere, the fallback is simply the lowest index.
            if (!chosen && in.tables.definesMain) {
                fallback = index;
                chosen = true;
            }
        }
        const int r = static_cast<int>(roots.size());
        int m = 0;
        auto top = [&](int index, int x) { DrawFileNode(counter, 1, index, x, -1), ++counter; };
        if (r > 0) {
            // Spreads r roots evenly: three of them stand at a quarter, half and three quarters of
            // the width.
            for (int root : roots) top(root, ++m * (kWidth * 20) / (r + 1));
        } else if (chosen && fallback > 0) {
            top(fallback, kWidth * 20 / 2), m = 1;
        } else {
            for (const auto& [index, e] : in.fileUseTree) {
                if (!drawn.contains(index)) top(index, ++m * (kWidth * 20) / 10);
            }
        }
        for (const auto& [index, e] : in.fileUseTree) {
            // Picks up cycles that no root reaches: if files 2 and 3 use each other beside root 1,
            // file 2 is drawn here and brings 3 along. A file without sons is passed over, because
            // a file that uses it will draw it as its son.
            if (!drawn.contains(index) && !e.sons.empty()) top(index, ++m * (kWidth * 20) / (r > 0 ? r + 1 : 1));
        }
    }

    // -- call graphs, file scope
    ui::ScopeMapping mapping{in.tables.functions, in.tables.classes, in.tables.namespaces};
    std::map<int, int> chain;  // namespace id -> node, while its members are drawn

    void Child(int k, int level, int xp, int m, int i, int key, bool declared) {
        // The drawn test comes first within the branch: a selected entity that has a node still
        // gets its link, while one without a node is left out entirely.
        if (drawn.contains(key) || key == in.selectedNode) {
            if (drawn.contains(key)) drawing.AddLink(k, drawn[key]);
            return;
        }
        const int x = layout.GetNodeX(level + 1, xp, m, i, 400);
        DrawKey(key, declared, level + 1, x, k);
    }
    int DrawKey(int key, bool declared, int level, int x, int p) {
        // Declared-only functions have negative keys, so they are sent on before the range tests.
        // Otherwise the offset gives the kind: 50003 is class 3 and 40002 is namespace 2.
        if (declared || ui::ScopeMapping::IsFunctionKey(key)) return DrawFunctionNode(level, key, x, p);
        if (ui::ScopeMapping::IsClassKey(key)) return DrawClassNode(level, key - 50000, x, p, false);
        if (ui::ScopeMapping::IsNamespaceKey(key)) return DrawNamespaceNode(level, key - 40000, x, p);
        return 0;
    }
    int DrawFunctionNode(int level, int f, int x, int p) {
        auto found = in.tables.functions.find(f);
        std::string name, line = "-1";
        if (found != in.tables.functions.end()) {
            name = found->second.name;
            line = std::to_string(found->second.declStartLine);
        } else if (f >= 0) {
            return 0;
        } else {
            // A negative key names a declaration by its id: -2 finds the entry whose id is 2. Its
            // node keeps line -1, is marked external and has no children.
            auto d = std::find_if(in.tables.declarations.begin(), in.tables.declarations.end(),
                                  [&](const auto& entry) { return entry.second.id == -f; });
            if (d == in.tables.declarations.end()) return 0;
            name = d->first;
        }
        const int k = drawing.AddNode(x, level * 1000);
        drawn[f] = k;
        auto* node = drawing.NodeByNumber(k);
        node->text = std::to_string(k);
        node->lineText = line;
        node->description = "函数:" + name;
        if (p >= 0) drawing.AddLink(p, k);
        if (found == in.tables.functions.end()) {
            node->shape = Shape(level, 0);
            node->external = 1;
            return 1;
        }
        const FunctionInfo& function = found->second;
        const int c = static_cast<int>(function.calleeIds.size());
        const int m = c + static_cast<int>(function.idSet.size());
        node->shape = Shape(level, m);
        for (int i = 0; i < c; ++i) {
            const int callee = function.calleeIds[i];
            if (callee == in.selectedNode) continue;
            int key = callee < 0 ? callee : mapping.GetScopeEntity(callee, 8, 0, -1);
            // Below its namespace's node a function's calls of the namespace's free functions
            // draw those functions.
            auto target = in.tables.functions.find(callee);
            // Applies when caller and callee are classless functions of one namespace whose
            // members are being drawn. If 1 and 2 share namespace 3, the key becomes 2 itself
            // while 3 is in the chain; outside it the mapped key stands.
            if (callee > 0 && function.namespaceId > 0 && function.classId <= 0 && chain.contains(function.namespaceId) &&
                target != in.tables.functions.end() && target->second.namespaceId == function.namespaceId &&
                target->second.classId <= 0) {
                key = callee;
            }
            Child(k, level, x, m, i, key, callee < 0);
        }
        for (const auto& [id, same] : function.idSet) {
            const int key = mapping.GetScopeEntity(id, 12, 0, -1);
            // Every entry uses index c, the first place after the callees, rather than one of its
            // own.
            if (key > 0) Child(k, level, x, m, c, key, false);
        }
        return 1;
    }
    int DrawClassNode(int level, int c, int x, int p, bool inheritance) {
        auto found = in.tables.classes.find(c);
        // A missing class returns 1, unlike a missing function, so a namespace row still gives it
        // a place.
        if (found == in.tables.classes.end()) return 1;
        const int k = drawing.AddNode(x, level * 1000);
        drawn[c + 50000] = k;
        auto* node = drawing.NodeByNumber(k);
        node->text = std::to_string(k);
        node->lineText = std::to_string(found->second.startLine);
        node->description = "类：" + found->second.className;
        if (p >= 0) {
            if (inheritance) {
                // Inheritance links run from the derived class up to its base, here from the new
                // node to its parent, with their own shape and style; other links run from parent
                // to child.
                auto* link = drawing.AddLink(k, p);
                link->shape = 4;
                link->style = 2;
            } else {
                drawing.AddLink(p, k);
            }
        }
        // The shape and the row's width come from the related ids, although the children drawn
        // below are the derived classes found by name.
        const int m = static_cast<int>(found->second.relatedIds.size());
        node->shape = Shape(level, m);
        int i = 0;
        for (const auto& [id, derived] : in.tables.classes) {
            if (!derived.baseClasses.contains(found->second.className)) continue;
            // This class is already marked, so one that names itself as its base gets a link to
            // itself instead of endless recursion.
            if (drawn.contains(id + 50000)) {
                auto* link = drawing.AddLink(drawn[id + 50000], k);
                link->shape = 4;
                link->style = 2;
            } else {
                DrawClassNode(level + 1, id, layout.GetNodeX(level + 1, x, m, i, 400), k, true);
            }
            ++i;
        }
        return 1;
    }
    int DrawNamespaceNode(int level, int s, int x, int p) {
        const NamespaceInfo* info = mapping.GetNamespaceInfo(s);
        if (!info) return 1;
        const int k = drawing.AddNode(x, level * 1000);
        drawn[s + 40000] = k;
        auto* node = drawing.NodeByNumber(k);
        node->text = std::to_string(k);
        node->lineText = std::to_string(info->startLine);
        node->description = "命名空间:" + info->name;
        if (p >= 0) drawing.AddLink(p, k);
        std::vector<int> keys;
        for (const auto& [id, n] : info->outsideClasses) keys.push_back(mapping.GetScopeEntity(id, 12, s, -1));
        for (const auto& [id, n] : info->outsideFunctions) keys.push_back(mapping.GetScopeEntity(id, 8, s, -1));
        // Then the namespace's own functions that nothing in it calls, each drawn once.
        const std::size_t designed = keys.size();
        const reports::CallTreeInputs trees{in.tables.functions, in.tables.calls, in.tables.classes, in.tables.namespaces};
        for (const auto& [number, e] : reports::BuildNamespaceRootList(trees, s)) {
            // Keeps free-standing functions whose mapped entity in this scope is the function
            // itself.
            if (e.kind != 8 || mapping.GetScopeEntity(e.functionId, 8, s, -1) != e.functionId) continue;
            if (std::find(keys.begin(), keys.end(), e.functionId) == keys.end()) keys.push_back(e.functionId);
        }
        chain[s] = k;
        int j = 0;
        for (std::size_t at = 0; at < keys.size(); ++at) {
            const int key = keys[at];
            const int xj = layout.GetNodeX(level + 1, x, static_cast<int>(keys.size()), j, 400);
            // Namespaces can lead back to one whose members are still being drawn. That case gets
            // a link and uses no place in the row, which also ends the recursion.
            if (ui::ScopeMapping::IsNamespaceKey(key) && chain.contains(key - 40000)) {
                drawing.AddLink(k, chain[key - 40000]);
                continue;
            }
            // Outside members skip this test, so one that is already drawn gets a second node, and
            // drawn then refers to the newer one.
            if (at >= designed && drawn.contains(key)) {
                drawing.AddLink(k, drawn[key]);
                continue;
            }
            // Moves to the next place only when the call reports 1, so an unknown function leaves
            // no gap.
            j += DrawKey(key, false, level + 1, xj, k) == 1;
        }
        chain.erase(s);
        return 1;
    }
    void DrawFileCallGraph(const reports::CallTreeRootList& entries) {
        const int n = static_cast<int>(entries.size());
        int k = 0;
        for (const auto& [number, e] : entries) {
            // The place is counted before the tests below, so an entity that is already drawn
            // leaves its place empty. Functions have no such test and are drawn for each entry.
            const int x = ++k * (kWidth * 20) / (n + 1);
            if (e.kind == 102 && !drawn.contains(e.entityId + 40000)) DrawNamespaceNode(1, e.entityId, x, -1);
            if (e.kind == 12 && !drawn.contains(e.classId + 50000)) DrawClassNode(1, e.classId, x, -1, false);
            if (e.kind == 8) DrawFunctionNode(1, e.functionId, x, -1);
        }
    }
};

TEST(DeepDrawings, GeneratedSmallGraphsAreDrawnAsTheRecursiveStepsDrawThem) {
    // The fixed seed repeats the same graphs with the same library. Adding, removing or reordering
    // a pick call changes every graph after it.
    std::mt19937 random(96);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 200; ++round) {
        ui::FlowPageModel page;
        ui::FlowPageInputs& in = page.Inputs();
        in.hasLoader = true;
        in.selectedFile = "/src/g.cpp";
        in.rootFolder = "/src";
        const int size = pick(1, 12);
        // A control-flow graph over lines 1..size, the exit -1.
        ui::SuccessorTable& table = in.floMaps[in.selectedFile][1];
        for (int line = 1; line <= size; ++line) {
            if (pick(0, 5) == 0) continue;
            FlowNodeEdges edges{line, {}, {}};
            for (int n = pick(0, 3); n > 0; --n) {
                // Line size + 1 never has an entry, so it gives dead ends; repeated successors and
                // jumps back are possible too.
                edges.toLines.push_back(pick(0, 6) == 0 ? -1 : pick(1, size + 1));
                edges.toCodes.push_back(pick(2, 3));
            }
            table.emplace(line, edges);
        }
        // Functions (some calling declared-only ids), classes with bases, namespaces whose
        // parents may form cycles, and a file-use tree with missing indices.
        for (int id = 1; id <= size; ++id) {
            std::vector<int> callees, classes;
            // Negative ids go down to -3 but only declarations 1 and 2 are made, so -3 tests an
            // unknown declaration as size + 1 tests an unknown function.
            for (int n = pick(0, 3); n > 0; --n) callees.push_back(pick(0, 4) == 0 ? -pick(1, 3) : pick(1, size + 1));
            if (pick(0, 3) == 0) classes.push_back(pick(1, 4));
            const int space = pick(0, 3) == 0 ? pick(1, 3) : 0;
            // A class is drawn only when no namespace was, so no function has both.
            in.tables.functions.emplace(id, Function(id, "f" + std::to_string(id), id, callees, classes, space,
                                                     space == 0 && pick(0, 3) == 0 ? pick(1, 4) : -1));
        }
        for (int id = 1; id <= 2; ++id) {
            FunDeclData declaration;
            declaration.id = id;
            in.tables.declarations.emplace("d" + std::to_string(id), declaration);
        }
        for (int id = 1; id <= 4; ++id) {
            std::vector<std::string> bases;
            // The base may be the class itself or close a cycle.
            if (pick(0, 2) == 0) bases.push_back("C" + std::to_string(pick(1, 4)));
            in.tables.classes.emplace(id, Class(id, "C" + std::to_string(id), id, pick(0, 3), bases,
                                                std::vector<int>(pick(0, 2), id)));
        }
        for (int id = 1; id <= 3; ++id) {
            in.tables.namespaces.emplace(
                id, Namespace(id, pick(0, 3), "n" + std::to_string(id), id, {pick(1, 4)}, {pick(1, size)}));
        }
        for (int index = 1; index <= size; ++index) {
            std::set<int> sons;
            for (int n = pick(0, 2); n > 0; --n) sons.insert(pick(1, size + 1));
            in.fileUseTree.emplace(index, FileUse(index, "/src/f" + std::to_string(index) + ".c", sons));
        }
        in.tables.definesMain = pick(0, 1) == 1;
        std::vector<reports::CallTreeNode> entries;
        for (int n = pick(1, 4); n > 0; --n) {
            const int kind = std::vector<int>{8, 12, 102}[pick(0, 2)];
            // Entries may repeat, which exercises both the skipped classes and namespaces and the
            // functions drawn twice.
            entries.push_back(Entry(kind, pick(1, kind == 8 ? size : 3)));
        }
        in.fileCallTrees[in.selectedFile] = Entries(entries);

        const struct {
            int node;
            std::function<void(Reference&)> draw;
        } graphs[] = {
            {1, [&](Reference& r) { r.DrawFunctionFlow(table); }},
            {40000, [](Reference& r) { r.DrawFileUseGraph(); }},
            {20001, [&](Reference& r) { r.DrawFileCallGraph(in.fileCallTrees[in.selectedFile]); }},
        };
        for (const auto& graph : graphs) {
            in.selectedNode = graph.node;
            // One page serves all three graphs, so each refresh must also replace the previous
            // drawing completely.
            page.Refresh(kWidth);
            // Made anew for each graph, as its marks, counter and layout belong to a single
            // drawing.
            Reference reference(in);
            graph.draw(reference);
            ASSERT_EQ(page.Drawing(), reference.drawing)
                << "round " << round << " node " << graph.node << "\n drawn:    " << Text(page.Drawing())
                << "\n expected: " << Text(reference.drawing);
        }
    }
}

}  // namespace KELVO_TEST_UNIT
