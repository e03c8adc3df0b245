#pragma once
// The call-relation graphs of the flow page: a file's, a class's entry methods' and a
// namespace's. Top entries spread over the top row (y = 1000); each node's callees, classes,
// derived classes or members go one row lower, placed by the row layout; an entity already
// drawn gets a link, not a second node.
//
// The node drawings call one another once per level of the graph. They run on an explicit
// stack in the same depth-first order, so a call chain of any length fits the GUI thread's
// stack. A namespace whose members lead back to a namespace still being drawn above it is
// linked to that node, not drawn again, so namespace records damaged into a cycle end.
#include <map>
#include <vector>

#include "app/reports/call_tree.h"
#include "app/ui/shell/flow_draw_state.h"
#include "app/ui/shell/flow_page_inputs.h"
#include "app/ui/shell/scope_mapping.h"

namespace ui {

// Entry number (from 1) -> entry of kind 8 with its function id and class id.
using ClassEntryList = std::map<int, reports::CallTreeNode>;

class CallGraphDrawer {
public:
    // width: the page width W in pixels.
    CallGraphDrawer(const FlowPageInputs& inputs, FlowDrawState& state, int width);

    void DrawFileCallGraph();
    // The methods of class c that no method of the same class calls.
    ClassEntryList CollectClassEntryMethods(int classId) const;
    void DrawClassCallGraph(const ClassEntryList& entries);
    void DrawNamespaceCallGraph(int namespaceId);

    // One top entry at level 1 and everything below it.
    void DrawCallTreeEntry(const reports::CallTreeNode& entry, int x);
    // A node and everything below it; parent -1 for none. 1 when a node was drawn.
    int DrawFunctionNode(int level, int functionId, int x, int parent);
    int DrawClassNode(int level, int classId, int x, int parent, bool inheritance);
    int DrawNamespaceNode(int level, int namespaceId, int x, int parent);

private:
    enum class FrameKind { kFunction, kClass, kNamespace };
    // One child still to be drawn: its entity key, its index in the row and whether it is
    // a function the file only declares (a negative id, which no scope table holds).
    struct Child {
        int key = 0;
        int index = 0;
        bool declaredOnly = false;
        bool ownEntry = false;  // an entry of the namespace's own root list (drawn once)
    };
    // Where a drawn node stands, for its children.
    struct Parent {
        int level = 0;
        int x = 0;
        int node = 0;
        int count = 0;  // the child count the row layout is given
    };
    // A drawn node whose children are being drawn.
    struct Frame {
        FrameKind kind = FrameKind::kFunction;
        Parent parent;
        std::vector<Child> children;
        std::size_t next = 0;
        int drawnMembers = 0;  // a namespace's children drawn so far
        int namespaceId = 0;
    };

    int BeginFunctionNode(int level, int functionId, int x, int parent);
    int BeginClassNode(int level, int classId, int x, int parent, bool inheritance);
    int BeginNamespaceNode(int level, int namespaceId, int x, int parent);
    // Draws a child key below a parent node: a function, class or namespace key.
    int BeginKey(int key, bool declaredOnly, int level, int x, int parent);
    // Draws the children of the frames on the stack until it is empty.
    void Run();
    void DrawNextChild(std::size_t frameIndex);
    void DrawCallChild(const Parent& parent, const Child& child);
    void DrawDerivedClass(const Parent& parent, const Child& child);
    void DrawNamespaceMember(std::size_t frameIndex, const Child& child);
    void ResetDrawing();
    // The top entries of a tree, spread over the top row.
    void DrawTopEntries(const reports::CallTreeRootList& entries);
    // The function entries of the namespace's own root list as child keys: its free
    // functions that nothing in it calls (and those that cover its call cycles).
    std::vector<int> OwnEntryKeys(int namespaceId) const;
    // The key a callee of the function is drawn under: a free function of the caller's own
    // namespace is itself while the caller hangs below that namespace's node.
    int CalleeKey(const FunctionInfo& caller, int callee) const;
    void SetScope();

    const FlowPageInputs& inputs;
    FlowDrawState& state;
    const int width;
    ScopeMapping mapping;
    int scopeNamespace = 0;
    int scopeClass = -1;
    std::vector<Frame> stack;
    std::map<int, int> namespacesOnChain;  // namespace id -> its node, while its members are drawn
};

}  // namespace ui
