/*
 * Fills the loader tables by hand, refreshes a flow page and checks the call graph it draws: node
 * positions, shapes, texts and links. Nodes are numbered from 1 in the order they are drawn, depth
 * first, so an expected number also states when a node was reached. An entity that already has a
 * node gets a further link instead of a second node, which is what ends recursion. The last test
 * checks ScopeMapping directly, the step that decides whether a callee or member appears as itself
 * or as the class or namespace around it.
 */
#include "app/ui/shell/call_graph_drawer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/ui/shell/flow_page_model.h"
#include "app/ui/shell/scope_mapping.h"
#include "flow_page_tables.h"

namespace KELVO_TEST_UNIT {

using namespace flow_page_test;
using reports::kCallTreeClass;
using reports::kCallTreeFunction;
using reports::kCallTreeNamespace;
using ui::DrawnLink;
using ui::DrawnNode;

const std::string kFile = "/src/a.cpp";

// A file node's call graph over the given tables and top entries.
class CallGraphTest : public testing::Test {
protected:
    // Selects a file node with a loader present, the state the file graphs need. The class test
    // overrides the selection afterwards.
    CallGraphTest() {
        ui::FlowPageInputs& in = page.Inputs();
        in.selectedFile = kFile;
        in.selectedNode = 20001;
        in.hasLoader = true;
    }
    ui::FlowLoaderTables& Tables() { return page.Inputs().tables; }
    // Fill the tables before calling this, since Refresh builds the drawing from them. The result
    // refers to the page's own drawing, so a later refresh changes what an earlier reference
    // shows.
    const ui::GraphDrawing& DrawFile(const std::vector<reports::CallTreeNode>& entries) {
        page.Inputs().fileCallTrees[kFile] = Entries(entries);
        page.Refresh(kWidth);
        return page.Drawing();
    }
    // Dereferences the lookup without a check, so the number must belong to a drawn node. That is
    // why the tests assert the node count before they call it.
    const DrawnNode& Node(int number) { return *page.Drawing().NodeByNumber(number); }

    ui::FlowPageModel page;
};

TEST_F(CallGraphTest, TopEntriesSpreadOverTheTopRowAndKeepTheTopShapeWithoutChildren) {
    Tables().functions = {{1, Function(1, "alpha", 10, {})}, {2, Function(2, "beta", 20, {})}};
    Tables().classes = {{4, Class(4, "Gamma", 30)}};
    const ui::GraphDrawing& drawing =
        DrawFile({Entry(kCallTreeFunction, 1), Entry(kCallTreeFunction, 2), Entry(kCallTreeClass, 4)});
    ASSERT_EQ(drawing.Nodes().size(), 3u) << Text(drawing);
    // Top entry i of n sits at i * kWidth * 20 / (n + 1). A lone entry lands on 10000 in the tests
    // below, so these three come to 5000, 10000 and 15000.
    const int xs[] = {kWidth * 20 / 4, kWidth * 20 / 2, 3 * kWidth * 20 / 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Node(i + 1).left, xs[i]);
        EXPECT_EQ(Node(i + 1).top, 1000);
        // Shape 3 marks a top entry without children. Nodes with children have shape 0, and
        // childless nodes below the top row have shape 1.
        EXPECT_EQ(Node(i + 1).shape, 3);
        EXPECT_EQ(Node(i + 1).text, std::to_string(i + 1));
        EXPECT_EQ(Node(i + 1).colour, 0xFFFF);
        EXPECT_EQ(Node(i + 1).width, 400);
    }
    EXPECT_EQ(Node(1).description, "函数:alpha");
    EXPECT_EQ(Node(1).lineText, "10");
    EXPECT_EQ(Node(3).description, "类：Gamma");
    EXPECT_EQ(Node(3).lineText, "30");
}

TEST_F(CallGraphTest, CalleesGoOneRowLowerCentredUnderTheCallerAndLeavesHaveTheLeafShape) {
    Tables().functions = {{1, Function(1, "main", 5, {2, 3})},
                          {2, Function(2, "left", 6, {4})},
                          {3, Function(3, "right", 7, {})},
                          {4, Function(4, "deep", 8, {})}};
    const ui::GraphDrawing& drawing = DrawFile({Entry(kCallTreeFunction, 1)});
    ASSERT_EQ(drawing.Nodes().size(), 4u) << Text(drawing);
    // Depth first: left (2) and its callee deep (3) before right (4).
    EXPECT_EQ(Node(2).description, "函数:left");
    // Two callees stand 800 to either side of their caller, and a single callee stands straight
    // below it, as deep does at 9200. Each row is 1000 lower than the one above.
    EXPECT_EQ(Node(2).left, 10000 - 800);
    EXPECT_EQ(Node(2).top, 2000);
    EXPECT_EQ(Node(2).shape, 0);
    EXPECT_EQ(Node(3).description, "函数:deep");
    EXPECT_EQ(Node(3).left, 9200);
    EXPECT_EQ(Node(3).top, 3000);
    EXPECT_EQ(Node(3).shape, 1);
    EXPECT_EQ(Node(4).left, 10000 + 800);
    EXPECT_EQ(Node(4).shape, 1);
    // Links are listed in the order they are made. The link to a callee comes before the callee's
    // own links, so {2, 3} stands between main's two.
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{1, 2, 0, 0}, {2, 3, 0, 0}, {1, 4, 0, 0}}));
}

TEST_F(CallGraphTest, ASelfCallAndACallToADrawnFunctionLinkToTheExistingNode) {
    Tables().functions = {{1, Function(1, "loop", 5, {1, 2})}, {2, Function(2, "back", 6, {1, 2})}};
    const ui::GraphDrawing& drawing = DrawFile({Entry(kCallTreeFunction, 1)});
    ASSERT_EQ(drawing.Nodes().size(), 2u) << Text(drawing);
    // loop is already drawn when its own callees are walked, so callee 1 gives only the link {1,
    // 1}. Callee 2 is then drawn and linked, and its two calls find both nodes in place and add
    // {2, 1} and {2, 2}.
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{1, 1, 0, 0}, {1, 2, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}}));
    // The second callee keeps its index: x = Xp + 800, not Xp.
    EXPECT_EQ(Node(2).left, 10800);
}

TEST_F(CallGraphTest, ACalleeTheFileOnlyDeclaresIsOneExternalLeafWithLineMinusOne) {
    // A negative callee id stands for a declaration: -7 means the declaration with id 7. It is
    // found by the id in the record, so other_decl is passed over, and the map key puts the name
    // on the node.
    Tables().functions = {{1, Function(1, "user", 5, {-7, 2, -7})}, {2, Function(2, "helper", 9, {-7})}};
    FunDeclData declaration;
    declaration.id = 7;
    Tables().declarations = {{"other_decl", FunDeclData{}}, {"puts_like", declaration}};
    const ui::GraphDrawing& drawing = DrawFile({Entry(kCallTreeFunction, 1)});
    ASSERT_EQ(drawing.Nodes().size(), 3u) << Text(drawing);
    EXPECT_EQ(Node(2).description, "函数:puts_like");
    EXPECT_EQ(Node(2).lineText, "-1");
    EXPECT_EQ(Node(2).external, 1);
    EXPECT_EQ(Node(2).shape, 1);
    EXPECT_EQ(Node(3).external, 0);
    // Links are not merged: user lists -7 twice, so {1, 2} appears twice, the second time after
    // helper has been drawn and linked to the same leaf.
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{1, 2, 0, 0}, {1, 3, 0, 0}, {3, 2, 0, 0}, {1, 2, 0, 0}}));
    // A declared id no declaration carries draws nothing.
    Tables().functions = {{1, Function(1, "user", 5, {-8})}};
    EXPECT_EQ(DrawFile({Entry(kCallTreeFunction, 1)}).Nodes().size(), 1u);
    // A callee that draws nothing does not count as a child, so user keeps the shape of a
    // childless top entry.
    EXPECT_EQ(Node(1).shape, 3);
}

TEST_F(CallGraphTest, ADerivedClassHangsBelowItsBaseWithAnInheritanceLinkToIt) {
    Tables().classes = {{1, Class(1, "Base", 3, 0, {}, {2})},
                        {2, Class(2, "Derived", 9, 0, {"Base"})},
                        {3, Class(3, "Again", 12, 0, {"Base", "Derived"})}};
    const ui::GraphDrawing& drawing = DrawFile({Entry(kCallTreeClass, 1)});
    ASSERT_EQ(drawing.Nodes().size(), 3u) << Text(drawing);
    EXPECT_EQ(Node(2).description, "类：Derived");
    EXPECT_EQ(Node(2).top, 2000);
    // Again derives from Derived too: drawn below Derived, then linked to Base as drawn.
    EXPECT_EQ(Node(3).description, "类：Again");
    EXPECT_EQ(Node(3).top, 3000);
    // Inheritance links run from the derived class to its base, against the direction of the
    // drawing, and carry 2 and 4 where calls carry 0 and 0.
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{2, 1, 2, 4}, {3, 2, 2, 4}, {3, 1, 2, 4}}));
}

TEST_F(CallGraphTest, AClassGraphStartsFromTheMethodsNoOtherMethodOfTheClassCalls) {
    Tables().classes = {{3, Class(3, "Shape", 2, 0)}, {4, Class(4, "Empty", 40, 0)}};
    Tables().functions = {{11, Function(11, "draw", 5, {12}, {}, -1, 3)},
                          {12, Function(12, "stroke", 9, {}, {}, -1, 3)},
                          {13, Function(13, "recurse", 12, {13}, {}, -1, 3)},
                          {14, Function(14, "area", 15, {}, {}, -1, 3)},
                          {20, Function(20, "outside", 30, {14})}};
    // Decides which methods start the graph. 11 calls 12, so stroke is no start. The call of 13 to
    // itself counts too, so recurse is no start either, and as nothing else reaches it, it is not
    // drawn. The call from 20 comes from outside the class and leaves area a start.
    Tables().calls = {Call(11, 12), Call(13, 13), Call(20, 14)};
    // A class node is 50000 plus the class id, and selectedClass has to name the same class.
    page.Inputs().selectedNode = 50003;
    page.Inputs().selectedClass = 3;
    page.Refresh(kWidth);
    const ui::GraphDrawing& drawing = page.Drawing();
    // draw and area (only a free function calls it); stroke below draw.
    ASSERT_EQ(drawing.Nodes().size(), 3u) << Text(drawing);
    EXPECT_EQ(Node(1).description, "函数:draw");
    // Two starting methods divide the row by three, which puts them at 6666 and 13333.
    EXPECT_EQ(Node(1).left, kWidth * 20 / 3);
    EXPECT_EQ(Node(2).description, "函数:stroke");
    EXPECT_EQ(Node(3).description, "函数:area");
    EXPECT_EQ(Node(3).left, 2 * kWidth * 20 / 3);
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{1, 2, 0, 0}}));

    // A class without methods draws nothing.
    page.Inputs().selectedNode = 50004;
    page.Inputs().selectedClass = 4;
    page.Refresh(kWidth);
    // The page still held the graph of Shape, so this also shows that a refresh drops the former
    // drawing.
    EXPECT_TRUE(page.Drawing().Empty());
}

TEST_F(CallGraphTest, ANamespaceDrawsItsMembersMappedToItsScope) {
    // outer lists class 5, but Widget's own record puts it in namespace 2. Seen from outer it
    // therefore maps to inner, which is drawn in its place, and Widget follows one row lower as a
    // member of inner.
    Tables().namespaces = {{1, Namespace(1, 0, "outer", 3, {5}, {6})}, {2, Namespace(2, 1, "inner", 4, {5})}};
    Tables().classes = {{5, Class(5, "Widget", 5, 2)}};
    Tables().functions = {{6, Function(6, "run", 9, {}, {}, 1, -1)}};
    const ui::GraphDrawing& drawing = DrawFile({Entry(kCallTreeNamespace, 1)});
    ASSERT_EQ(drawing.Nodes().size(), 4u) << Text(drawing);
    EXPECT_EQ(Node(1).description, "命名空间:outer");
    EXPECT_EQ(Node(1).lineText, "3");
    EXPECT_EQ(Node(2).description, "命名空间:inner");
    EXPECT_EQ(Node(2).left, 9200);
    EXPECT_EQ(Node(3).description, "类：Widget");
    EXPECT_EQ(Node(3).top, 3000);
    EXPECT_EQ(Node(4).description, "函数:run");
    EXPECT_EQ(Node(4).left, 10800);
    EXPECT_EQ(drawing.Links(), (std::vector<DrawnLink>{{1, 2, 0, 0}, {2, 3, 0, 0}, {1, 4, 0, 0}}));
}

// A file whose functions sit in a namespace: below the namespace's node its functions that
// nothing in it calls, and below each the functions of the namespace it calls; a call out
// of the namespace still goes to the node of the scope it lands in.
TEST_F(CallGraphTest, AFileGraphShowsTheFunctionsOfANamespaceAndTheirCalls) {
    // The namespace is given no member lists here. Its functions are found through the namespace
    // id in their own records.
    Tables().namespaces = {{1, Namespace(1, 0, "tools", 2)}};
    Tables().functions = {{1, Function(1, "Run", 3, {2, 3}, {}, 1)},
                          {2, Function(2, "Step", 8, {3}, {}, 1)},
                          {3, Function(3, "Leaf", 12, {}, {}, 1)},
                          {4, Function(4, "Alone", 14, {}, {}, 1)},
                          {5, Function(5, "main", 20, {1}, {}, 0)}};
    // Run is called only by main, from outside the namespace, so it still starts the graph below
    // tools, next to Alone. Step and Leaf are called from within and hang below their callers.
    Tables().calls = {Call(1, 2), Call(1, 3), Call(2, 3), Call(5, 1)};
    // tools is also a top entry of its own, but main's call has already drawn it by then, so it
    // gets no second node.
    const ui::GraphDrawing& drawing = DrawFile({Entry(kCallTreeFunction, 5), Entry(kCallTreeNamespace, 1)});
    std::map<std::string, int> nodes;
    for (const DrawnNode& node : drawing.Nodes()) {
        // emplace reports false for a description seen before, which would mean that an entity has
        // two nodes.
        EXPECT_TRUE(nodes.emplace(node.description, node.number).second) << node.description << " drawn twice";
    }
    ASSERT_EQ(nodes.size(), 6u) << Text(drawing);
    const int space = nodes.at("命名空间:tools");
    const int run = nodes.at("函数:Run");
    const int step = nodes.at("函数:Step");
    const int leaf = nodes.at("函数:Leaf");
    const int alone = nodes.at("函数:Alone");
    const int main = nodes.at("函数:main");
    // main's call reaches the namespace first: its node hangs below main's.
    EXPECT_EQ(Node(space).top, 2000);
    EXPECT_EQ(Node(run).top, 3000);
    EXPECT_EQ(Node(alone).top, 3000);
    EXPECT_EQ(Node(step).top, 4000);
    std::set<std::pair<int, int>> links;
    // A set, so neither the order of the links nor repeated ones matter here, unlike in the tests
    // that compare the link vector.
    for (const DrawnLink& link : drawing.Links()) links.emplace(link.from, link.to);
    const std::set<std::pair<int, int>> expected{{main, space}, {space, run}, {space, alone},
                                                 {run, step},   {run, leaf},  {step, leaf}};
    EXPECT_EQ(links, expected);
}

// Namespace records whose parents form a cycle (damaged or hand-made data): the mapping
// ends at 0, and a namespace whose members lead back to one being drawn links to it.
TEST_F(CallGraphTest, NamespacesWhoseParentsFormACycleEnd) {
    Tables().namespaces = {{1, Namespace(1, 2, "one", 3, {8})}, {2, Namespace(2, 1, "two", 7, {7})}};
    Tables().classes = {{7, Class(7, "InOne", 4, 1)}, {8, Class(8, "InTwo", 8, 2)}};
    const ui::GraphDrawing& drawing = DrawFile({Entry(kCallTreeNamespace, 1)});
    // From namespace 1, class 8 maps to namespace 2, drawn as n2. From there class 7 maps back to
    // namespace 1, which is already drawn and gets only the link 2>1. That link alone is enough to
    // give n2 the shape of a node with children.
    EXPECT_EQ(Text(drawing), "n1(10000,1000)s0 n2(10000,2000)s0 | 1>2:0/0 2>1:0/0");
    ui::ScopeMapping mapping(Tables().functions, Tables().classes, Tables().namespaces);
    // Climbing from namespace 1 leads to 2 and back to 1 without meeting parent 0, so the walk has
    // to notice the cycle to end.
    EXPECT_EQ(mapping.GetScopeEntity(7, kCallTreeClass, 0, -1), 0);
    EXPECT_EQ(mapping.GetScopeEntity(1, kCallTreeNamespace, 5, -1), 0);
}

TEST(ScopeMapping, AnEntityMapsToItselfInItsScopeElseToTheClassOrNamespaceAroundIt) {
    const std::map<int, FunctionInfo> functions{{1, Function(1, "free", 1, {})},
                                                {2, Function(2, "method", 2, {}, {}, -1, 5)},
                                                {3, Function(3, "inner", 3, {}, {}, 2, -1)},
                                                {4, Function(4, "nested_class_method", 4, {}, {}, -1, 6)},
                                                {9, Function(9, "top_ns_0", 4, {}, {}, 0, 0)}};
    const std::map<int, ClassInfo> classes{{5, Class(5, "C", 5, 0)}, {6, Class(6, "D", 6, 2)}, {7, Class(7, "E", 7, -1)}};
    const std::map<int, NamespaceInfo> namespaces{{1, Namespace(1, 0, "a", 1)}, {2, Namespace(2, 1, "b", 2)}};
    const ui::ScopeMapping mapping(functions, classes, namespaces);
    struct Case {
        // Each row sets one of the two scopes and leaves the other at -1. The key is the
        // function's own id, 40000 plus a namespace id or 50000 plus a class id; 0 means no
        // enclosing entity in that scope, and -123 means no match.
        int id, kind, scopeNamespace, scopeClass, key;
    };
    // The climb stops at the namespace whose parent is the scope. Function 3 lies in namespace 2,
    // whose parent is 1, whose parent is 0: scope 0 gives 40001, scope 1 gives 40002, and scope 2
    // gives the function itself.
    const Case cases[] = {
        {1, kCallTreeFunction, 0, -1, 1},           // a free function in the file scope
        {2, kCallTreeFunction, 0, -1, 50005},       // a method: its class
        {2, kCallTreeFunction, -1, 5, 2},           // a method in its class's scope
        {3, kCallTreeFunction, 0, -1, 40001},       // a function of a::b: the file sees a
        {3, kCallTreeFunction, 1, -1, 40002},       // a sees b
        {3, kCallTreeFunction, 2, -1, 3},           // b sees the function
        {4, kCallTreeFunction, 0, -1, 40001},       // a method of a class in a::b
        {4, kCallTreeFunction, 2, -1, 50006},
        {8, kCallTreeFunction, 0, -1, -123},        // missing
        {9, kCallTreeFunction, 0, -1, -123},        // class id 0 is no class and matches no scope
        {1, kCallTreeFunction, -1, 5, -123},        // a free function seen from a class
        {7, kCallTreeClass, 0, -1, 0},              // a class in no namespace of the file scope
        {5, kCallTreeClass, 0, -1, 50005},
        {99, kCallTreeClass, 0, -1, -123},
        {2, kCallTreeNamespace, 0, -1, 40001},
        {2, kCallTreeNamespace, 1, -1, 40002},
        {1, kCallTreeNamespace, 3, -1, 0},          // parent 0 before the scope
        {3, kCallTreeNamespace, 0, -1, -123},
        {1, 7, 0, -1, -123},                        // no such kind
    };
    for (const Case& one : cases) {
        EXPECT_EQ(mapping.GetScopeEntity(one.id, one.kind, one.scopeNamespace, one.scopeClass), one.key)
            << one.id << " kind " << one.kind << " scope " << one.scopeNamespace << "/" << one.scopeClass;
    }
}

}  // namespace KELVO_TEST_UNIT
